// The plan file (.vrkp): an INI text in code page 1250 like the project file. [Plan] holds the
// grouping settings and the count of footings, the project file's own sections the shared data,
// and [Temelj1] ... [TemeljN] one footing each.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"

namespace vornak {

// A plan file that cannot be taken as a plan: the message names the file and, where there is one,
// the line ("Datoteka \"a.vrkp\", redak 12: ..."). Nothing is loaded.
class PlanFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A plan file is larger than a project file but still small.
inline constexpr std::size_t kMaxPlanFileBytes = 64 * 1024 * 1024;
// The most footings a plan holds.
inline constexpr std::size_t kMaxPlanFootings = 5000;

// The file's bytes; warnings for texts that code page 1250 cannot hold exactly.
std::string PlanFileText(const TPlan& plan, std::vector<std::string>* warnings = nullptr);

// Writes the whole plan atomically (FileError when it cannot, the previous file intact).
std::vector<std::string> SavePlan(const TPlan& plan, const std::string& path);

// Reads a plan; returns the warnings of its shared data (as the project file's reader gives them).
// Throws FileError when the file cannot be read and PlanFileError when it is no plan or a value of
// a footing cannot be read, a mark repeats or the load cases of a footing do not match the plan's.
std::vector<std::string> LoadPlanFromBytes(TPlan& plan, std::string_view bytes, const std::string& name);
std::vector<std::string> LoadPlan(TPlan& plan, const std::string& path);

}  // namespace vornak

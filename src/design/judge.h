// Whether a footing design is acceptable to the design assistant, and what holds it.
#pragma once

#include <string>

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// The outcome of one calculation as the design assistant sees it.
enum class TVerdict {
    Passes,        // calculated, every check passes, no warning written
    CheckFails,    // calculated, some check fails
    Warning,       // every check passes but the report warns (mu above mu_lim)
    Aborted,       // a resultant outside the footing stopped the calculation
    InvalidInput,  // the validation refused the input
};

struct TJudgement {
    TVerdict Verdict = TVerdict::InvalidInput;
    int Governing = -1;     // index into the result's checks of the largest ratio, -1 without checks
    std::string CheckName;  // its name
    double Ratio = 0;       // its ratio
    TCalcResult Result;     // the calculation's result record
};

// Calculates `in` (the report goes to `scratch`, which is overwritten) and judges the outcome.
TJudgement JudgeDesign(const TVornakInput& in, TReport& scratch);

// True when the report holds a warning line.
bool ReportHasWarning(const TReport& report);

// Why a design is not acceptable, in a few words for a table or a sentence; empty when it passes.
// Names the check with its ratio when a check fails.
std::string VerdictReason(const TJudgement& j);

}  // namespace vornak

// `vornak-cli optimize FILE.vrk|--example [--shape-ratio square|fixed|free] [--max-b M] [--max-l M]
// [--max-h M] [--step M] [--robust] [--max-ratio PCT] [--json] [--write OUT.vrk]`: the ten cheapest
// footings of a project (or of the example) that pass every check.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace vornak {

struct TOptimizeCommand {
    CLI::App* App = nullptr;
    std::optional<std::string> File;
    bool Example = false;
    std::string Ratio = "free";
    bool Json = false;
    std::optional<std::string> Write;
    // The search's upper bounds and step, m (the defaults when not given).
    std::optional<double> MaxB, MaxL, MaxH, Step;
    bool Robust = false;
    bool PlainPad = false;
    std::optional<double> MaxRatio;  // % of the largest utilisation accepted
    // "auto": a bar on standard error when it is a terminal; "never".
    std::string Progress = "auto";
};

void AddOptimizeCommand(CLI::App& app, TOptimizeCommand& cmd);

// Exit status: 0 a design was found (and written with --write); 1 no design within the bounds
// passes; 2 the input is refused whatever the dimensions, or the unit prices or the bounds are
// invalid (messages on standard error, nothing written). FileError propagates to the caller, which
// maps it to 3.
int RunOptimizeCommand(const TOptimizeCommand& cmd);

}  // namespace vornak

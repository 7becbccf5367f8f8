// `vornak-cli plan new|design|report ...`: the footings of a whole building in one plan file (.vrkp).
//   plan new OUT.vrkp --reactions TABLE --coordinates TABLE [--preset NAME] [--template FILE.vrk]
//   plan design FILE.vrkp [--types K] [--max-extra PCT] [--json] [--threads N] [--progress auto|never]
//   plan report FILE.vrkp [OUT | -o OUT] (summary, bill of quantities, a full calculation per type; OUT
//   .rtf, .docx or .pdf as a document, any other name as text, none: text on the standard output)
//   [--types K] [--max-extra PCT] [--threads N] [--date TEXT]
//   plan dxf|svg FILE.vrkp OUT|-o OUT (the plan drawing) [--paper auto|A3|A2|A1] [--scale N] and the
//   grouping options
//   plan ifc FILE.vrkp OUT.ifc|-o OUT.ifc (every footing with its bars at its position) and the grouping
//   options
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vornak {

struct TPlanCommand {
    CLI::App* App = nullptr;
    CLI::App* New = nullptr;
    CLI::App* Design = nullptr;
    CLI::App* Report = nullptr;
    CLI::App* Dxf = nullptr;
    CLI::App* Svg = nullptr;
    CLI::App* Ifc = nullptr;
    // new
    std::string Out;
    std::string Reactions, Coordinates;
    std::string Preset = "opci";
    std::optional<std::string> Template;
    // design, report
    std::string File;
    std::string ReportOut;
    std::optional<std::string> ReportOutOption;
    std::optional<std::string> Date;
    std::optional<int> Types;
    std::optional<double> MaxExtra;
    int Threads = 0;
    bool Json = false;
    std::string Progress = "auto";
    // The whole command line, for a report that vornak-cli-print writes.
    std::vector<std::string> CommandLine;
    // dxf, svg, ifc
    std::string DrawingOut;
    std::optional<std::string> DrawingOutOption;  // -o
    std::string Paper = "auto";
    double Scale = 0;
};

void AddPlanCommand(CLI::App& app, TPlanCommand& cmd);

// new: 0 written; 2 the tables hold errors (listed, nothing written).
// design, report, dxf, svg and ifc: 0 every footing designed and no two overlap; 1 some footing has no
// passing design or footings overlap (listed); 2 the plan is invalid. 3 a file cannot be read or written.
int RunPlanCommand(const TPlanCommand& cmd);

}  // namespace vornak

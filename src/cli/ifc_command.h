// `vornak-cli ifc FILE.vrk|--example OUT.ifc`: the IFC 2x3 model of a project (or of the example).
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vornak {

struct TIfcCommand {
    CLI::App* App = nullptr;
    std::vector<std::string> Args;  // FILE.vrk OUT.ifc, or OUT.ifc with --example
    bool Example = false;
};

void AddIfcCommand(CLI::App& app, TIfcCommand& cmd);

// Calculates first and writes the model only after a successful calculation. Exit status: 0 every
// check passes, 1 some check fails (the model is written in both cases); 2 the input is invalid or
// the calculation aborted (messages on standard error, nothing written). FileError propagates to
// the caller, which maps it to 3; UsageError to 64.
int RunIfcCommand(const TIfcCommand& cmd);

}  // namespace vornak

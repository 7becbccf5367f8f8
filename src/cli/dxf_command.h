// `vornak-cli dxf KEY|all FILE.vrk|--example OUT.dxf`: the drawings of a project (or of the example) as
// AutoCAD R12 DXF files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vornak {

struct TDxfCommand {
    CLI::App* App = nullptr;
    std::string Key;                // GEOMETRIJA, NAPREZANJA, NACRT or all
    std::vector<std::string> Args;  // FILE.vrk OUT.dxf, or OUT.dxf with --example
    bool Example = false;
};

void AddDxfCommand(CLI::App& app, TDxfCommand& cmd);

// Exit status: 0 written, whatever the checks say (as `drawing`); 2 the input is invalid or the
// calculation aborted (its messages on standard error, no file written). Exceptions propagate to the
// caller's error path (a FileError becomes 3, a UsageError 64).
int RunDxfCommand(const TDxfCommand& cmd);

}  // namespace vornak

// `vornak-cli advise FILE.vrk|--example [--json]`: which check holds the footing's dimensions and how far
// each of B, L, H and the concrete class could change.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace vornak {

struct TAdviseCommand {
    CLI::App* App = nullptr;
    std::optional<std::string> File;
    bool Example = false;
    bool Json = false;
};

void AddAdviseCommand(CLI::App& app, TAdviseCommand& cmd);

// Exit status as `report`: 0 the design passes every check, 1 some check fails, 2 the input is
// invalid or the calculation aborted (the advice is printed all the same). FileError propagates.
int RunAdviseCommand(const TAdviseCommand& cmd);

}  // namespace vornak

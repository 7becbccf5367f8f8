// `vornak-cli combinations FILE [--json]`: the combinations the calculation uses, with the
// characteristic values of the serviceability checks beside the design values.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace vornak {

struct TCombinationsCommand {
    CLI::App* App = nullptr;
    std::string File;
    bool Json = false;
};

void AddCombinationsCommand(CLI::App& app, TCombinationsCommand& cmd);

// 0 listed; 2 the load cases give more than 500 combinations (the first 500 are listed). FileError
// propagates.
int RunCombinationsCommand(const TCombinationsCommand& cmd);

}  // namespace vornak

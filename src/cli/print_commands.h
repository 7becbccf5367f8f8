// The pdf and docx commands, which need the printed documents (cairo, fontconfig, libzip). The
// program with them (vornak-cli-print) runs them; vornak-cli registers the same commands and hands
// the command line over to it, so a text or JSON report never loads those libraries; a build without
// them (Windows) says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vornak {

struct TPrintCommands;

std::shared_ptr<TPrintCommands> AddPrintCommands(CLI::App& app);

// The exit status of the chosen pdf or docx command; nothing when neither was chosen. `args` is the
// whole command line as UTF-8, program name first.
std::optional<int> RunPrintCommand(const TPrintCommands& commands, const std::vector<std::string>& args);

}  // namespace vornak

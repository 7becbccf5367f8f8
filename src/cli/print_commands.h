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
struct TReportDocument;

std::shared_ptr<TPrintCommands> AddPrintCommands(CLI::App& app);

// The exit status of the chosen pdf or docx command; nothing when neither was chosen. `args` is the
// whole command line as UTF-8, program name first.
std::optional<int> RunPrintCommand(const TPrintCommands& commands, const std::vector<std::string>& args);

// Whether this program writes PDF and Word documents itself (vornak-cli-print).
bool PrintedDocumentsHere();

// A report document as PDF (`path` ending in ".pdf", any case) or Word document (".docx"), replacing
// the file atomically; only where PrintedDocumentsHere.
void WritePrintedDocument(const TReportDocument& doc, const std::string& path);

// Runs the whole command line `args` in vornak-cli-print instead of this program; returns only when
// that cannot be done, with the exit status after saying why. `name` names the command for the message.
int ForwardToPrintProgram(const std::string& name, const std::vector<std::string>& args);

}  // namespace vornak

// The pdf and docx commands themselves, in the program that links the printed documents.
#include "cli/print_commands.h"

#include <CLI/CLI.hpp>

#include "cli/docx_command.h"
#include "cli/pdf_command.h"

namespace vornak {

struct TPrintCommands {
    TPdfCommand Pdf;
    TReportFileCommand Docx;
};

std::shared_ptr<TPrintCommands> AddPrintCommands(CLI::App& app) {
    auto commands = std::make_shared<TPrintCommands>();
    AddPdfCommand(app, commands->Pdf);
    AddDocxCommand(app, commands->Docx);
    return commands;
}

std::optional<int> RunPrintCommand(const TPrintCommands& commands, const std::vector<std::string>&) {
    if (*commands.Pdf.Report.App) return RunPdfCommand(commands.Pdf);
    if (*commands.Docx.App) return RunReportFileCommand(commands.Docx);
    return std::nullopt;
}

}  // namespace vornak

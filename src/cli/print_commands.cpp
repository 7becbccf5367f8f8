// The pdf and docx commands themselves, in the program that links the printed documents.
#include "cli/print_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>

#include "cli/docx_command.h"
#include "cli/exit_code.h"
#include "cli/pdf_command.h"
#include "common/file_io.h"
#include "export/docx_writer.h"
#include "export/pdf_writer.h"
#include "export/print_layout.h"
#include "text/markup.h"

namespace vornak {

// Holds the state both commands bind to. It lives behind the shared_ptr so the references taken
// during registration keep pointing at the same objects.
struct TPrintCommands {
    TPdfCommand Pdf;
    TReportFileCommand Docx;
};

// AddPdfCommand keeps a reference to commands->Pdf, so the returned pointer must be held until the
// command has run.
std::shared_ptr<TPrintCommands> AddPrintCommands(CLI::App& app) {
    auto commands = std::make_shared<TPrintCommands>();
    AddPdfCommand(app, commands->Pdf);
    AddDocxCommand(app, commands->Docx);
    return commands;
}

// The pdf command is tested first. The argument list is unused, because this program runs the
// commands itself and never forwards them.
std::optional<int> RunPrintCommand(const TPrintCommands& commands, const std::vector<std::string>&) {
    if (*commands.Pdf.Report.App) return RunPdfCommand(commands.Pdf);
    if (*commands.Docx.App) return RunReportFileCommand(commands.Docx);
    return std::nullopt;
}

bool PrintedDocumentsHere() {
    return true;
}

// The extension is compared on a lowercased copy, so "OUT.PDF" gives a PDF. A docx is zipped in
// memory, then written atomically. Any other extension is a FileError.
void WritePrintedDocument(const TReportDocument& doc, const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with(".pdf"))
        WritePdf(LayoutDocumentPages(doc), MarkupToPlain(doc.Title), path, doc.Author);
    else if (lower.ends_with(".docx"))
        WriteFileAtomic(path, ZipDocxParts(BuildDocxDocumentParts(doc)));
    else
        throw FileError("Dokument se sprema kao .pdf ili .docx: " + path, path);
}

int ForwardToPrintProgram(const std::string&, const std::vector<std::string>&) {
    return kExitUnavailable;  // never asked: this program writes the documents itself
}

}  // namespace vornak

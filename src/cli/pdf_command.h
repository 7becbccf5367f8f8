// `vornak-cli pdf FILE.vrk|--example OUT.pdf [--sheet-only | --report-only] [--date TEXT]`: the report on
// A4 pages and the drawings at their true scale, as one PDF file.
#pragma once

#include "cli/rtf_command.h"

namespace CLI {
class App;
}

namespace vornak {

struct TPdfCommand {
    TReportFileCommand Report;
    bool SheetOnly = false;
    bool ReportOnly = false;
};

// The command keeps a reference to cmd, which must outlive the parse and the run.
void AddPdfCommand(CLI::App& app, TPdfCommand& cmd);

// Exit status as for the other report documents: 0 written and every check passes; 1 written and
// some check fails; 2 the input is invalid or the calculation aborted (nothing written).
int RunPdfCommand(const TPdfCommand& cmd);

}  // namespace vornak

// `vornak-cli pdf [FILE.vrk] OUT.pdf [--sheet-only | --report-only]`: the report on A4 pages and
// the drawings at their true scale, as one PDF file.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vornak {

struct TPdfCommand {
    CLI::App* App = nullptr;
    std::vector<std::string> Files;  // [FILE.vrk] OUT.pdf
    bool SheetOnly = false;
    bool ReportOnly = false;
};

void AddPdfCommand(CLI::App& app, TPdfCommand& cmd);

// Exit status: 0 written and every check passes; 1 written and some check fails; 2 the input is
// invalid or the calculation aborted (nothing written). FileError propagates to the caller.
int RunPdfCommand(const TPdfCommand& cmd);

// Today's date as the report prints it: dd.MM.yyyy.
std::string TodayText();

}  // namespace vornak

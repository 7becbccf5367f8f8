// `vornak-cli rtf FILE.vrk|--example OUT.rtf [--date TEXT]` and the other report document
// commands: the calculation of a project (or of the example) written as a document file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/result.h"
#include "export/report_walker.h"
#include "model/input.h"
#include "text/report.h"

namespace CLI {
class App;
}

namespace vornak {

using TReportFileWriter =
    std::function<void(const TReport&, const TVornakInput&, const TCalcResult&, std::string_view date,
                       const std::string& path, const TReportSource& source)>;

struct TReportFileCommand {
    CLI::App* App = nullptr;
    std::vector<std::string> Args;  // FILE.vrk OUT, or OUT with --example
    bool Example = false;
    std::string OutName;              // "OUT.rtf", as the usage error names the missing output
    std::optional<std::string> Date;  // none: today as dd.MM.yyyy
    TReportFileWriter Writer;
};

// Adds the subcommand `name` whose output file is described by `out_help`.
void AddReportFileCommand(CLI::App& app, TReportFileCommand& cmd, const std::string& name,
                          const std::string& description, const std::string& out_help);
void AddRtfCommand(CLI::App& app, TReportFileCommand& cmd);

// Exit status: 0 written and every check passes; 1 written and some check fails; 2 the input is
// invalid or the calculation aborted (its messages on standard error, no file written). FileError
// propagates to the caller, which maps it to 3; UsageError (a missing output, an output that would
// replace a project) to 64.
int RunReportFileCommand(const TReportFileCommand& cmd);

}  // namespace vornak

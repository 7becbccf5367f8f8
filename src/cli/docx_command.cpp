// `vornak-cli docx`: calculates the project and writes its report as a Word document.
#include "cli/docx_command.h"

#include "export/docx_writer.h"

namespace vornak {

void AddDocxCommand(CLI::App& app, TReportFileCommand& cmd) {
    AddReportFileCommand(app, cmd, "docx", "Izvještaj s crtežima kao Word dokument (.docx)", "OUT.docx");
    cmd.Writer = [](const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, const std::string& path,
                    const TReportSource& source) { WriteWordReport(report, in, result, date, path, source); };
}

}  // namespace vornak

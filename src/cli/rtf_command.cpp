// `vornak-cli rtf`: calculates the project and writes its report as an RTF document.
#include "cli/rtf_command.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "calc/calculate.h"
#include "cli/exit_code.h"
#include "export/report_runs.h"
#include "export/rtf_writer.h"
#include "model/project_file.h"

namespace vornak {

void AddReportFileCommand(CLI::App& app, TReportFileCommand& cmd, const std::string& name,
                          const std::string& description, const std::string& out_help) {
    cmd.App = app.add_subcommand(name, description);
    cmd.OutName = out_help;
    cmd.App->add_option("ARGS", cmd.Args, "FILE.vrk " + out_help + ", ili uz --example samo " + out_help)
        ->required()
        ->expected(1, 2);
    AddExampleFlag(*cmd.App, cmd.Example);
    cmd.App->add_option("--date", cmd.Date, "datum u izvještaju, doslovno (zadano: danas, dd.MM.yyyy)");
}

void AddRtfCommand(CLI::App& app, TReportFileCommand& cmd) {
    AddReportFileCommand(app, cmd, "rtf", "Izvještaj s crtežima kao RTF", "OUT.rtf");
    cmd.Writer = [](const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, const std::string& path,
                    const TReportSource& source) { WriteRtfReport(report, in, result, date, path, source); };
}

int RunReportFileCommand(const TReportFileCommand& cmd) {
    const TProjectAndOutput paths = ProjectAndOutput(cmd.Args, cmd.Example, cmd.OutName);

    TVornakInput in;
    TCalcResult result;
    TReport report;
    // No document of an input that cannot be calculated.
    const TExitCode outcome = LoadAndCalculate(paths.File, in, result, report);
    if (outcome == kExitInvalid) return outcome;
    // The title page names the project file and its checksum; the example comes from no file.
    const TReportSource source = paths.File ? ReportSourceOfFile(*paths.File) : TReportSource{};
    cmd.Writer(report, in, result, cmd.Date ? *cmd.Date : TodayReportDate(), paths.Out, source);
    return outcome;
}

}  // namespace vornak

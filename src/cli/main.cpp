// vornak-cli: the calculation, its report and the project file without a window.
//
// Exit status: 0 calculated and every check passes; 1 calculated and some check fails;
// 2 invalid input or an aborted calculation; 3 a file cannot be read or written; 64 wrong usage;
// 69 the command is not available in this build.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "cli/advise_command.h"
#include "cli/combinations_command.h"
#include "cli/drawing_command.h"
#include "cli/dxf_command.h"
#include "cli/exit_code.h"
#include "cli/ifc_command.h"
#include "cli/import_loads_command.h"
#include "cli/optimize_command.h"
#include "cli/plan_command.h"
#include "cli/print_commands.h"
#include "cli/result_json.h"
#include "cli/rtf_command.h"
#include "common/file_io.h"
#include "common/platform.h"
#include "common/version.h"
#include "model/project_file.h"

namespace {

using namespace vornak;

// Without a file LoadCommandInput loads the built-in example; with strict loading an unreadable
// value makes it throw.
TVornakInput LoadInput(const std::optional<std::string>& file) {
    TVornakInput in;
    LoadCommandInput(file, in);
    return in;
}

// The report text is printed even when the calculation did not succeed; CalculationOutcome then
// adds its messages on standard error and picks the status.
int RunReport(const std::optional<std::string>& file) {
    const TVornakInput in = LoadInput(file);
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    const std::string text = report.AsText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return CalculationOutcome(result);
}

// Same path as RunReport, but the result is printed as JSON indented by two spaces, followed by a
// newline.
int RunJson(const std::optional<std::string>& file) {
    const TVornakInput in = LoadInput(file);
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    std::cout << ResultToJson(result).dump(2) << "\n";
    return CalculationOutcome(result);
}

// The example gets a project UUID before it is saved. Save warnings only go to standard error, so
// the status stays 0 unless SaveProject throws.
int RunExample(const std::string& out) {
    TVornakInput in;
    SetExampleData(in);
    EnsureProjectUuid(in);
    for (const std::string& w : SaveProject(in, out))
        std::cerr << w << "\n";
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    SetBinaryStandardStreams();
    // UTF-8 arguments on every system: on Windows the runtime's argv loses letters such as Č.
    const std::vector<std::string> args = Utf8Arguments(argc, argv);
    // CLI11 takes C-style pointers; they point into the strings of args, which outlive the parse,
    // and CLI11 only reads them.
    std::vector<char*> args_c;
    for (const std::string& a : args)
        args_c.push_back(const_cast<char*>(a.c_str()));
    CLI::App app{"Vornak: proračun temelja samca prema HRN EN 1990, HRN EN 1992-1-1 i HRN EN 1997-1"};
    // Exactly one command must be given; none or two end as a ParseError and exit 64.
    app.require_subcommand(1);
    // A path such as "/tmp/a.vrk" is a path on every system, never a Windows-style "/option".
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("vornak-cli ") + kVornakVersion,
                         "Ispiši inačicu programa i završi");

    bool strict = false;
    // Parsed by the top-level app, but applied only after parsing through SetStrictLoading, before
    // any command loads a project.
    app.add_flag("--strict", strict, "Vrijednosti projekta koje se ne mogu pročitati su greška (izlaz 2)");
    // Also after the command's own arguments: "vornak-cli report FILE --strict".
    app.fallthrough();
    // Each reading command keeps its own optional file and --example flag; ProjectOrExample checks
    // that exactly one of them was given only when the command runs.
    std::optional<std::string> report_file, json_file;
    bool report_example = false, json_example = false;
    std::string example_out;

    auto* report = app.add_subcommand("report", "Ispis proračuna kao tekst (UTF-8, CR LF)");
    report->add_option("FILE", report_file, "projekt .vrk (ili --example)");
    AddExampleFlag(*report, report_example);
    auto* json = app.add_subcommand("json", "Rezultat proračuna kao JSON");
    json->add_option("FILE", json_file, "projekt .vrk (ili --example)");
    AddExampleFlag(*json, json_example);
    auto* example = app.add_subcommand("example", "Spremi primjer projekta");
    example->add_option("OUT", example_out, "izlazna datoteka .vrk")->required();
    TDrawingCommand drawing_cmd;
    AddDrawingCommand(app, drawing_cmd);
    TReportFileCommand rtf_cmd;
    AddRtfCommand(app, rtf_cmd);
    TDxfCommand dxf_cmd;
    AddDxfCommand(app, dxf_cmd);
    TIfcCommand ifc_cmd;
    AddIfcCommand(app, ifc_cmd);
    // pdf and docx: in vornak-cli-print, which loads the libraries of the printed documents.
    const auto print_cmds = AddPrintCommands(app);
    TOptimizeCommand optimize_cmd;
    AddOptimizeCommand(app, optimize_cmd);
    TAdviseCommand advise_cmd;
    AddAdviseCommand(app, advise_cmd);
    TCombinationsCommand combinations_cmd;
    AddCombinationsCommand(app, combinations_cmd);
    TImportLoadsCommand import_loads_cmd;
    AddImportLoadsCommand(app, import_loads_cmd);
    TPlanCommand plan_cmd;
    AddPlanCommand(app, plan_cmd);
    // The plan command receives the whole UTF-8 argument list, not only its own options.
    plan_cmd.CommandLine = args;

    // Help and version go through app.exit, which prints them and returns CLI11's own status. Any
    // other parse error is printed by app.exit, but its status is replaced by 64.
    try {
        app.parse(static_cast<int>(args_c.size()), args_c.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    }

    SetStrictLoading(strict);
    // The first command found parsed is run. RunPrintCommand returns nullopt when neither pdf nor
    // docx was chosen, so the checks go on past it.
    return RunCommandGuarded([&]() -> int {
        if (*report) return RunReport(ProjectOrExample(report_file, report_example));
        if (*json) return RunJson(ProjectOrExample(json_file, json_example));
        if (*example) return RunExample(example_out);
        if (*drawing_cmd.App) return RunDrawingCommand(drawing_cmd);
        if (*rtf_cmd.App) return RunReportFileCommand(rtf_cmd);
        if (*dxf_cmd.App) return RunDxfCommand(dxf_cmd);
        if (*ifc_cmd.App) return RunIfcCommand(ifc_cmd);
        if (const auto status = RunPrintCommand(*print_cmds, args)) return *status;
        if (*optimize_cmd.App) return RunOptimizeCommand(optimize_cmd);
        if (*advise_cmd.App) return RunAdviseCommand(advise_cmd);
        if (*combinations_cmd.App) return RunCombinationsCommand(combinations_cmd);
        if (*import_loads_cmd.App) return RunImportLoadsCommand(import_loads_cmd);
        if (*plan_cmd.App) return RunPlanCommand(plan_cmd);
        // Reached only when none of the listed commands was parsed.
        return kExitUsage;
    });
}

// `vornak-cli ifc`: calculates the project and writes its IFC model.
#include "cli/ifc_command.h"

#include <CLI/CLI.hpp>

#include "calc/calculate.h"
#include "cli/exit_code.h"
#include "export/ifc_writer.h"
#include "model/project_file.h"

namespace vornak {

void AddIfcCommand(CLI::App& app, TIfcCommand& cmd) {
    cmd.App = app.add_subcommand("ifc", "Model temelja s armaturom kao IFC 2x3");
    // One list, since CLI11 would give a lone argument to an optional FILE before a required OUT.
    cmd.App->add_option("FILE_OUT", cmd.Args, "[projekt .vrk; bez njega primjer] izlazna datoteka .ifc")
        ->required()
        ->expected(1, 2);
}

int RunIfcCommand(const TIfcCommand& cmd) {
    TVornakInput in;
    TCalcResult result;
    TReport report;
    const std::optional<std::string> file =
        cmd.Args.size() == 2 ? std::optional<std::string>(cmd.Args.front()) : std::nullopt;
    const TExitCode outcome = LoadAndCalculate(file, in, result, report);
    if (outcome == kExitInvalid) return outcome;
    WriteIfc(in, result, cmd.Args.back());
    return outcome;
}

}  // namespace vornak

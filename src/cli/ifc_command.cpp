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
    cmd.App
        ->add_option("FILE_OUT", cmd.Args,
                     "projekt .vrk i izlazna datoteka .ifc, ili uz --example samo OUT.ifc")
        ->required()
        ->expected(1, 2);
    AddExampleFlag(*cmd.App, cmd.Example);
}

int RunIfcCommand(const TIfcCommand& cmd) {
    TVornakInput in;
    TCalcResult result;
    TReport report;
    const TProjectAndOutput paths = ProjectAndOutput(cmd.Args, cmd.Example, "OUT.ifc");
    const TExitCode outcome = LoadAndCalculate(paths.File, in, result, report);
    if (outcome == kExitInvalid) return outcome;
    WriteIfc(in, result, paths.Out);
    return outcome;
}

}  // namespace vornak

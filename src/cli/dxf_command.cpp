// `vornak-cli dxf`: calculates the project and writes one drawing, or all three the way the window's
// DXF export does (the sheet under OUT, the geometry and the pressures beside it).
#include "cli/dxf_command.h"

#include <CLI/CLI.hpp>

#include "calc/calculate.h"
#include "cli/exit_code.h"
#include "drawing/drawing_by_key.h"
#include "export/dxf_writer.h"
#include "model/project_file.h"

namespace vornak {

void AddDxfCommand(CLI::App& app, TDxfCommand& cmd) {
    cmd.App = app.add_subcommand("dxf", "Crtež projekta kao DXF (AutoCAD R12); all: sva tri crteža");
    cmd.App->add_option("KEY", cmd.Key, "GEOMETRIJA, NAPREZANJA, NACRT ili all")
        ->required()
        ->check(CLI::IsMember({"GEOMETRIJA", "NAPREZANJA", "NACRT", "all"}));
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk; bez njega primjer");
    cmd.App
        ->add_option("OUT", cmd.Out,
                     "izlazna datoteka .dxf; uz all još OUT_geometrija.dxf i OUT_naprezanja.dxf")
        ->required();
    // With two arguments they are KEY and OUT: the required ones are filled first.
    cmd.App->positionals_at_end();
}

int RunDxfCommand(const TDxfCommand& cmd) {
    // Exports always calculate first and write nothing when the calculation fails.
    TVornakInput in;
    TCalcResult result;
    TReport report;
    const TExitCode outcome = LoadAndCalculate(cmd.File, in, result, report);
    if (outcome == kExitInvalid) return kExitInvalid;
    // Written either way, but a failing design exits 1 like every other export.
    if (cmd.Key == "all") {
        WriteDxfExport(in, result, cmd.Out);
        return outcome;
    }
    TDrawing drawing;
    BuildDrawingByKey(cmd.Key, in, result, drawing);
    WriteDxf(drawing, cmd.Out);
    return outcome;
}

}  // namespace vornak

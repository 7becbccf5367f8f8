// `vornak-cli dxf`: calculates the project and writes one drawing, or all three the way the window's
// DXF export does (the sheet under OUT, the geometry and the pressures beside it).
#include "cli/dxf_command.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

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
        ->check(CLI::IsMember(DrawingKeyTexts("all")));
    cmd.App
        ->add_option("FILE_OUT", cmd.Args,
                     "projekt .vrk i izlazna datoteka .dxf (ili uz --example samo OUT.dxf); uz all još "
                     "OUT_geometrija.dxf i OUT_naprezanja.dxf")
        ->required()
        ->expected(1, 2);
    AddExampleFlag(*cmd.App, cmd.Example);
}

int RunDxfCommand(const TDxfCommand& cmd) {
    // Exports always calculate first and write nothing when the calculation fails.
    const TProjectAndOutput paths = ProjectAndOutput(cmd.Args, cmd.Example, "OUT.dxf");
    if (cmd.Key == "all") {
        // The companions are replaced as well.
        const TDxfExportPaths all = DxfExportPaths(paths.Out);
        CheckOutputPath(all.Geometry, paths.File);
        CheckOutputPath(all.Pressure, paths.File);
    }
    TVornakInput in;
    TCalcResult result;
    TReport report;
    const TExitCode outcome = LoadAndCalculate(paths.File, in, result, report);
    if (outcome == kExitInvalid) return kExitInvalid;
    // Written either way, but a failing design exits 1 like every other export.
    if (cmd.Key == "all") {
        WriteDxfExport(in, result, paths.Out);
        return outcome;
    }
    TDrawing drawing;
    BuildDrawingByKey(cmd.Key, in, result, drawing);
    WriteDxf(drawing, paths.Out);
    return outcome;
}

}  // namespace vornak

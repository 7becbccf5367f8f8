// `vornak-cli drawing`: calculates the project, builds the drawing of the key and writes it.
#include "cli/drawing_command.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include <cstdio>
#include <iostream>

#include "calc/calculate.h"
#include "cli/exit_code.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "drawing/emf_canvas.h"
#include "drawing/picture_size.h"
#include "drawing/svg_canvas.h"
#include "model/project_file.h"

namespace vornak {

// KEY must be one of DrawingKeyTexts. The excludes calls allow at most one of --svg, --emf and
// --dump.
void AddDrawingCommand(CLI::App& app, TDrawingCommand& cmd) {
    cmd.App = app.add_subcommand("drawing", "Crtež projekta kao SVG, EMF ili popis elemenata");
    cmd.App->add_option("KEY", cmd.Key, "GEOMETRIJA, NAPREZANJA ili NACRT")
        ->required()
        ->check(CLI::IsMember(DrawingKeyTexts()));
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk (ili --example)");
    AddExampleFlag(*cmd.App, cmd.Example);
    auto* svg = cmd.App->add_option("--svg", cmd.Svg, "izlazna datoteka .svg (boje zaslona)");
    auto* emf =
        cmd.App->add_option("--emf", cmd.Emf, "izlazna datoteka .emf (crno-bijelo, kao u izvještaju)");
    auto* dump = cmd.App->add_flag("--dump", cmd.Dump, "popis elemenata crteža kao tekst");
    svg->excludes(emf)->excludes(dump);
    emf->excludes(dump);
}

int RunDrawingCommand(const TDrawingCommand& cmd) {
    // Without an output nothing is read or calculated, and the exit is a usage error.
    if (!cmd.Svg && !cmd.Emf && !cmd.Dump) {
        std::cerr << "Zadajte jedan izlaz: --svg, --emf ili --dump\n";
        return kExitUsage;
    }

    // Output paths are checked before loading, so a refused path stops the command before any
    // calculation.
    const std::optional<std::string> file = ProjectOrExample(cmd.File, cmd.Example);
    if (cmd.Svg) CheckOutputPath(*cmd.Svg, file);
    if (cmd.Emf) CheckOutputPath(*cmd.Emf, file);

    // Drawings are shown after a successful calculation only, as on the window's drawing page: the
    // pressure drawing and the sheet need its result.
    TVornakInput in;
    TCalcResult result;
    TReport report;
    // Only kExitInvalid stops here. A design whose checks fail is still drawn and exits 0.
    if (LoadAndCalculate(file, in, result, report) == kExitInvalid) return kExitInvalid;

    TDrawing drawing;
    BuildDrawingByKey(cmd.Key, in, result, drawing);
    if (cmd.Svg) SaveSvg(drawing, *cmd.Svg, kSvgWidth);
    if (cmd.Emf) SaveMetafile(drawing, *cmd.Emf, kEmfWidth);
    // PictureHeight is called only for its bounded flag, at the SVG width, even when only EMF is
    // written.
    bool bounded = false;
    PictureHeight(drawing, kSvgWidth, &bounded);
    if ((cmd.Svg || cmd.Emf) && bounded)
        std::cerr << "Upozorenje: crtež je mnogo viši nego širi i smanjen je da stane u sliku.\n";
    // The entity list goes to stdout exactly as DumpDrawing returns it.
    if (cmd.Dump) {
        const std::string text = DumpDrawing(drawing);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return kExitOk;
}

}  // namespace vornak

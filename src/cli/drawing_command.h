// `vornak-cli drawing KEY [FILE.vrk] --svg OUT.svg | --emf OUT.emf | --dump`: one drawing of a
// project (or of the example) as SVG, as EMF or as the entity list. Kept in this header because the
// command-line program's source list names only main.cpp and result_json.cpp.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "calc/calculate.h"
#include "drawing/drawing_dump.h"
#include "drawing/emf_canvas.h"
#include "drawing/geometry_drawing.h"
#include "drawing/svg_canvas.h"
#include "model/project_file.h"
#include "text/markup.h"

namespace vornak {

struct TDrawingCommand {
    CLI::App* App = nullptr;
    std::string Key;
    std::optional<std::string> File;
    std::optional<std::string> Svg;
    std::optional<std::string> Emf;
    bool Dump = false;
};

// Width of the SVG picture in pixels: about a screen's drawing page.
inline constexpr int kSvgWidth = 1600;
// Width of the EMF picture in pixels, as the report writers embed it.
inline constexpr int kEmfWidth = 2400;

inline void AddDrawingCommand(CLI::App& app, TDrawingCommand& cmd) {
    cmd.App = app.add_subcommand("drawing", "Crtež projekta kao SVG, EMF ili popis elemenata");
    cmd.App->add_option("KEY", cmd.Key, "GEOMETRIJA, NAPREZANJA ili NACRT")
        ->required()
        ->check(CLI::IsMember({"GEOMETRIJA", "NAPREZANJA", "NACRT"}));
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk; bez njega primjer");
    auto* svg = cmd.App->add_option("--svg", cmd.Svg, "izlazna datoteka .svg (boje zaslona)");
    auto* emf =
        cmd.App->add_option("--emf", cmd.Emf, "izlazna datoteka .emf (crno-bijelo, kao u izvještaju)");
    auto* dump = cmd.App->add_flag("--dump", cmd.Dump, "popis elemenata crteža kao tekst");
    svg->excludes(emf)->excludes(dump);
    emf->excludes(dump);
}

// Exit status: 0 written; 2 the input is invalid; 64 no output chosen or a drawing not yet
// available. FileError propagates to the caller, which maps it to 3.
inline int RunDrawingCommand(const TDrawingCommand& cmd) {
    constexpr int kOk = 0, kInvalid = 2, kUsage = 64;
    if (!cmd.Svg && !cmd.Emf && !cmd.Dump) {
        std::cerr << "Zadajte jedan izlaz: --svg, --emf ili --dump\n";
        return kUsage;
    }
    if (cmd.Key != "GEOMETRIJA") {
        std::cerr << "Crtež " << cmd.Key << " još nije dostupan; zasad postoji samo GEOMETRIJA\n";
        return kUsage;
    }

    TVornakInput in;
    SetExampleData(in);
    if (cmd.File) LoadProject(in, *cmd.File);
    // The drawing is shown after a calculation whose input is valid, as in the window.
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    if (!result.ErrorText.empty()) {
        std::cerr << MarkupToPlain(result.ErrorText) << "\n";
        return kInvalid;
    }

    TDrawing drawing;
    BuildGeometryDrawing(in, drawing);
    if (cmd.Svg) SaveSvg(drawing, *cmd.Svg, kSvgWidth);
    if (cmd.Emf) SaveMetafile(drawing, *cmd.Emf, kEmfWidth);
    if (cmd.Dump) {
        const std::string text = DumpDrawing(drawing);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return kOk;
}

}  // namespace vornak

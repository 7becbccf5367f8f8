// What both fuzz targets do with an input record: calculate it, render the report, build the three
// drawings and paint them on the recording canvas, as the window and every export would. An input
// that passed validation must give only finite numbers in the report, the result record and the
// drawings; anything else stops the fuzzer like a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calculate.h"
#include "cli/result_json.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "drawing/recording_canvas.h"
#include "drawing/render.h"

namespace vornak::fuzz {

// "nan" or "inf" standing as a word of its own ("sinfi" in a formula is no number, nor the
// subscript in "gama_G,inf" or "G_inf").
inline bool HasNonFiniteWord(std::string_view text) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::string_view word : {"nan", "inf"}) {
        for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            const bool before =
                at > 0 && (letter(text[at - 1]) || text[at - 1] == ',' || text[at - 1] == '_');
            const bool after = at + 3 < text.size() && letter(text[at + 3]);
            if (!before && !after) return true;
        }
    }
    return false;
}

[[noreturn]] inline void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "non-finite value in the %s:\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// Builds and paints the drawings; returns their entity lists.
inline std::string DrawAll(const TVornakInput& in, const TCalcResult& result) {
    std::string dumps;
    TDrawing drawing;
    for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        BuildDrawingByKey(key, in, result, drawing);
        TRecordingCanvas canvas;
        DrawOnCanvas(drawing, canvas, {0, 0, 1200, 800}, false, 1.0);
        dumps += DumpDrawing(drawing);
    }
    return dumps;
}

inline void Exercise(const TVornakInput& in) {
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    (void)report.AsText();
    if (!Succeeded(result)) {
        if (result.NumChecks == 0) return;  // refused input: nothing more is made of it
    } else {
        (void)DrawAll(in, result);
    }

    // The numbers once more without the user's texts, which may spell "nan" themselves.
    TVornakInput plain = in;
    plain.Projekt = plain.Gradjevina = plain.Pozicija = plain.Projektant = "P";
    for (TLoadCase& lc : plain.LC)
        lc.Naziv = "K";
    Calculate(plain, result, report);
    const std::string text = report.AsText();
    if (HasNonFiniteWord(text)) Fail("report", text);
    const std::string json = ResultToJson(result).dump();
    if (json.find("null") != std::string::npos) Fail("result record", json);
    if (Succeeded(result)) {
        const std::string dumps = DrawAll(plain, result);
        if (HasNonFiniteWord(dumps)) Fail("drawings", dumps);
    }
}

}  // namespace vornak::fuzz

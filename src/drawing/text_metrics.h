// How wide and tall a drawing text really prints in Arial, for fitting a picture and for keeping
// labels apart; the drawing model's own estimate (0.6 of the height per character) is narrower.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"

namespace vornak {

// Capitals take about 0.72 of the em: a text whose Height is h is set in an em of h / 0.72.
inline constexpr double kCapsPerEm = 0.72;

// Sum of Arial's advance widths of the characters, in em. Characters outside the table count as
// a full em, so an unknown symbol is never underestimated.
double TextAdvanceEm(std::u16string_view text);

// Printed width of a text with symbol markup whose capitals are `height` high (same unit).
double TextWidth(std::string_view markup, double height);

// The insertion point moved onto the baseline: Middle puts the middle and Top the top of the
// capitals on the stored point, so the baseline lies 0.35 or 0.75 of the height below it
// (turned with the text).
TPt TextBaselinePoint(const TEnt& text);

// The four corners of the box a text entity covers when printed: along the baseline its Arial
// width placed by HAlign, across it from the descenders to the top of accented capitals, turned
// by Angle. em_extra (drawing units) widens the em, for a font size rounded to whole pixels.
std::array<TPt, 4> TextOutline(const TEnt& text, double em_extra = 0);

// A drawing text printed run by run, its subscripts as the report sets them (kSubSize of the em,
// kSubDrop lower). Each run is markup, printed left-aligned on its own baseline: Along from the
// text's reference point along the baseline (the horizontal alignment applied to the whole text),
// Across upwards across it, Em its em; all in the unit of the `em` given.
struct TPrintedRun {
    std::string Markup;
    bool Subscript = false;
    double Em = 0;
    double Along = 0;
    double Across = 0;
};
// `printed_em`, where given, turns a wanted em into the one the sink really prints (a whole number
// of pixels); the widths follow it. Runs that print nothing are left out.
std::vector<TPrintedRun> PrintedRuns(std::string_view markup, THAlign align, double em,
                                     double (*printed_em)(double) = nullptr);

// The axis-parallel box around TextOutline.
TExtents TextBounds(const TEnt& text);

// A horizontal text entity as AddText would make it at the drawing's scale, for measuring a text
// before (or without) adding it.
TEnt MakeText(const TDrawing& drawing, std::string_view text, THAlign hAlign, double x, double y, double h,
              TVAlign vAlign);

// Whether two boxes overlap once each is widened by gap on every side.
bool BoxesOverlap(const TExtents& a, const TExtents& b, double gap = 0);

}  // namespace vornak

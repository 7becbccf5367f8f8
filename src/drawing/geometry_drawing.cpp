// The geometry drawing and the plan and section operations it shares with the reinforcement sheet.
// Input lengths are metres; the drawing is in millimetres, half sides are metres x 500.
#include "drawing/geometry_drawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/text_metrics.h"
#include "model/footing.h"
#include "text/number_text.h"
#include "text/units.h"

namespace vornak {

namespace {

// The one terrain level text, used both for the section's level mark and for SectionBaseLevel's
// height estimate, so both measure the same string.
constexpr const char* kTerrainLevel = "\u00B10,00 (teren)";

// Bounds the hatch of absurdly large sections; a real blinding strip has a few dozen strokes.
constexpr double kMaxHatchStrokes = 10000;

void AddOpenLine(TDrawing& d, std::int32_t layer, double x1, double y1, double x2, double y2) {
    const double xs[2] = {x1, x2};
    const double ys[2] = {y1, y2};
    d.AddPoly(xs, ys, false, false, layer);
}

}  // namespace

// The circle radius is scaled by d.Scale while the text height is passed as 2.5, as for every text
// here. At scale 20 the circle has a radius of 50 drawing units around the number.
void AddMark(TDrawing& d, double x, double y, int mark) {
    const double S = d.Scale;
    d.AddCircle(false, lyTekst, x, y, 2.5 * S);
    d.AddText(std::to_string(mark), THAlign::Centre, x, y, 2.5, TVAlign::Middle, 0, lyTekst);
}

// Clears the drawing, lays out the plan at the origin, then the two sections below it, then the
// load and moment arrows. A scale that is not positive falls back to DrawingScale(in). Offsets
// written as n * S are n paper millimetres; geometry is in millimetres, e.g. B = 2.0 gives hb =
// 1000.
void BuildGeometryDrawing(const TVornakInput& in, TDrawing& d, double scale) {
    d.Clear();
    d.Scale = scale > 0 ? scale : DrawingScale(in);
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500, Hm = in.H * 1000;
    const double bc = in.Bc * 500, lc = in.Lc * 500;

    DrawPlanOutline(in, d, 0, 0);
    DrawPlanDims(in, d, 0, 0);
    DrawSectionMarks(in, d, 0, 0);

    // Coordinate axes beside the plan's upper right corner.
    d.AddArrow(lyTekst, hb + 14 * S, hl + 6 * S, hb + 26 * S, hl + 6 * S);
    // Both axis arrows start from the same point, 14 S right of and 6 S above the plan's upper
    // right corner.
    d.AddArrow(lyTekst, hb + 14 * S, hl + 6 * S, hb + 14 * S, hl + 18 * S);
    d.AddText("x", THAlign::Left, hb + 27 * S, hl + 5 * S, 3, TVAlign::Baseline, 0, lyTekst);
    d.AddText("y", THAlign::Right, hb + 13 * S, hl + 19 * S, 3, TVAlign::Baseline, 0, lyTekst);

    // Moment vectors as double-headed arrows along the axes.
    d.AddArrow(lyNaprezanja, bc + 2 * S, 0, 0.75 * hb, 0);
    // A second short arrow ending at the first one's tip gives the double head. With hb = 1000
    // both tips sit at x = 750, three quarters of the half side.
    d.AddArrow(lyNaprezanja, 0.75 * hb - 2 * S, 0, 0.75 * hb, 0);
    d.AddText("M_x", THAlign::Right, 0.75 * hb, 1 * S, 2.5, TVAlign::Baseline, 0, lyNaprezanja);
    d.AddArrow(lyNaprezanja, 0, lc + 2 * S, 0, 0.75 * hl);
    d.AddArrow(lyNaprezanja, 0, 0.75 * hl - 2 * S, 0, 0.75 * hl);
    d.AddText("M_y", THAlign::Left, 1 * S, 0.75 * hl, 2.5, TVAlign::Baseline, 0, lyNaprezanja);

    d.AddText("TLOCRT", THAlign::Centre, 0, hl + 28 * S, 4, TVAlign::Baseline, 0, lyTekst);

    // Section B-B is placed right of A-A by both half sides plus 60 paper mm, e.g. hb = hl = 1000
    // at S = 20 gives xb = 3200.
    const double ysec = SectionBaseLevel(in, d);
    const double xb = hb + hl + 60 * S;
    // An empty result is enough because with_bars is false, so DrawSection returns before reading
    // any bar data.
    const TCalcResult no_result{};
    DrawSection(in, no_result, d, axX, 0, ysec, false, true);
    // Titles sit 24 S below the blinding's underside, which is 100 mm under the base.
    d.AddText("PRESJEK A-A", THAlign::Centre, 0, ysec - 100 - 24 * S, 4, TVAlign::Baseline, 0, lyTekst);
    DrawSection(in, no_result, d, axY, xb, ysec, false, true);
    d.AddText("PRESJEK B-B", THAlign::Centre, xb, ysec - 100 - 24 * S, 4, TVAlign::Baseline, 0, lyTekst);

    // The column load on top of the drawn column stub.
    const double yn = ysec + Hm + 700;
    // yn equals DrawSection's stub top, Hm + 700 above the base. The load arrow points down and
    // stops 13 S above the stub, clear of its 6 S width dimension.
    d.AddArrow(lyNaprezanja, 0, yn + 28 * S, 0, yn + 13 * S);
    d.AddText("N_Ed", THAlign::Left, 1.5 * S, yn + 20 * S, 2.5, TVAlign::Baseline, 0, lyNaprezanja);
    // Section B-B gets the load arrow but no N_Ed label.
    d.AddArrow(lyNaprezanja, xb, yn + 28 * S, xb, yn + 13 * S);
}

// Stepped bodies add the upper step, and pyramidal bodies add the top face with four lines joining
// its corners to the base corners. Any other Tip value gets only the base and column.
void DrawPlanOutline(const TVornakInput& in, TDrawing& d, double x, double y) {
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    const double bc = in.Bc * 500, lc = in.Lc * 500;

    d.AddRect(lyKontura, false, x - hb, y - hl, x + hb, y + hl);
    if (in.Tip == shStepped) {
        const double b1 = in.B1 * 500, l1 = in.L1 * 500;
        d.AddRect(lyKontura, false, x - b1, y - l1, x + b1, y + l1);
    } else if (in.Tip == shPyramidal) {
        const double bt = in.Bt * 500, lt = in.Lt * 500;
        d.AddRect(lyKontura, false, x - bt, y - lt, x + bt, y + lt);
        d.AddLine(lyKontura, x - bt, y - lt, x - hb, y - hl);
        d.AddLine(lyKontura, x + bt, y - lt, x + hb, y - hl);
        d.AddLine(lyKontura, x + bt, y + lt, x + hb, y + hl);
        d.AddLine(lyKontura, x - bt, y + lt, x - hb, y + hl);
    }
    // The grey fill first, its outline over it.
    d.AddRect(lyIspuna, true, x - bc, y - lc, x + bc, y + lc);
    d.AddRect(lyStup, false, x - bc, y - lc, x + bc, y + lc);
    // The axis lines reach 8 S beyond the base on each side.
    d.AddLine(lyOsi, x - hb - 8 * S, y, x + hb + 8 * S, y);
    d.AddLine(lyOsi, x, y - hl - 8 * S, x, y + hl + 8 * S);
}

// Each direction gets an overall dimension 16 S out and a chain 9 S out of overhang, central width
// and overhang. For example, a prism with B = 2.0 and Bc = 0.4 gives hb = 1000 and wx = 200, so
// the chain is 800, 400 and 800 mm.
void DrawPlanDims(const TVornakInput& in, TDrawing& d, double x, double y) {
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    // The chains break at the upper step, the top face or, for a prism, the column.
    const double wx = in.Tip == shStepped ? in.B1 * 500 : in.Tip == shPyramidal ? in.Bt * 500 : in.Bc * 500;
    const double wy = in.Tip == shStepped ? in.L1 * 500 : in.Tip == shPyramidal ? in.Lt * 500 : in.Lc * 500;

    d.AddDimH(FormatCm(in.B * 1000), x - hb, x + hb, y - hl, y - hl - 16 * S);
    const double yc = y - hl - 9 * S;
    d.AddDimH(FormatCm(hb - wx), x - hb, x - wx, y - hl, yc);
    d.AddDimH(FormatCm(2 * wx), x - wx, x + wx, y - hl, yc);
    d.AddDimH(FormatCm(hb - wx), x + wx, x + hb, y - hl, yc);

    d.AddDimV(FormatCm(in.L * 1000), y - hl, y + hl, x - hb, x - hb - 16 * S);
    const double xc = x - hb - 9 * S;
    d.AddDimV(FormatCm(hl - wy), y - hl, y - wy, x - hb, xc);
    d.AddDimV(FormatCm(2 * wy), y - wy, y + wy, x - hb, xc);
    d.AddDimV(FormatCm(hl - wy), y + wy, y + hl, x - hb, xc);
}

// Short strokes 8 S long beyond both ends of the x axis carry the letter A, and those on the y
// axis carry B, marking where the two sections cut.
void DrawSectionMarks(const TVornakInput& in, TDrawing& d, double x, double y) {
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    d.AddLine(lyKontura, x - hb - 30 * S, y, x - hb - 22 * S, y);
    d.AddLine(lyKontura, x + hb + 4 * S, y, x + hb + 12 * S, y);
    d.AddText("A", THAlign::Centre, x - hb - 26 * S, y + 1.5 * S, 4, TVAlign::Baseline, 0, lyTekst);
    d.AddText("A", THAlign::Centre, x + hb + 8 * S, y + 1.5 * S, 4, TVAlign::Baseline, 0, lyTekst);
    d.AddLine(lyKontura, x, y - hl - 30 * S, x, y - hl - 22 * S);
    d.AddLine(lyKontura, x, y + hl + 4 * S, x, y + hl + 12 * S);
    d.AddText("B", THAlign::Left, x + 1.5 * S, y - hl - 28 * S, 4, TVAlign::Baseline, 0, lyTekst);
    d.AddText("B", THAlign::Left, x + 1.5 * S, y + hl + 8 * S, 4, TVAlign::Baseline, 0, lyTekst);
}

// The base normally sits 48 S, the full height and 900 mm below the plan's lower edge. Whichever
// rises higher above the base, the stub's width dimension or the terrain mark at Df, sets how tall
// the section is. Any excess of the terrain mark is taken off the base level so the section still
// clears the plan.
double SectionBaseLevel(const TVornakInput& in, const TDrawing& d) {
    const double S = d.Scale;
    const double hl = in.L * 500, Hm = in.H * 1000;
    const double usual = -hl - 48 * S - Hm - 900;
    // Heights above the base: the stub's dimension (extension lines 8 paper mm above the stub,
    // the text on the line 6 above it) and the terrain's level mark and text at Df.
    const double stub = Hm + 700;
    const double dim = std::max(
        stub + 8 * S,
        TextBounds(MakeText(d, "40", THAlign::Centre, 0, stub + 6.8 * S, 2.5, TVAlign::Baseline)).MaxY);
    const double terrain = in.Df * 1000;
    const double level = std::max(
        terrain + 2 * S,
        TextBounds(MakeText(d, kTerrainLevel, THAlign::Left, 0, terrain + 2.6 * S, 2.5, TVAlign::Baseline))
            .MaxY);
    return level > dim ? usual - (level - dim) : usual;
}

// Points run counter-clockwise from the base's left end, base at y = 0 and centred on x = 0.
// Stepped bodies rise to H1 and then the step of half width c1 to H; pyramidal bodies rise to H0
// and slope to the top face of half width t at H. Anything else is a rectangle of height H.
TOutline SectionOutline(const TVornakInput& in, TAxis axis) {
    const bool along_x = axis == axX;
    const double b = (along_x ? in.B : in.L) * 500;
    const double c1 = (along_x ? in.B1 : in.L1) * 500;
    const double t = (along_x ? in.Bt : in.Lt) * 500;
    const double H = in.H * 1000, H1 = in.H1 * 1000, H0 = in.H0 * 1000;
    switch (in.Tip) {
        case shStepped:
            return {{-b, b, b, c1, c1, -c1, -c1, -b}, {0, 0, H1, H1, H, H, H1, H1}};
        case shPyramidal:
            return {{-b, b, b, t, -t, -b}, {0, 0, H0, H, H, H0}};
        default:
            return {{-b, b, b, -b}, {0, 0, H, H}};
    }
}

void DrawSection(const TVornakInput& in, const TCalcResult& result, TDrawing& d, TAxis axis, double x0,
                 double y0, bool with_bars, bool with_dims) {
    const double S = d.Scale;
    const bool along_x = axis == axX;
    const double s = (along_x ? in.B : in.L) * 500;
    const double c = (along_x ? in.Bc : in.Lc) * 500;
    const double Hm = in.H * 1000;
    const double He = EdgeHeight(in) * 1000;
    const double Dm = in.Df * 1000;
    const double top = y0 + Hm + 700;  // top of the drawn column stub

    // Blinding concrete, 100 mm thick and 100 mm wider than the base on each side, hatched at 150 mm.
    d.AddRect(lyPodloga, false, x0 - s - 100, y0 - 100, x0 + s + 100, y0);
    // The stroke count is the floored width over 150, capped, e.g. s = 1000 gives floor(2200 /
    // 150) = 14. Each stroke runs diagonally 100 mm across and up the blinding.
    const double strokes = std::min(std::floor((2 * s + 200) / 150), kMaxHatchStrokes);
    for (int i = 0; i < strokes; ++i) {
        const double xa = x0 - s - 100 + 150.0 * i;
        d.AddLine(lyPodloga, xa, y0 - 100, xa + 100, y0);
    }

    // SectionOutline is centred at zero, so its points are shifted to the section's base centre.
    TOutline outline = SectionOutline(in, axis);
    for (double& v : outline.Xs)
        v += x0;
    for (double& v : outline.Ys)
        v += y0;
    d.AddPoly(outline.Xs, outline.Ys, true, false, lyKontura);

    AddOpenLine(d, lyStup, x0 - c, y0 + Hm, x0 - c, top);
    AddOpenLine(d, lyStup, x0 + c, y0 + Hm, x0 + c, top);
    // The stub's top is a break line: a zigzag that overshoots each face by 50 mm and jumps 80 mm
    // up and down within the middle third.
    const double bx[6] = {x0 - c - 50, x0 - c / 3, x0 - c / 3 + 60, x0 + c / 3 - 60, x0 + c / 3, x0 + c + 50};
    const double by[6] = {top, top, top + 80, top - 80, top, top};
    d.AddPoly(bx, by, false, false, lyStup);

    d.AddLine(lyOsi, x0, y0 - 300, x0, top + 300);

    // The terrain is interrupted where the column passes through it.
    d.AddLine(lyTlo, x0 - s - 600, y0 + Dm, x0 - c - 50, y0 + Dm);
    d.AddLine(lyTlo, x0 + c + 50, y0 + Dm, x0 + s + 600, y0 + Dm);

    d.AddLevel(kTerrainLevel, x0 + s + 250, y0 + Dm);
    // The base level is labelled with Df negated and two decimals.
    d.AddLevel("-" + FloatToTextComma(2, in.Df), x0 + s + 250, y0);

    if (with_dims) {
        d.AddDimH(FormatCm(2 * s), x0 - s, x0 + s, y0 - 100, y0 - 100 - 12 * S);
        d.AddDimH(FormatCm(2 * c), x0 - c, x0 + c, top, top + 6 * S);
        d.AddDimV(FormatCm(Hm), y0, y0 + Hm, x0 - s, x0 - s - 14 * S);
        // Only the stepped and the pyramidal body have an edge height below the full height; any
        // other shape code is drawn as a prism and would get a zero-length "0" dimension here.
        if (in.Tip == shStepped || in.Tip == shPyramidal) {
            // The edge height and the rest of the height form a chain 7 S out, inside the full
            // height dimension at 14 S.
            d.AddDimV(FormatCm(He), y0, y0 + He, x0 - s, x0 - s - 7 * S);
            d.AddDimV(FormatCm(Hm - He), y0 + He, y0 + Hm, x0 - s, x0 - s - 7 * S);
        }
        // The blinding's 100 mm thickness is written as a fixed text rather than through FormatCm.
        d.AddDimV("10", y0 - 100, y0, x0 - s - 100, x0 - s - 7 * S);
    }

    // Nothing more is drawn unless bars were asked for and BarX has at least one bar.
    if (!with_bars || result.BarX.NumBars <= 0) return;

    // Bars running along the cut are drawn as U shapes, those across it as dots.
    const TBarSet& main = along_x ? result.BarX : result.BarY;
    const TBarSet& other = along_x ? result.BarY : result.BarX;
    const double dM = main.Dia, dO = other.Dia, cn = in.Cnom;
    double zM, zO;
    // The lower layer sits at cover plus half its diameter and the other rests on it. With main
    // lower, cn = 50, dM = 12 and dO = 10, this gives zM = 56 and zO = 67.
    if (main.Lower) {
        zM = dM / 2.0 + cn;
        zO = dM + cn + dO / 2.0;
    } else {
        zO = dO / 2.0 + cn;
        zM = dO + cn + dM / 2.0;
    }
    const double xb = s - cn - dM / 2.0;
    // The legs rise so that the U's outer height, measured from the bar's underside zM - dM/2,
    // equals ShapeA; half a diameter is then taken off to reach the centreline.
    const double zT = zM - dM / 2.0 + main.ShapeA - dM / 2.0;
    const double mx[4] = {x0 - xb, x0 - xb, x0 + xb, x0 + xb};
    const double my[4] = {y0 + zT, y0 + zM, y0 + zM, y0 + zT};
    d.AddPoly(mx, my, false, false, lyArmatura);

    const int n = other.NumBars;
    const double p = other.Spacing;
    // The n dots are centred on x0: n = 5 and p = 200 give xo = -400 and dots from -400 to 400.
    // Their radius is at least 0.45 S, so thin bars stay visible.
    const double xo = (1 - n) * p / 2;
    for (int i = 0; i < n; ++i)
        d.AddCircle(true, lyArmatura, x0 + xo + i * p, y0 + zO, std::max(dO / 2.0, 0.45 * S));

    // Both marks sit at 0.55 of the lower of the full and edge heights, the main bar's on the
    // right and the other's on the left. The left leader starts at dot floor(n / 4), e.g. dot 1
    // for n = 5.
    const double hL = 0.55 * std::min(Hm, He);
    d.AddLine(lyTekst, x0 + 0.45 * s, y0 + zM, x0 + 0.55 * s, y0 + hL);
    AddMark(d, x0 + 0.55 * s, y0 + hL + 2.5 * S, main.Mark);
    const int k = static_cast<int>(std::floor(0.25 * n));
    d.AddLine(lyTekst, x0 + xo + k * p, y0 + zO, x0 - 0.55 * s, y0 + hL);
    AddMark(d, x0 - 0.55 * s, y0 + hL + 2.5 * S, other.Mark);

    // The cover note is centred 0.1 s right of the axis, 5 S below the blinding.
    d.AddText("c_nom = " + unit::QuantityText(0, in.Cnom, unit::Millimetre), THAlign::Centre, x0 + 0.1 * s,
              y0 - 100 - 5 * S, 2, TVAlign::Baseline, 0, lyTekst);
}

}  // namespace vornak

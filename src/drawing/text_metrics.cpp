// Arial's advance widths (in 1/2048 em, equal to those of the metric-compatible Liberation Sans
// and Arimo that stand in for it) and the printed box of a drawing text.
#include "drawing/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "text/markup.h"
#include "text/subscript_runs.h"

namespace vornak {

namespace {

// The advance tables count in these units, so a sum divided by 2048 is a width in em.
constexpr double kUnitsPerEm = 2048;

// U+0020 ... U+007E.
constexpr std::array<std::uint16_t, 95> kAsciiAdvance = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196,
};

// One entry of the sparse table: a UTF-16 code unit and its advance.
struct TAdvance {
    char16_t Code;
    std::uint16_t Units;
};

// Latin-1, the Croatian letters, Greek and the few symbols of the markup, in code order.
constexpr TAdvance kOtherAdvance[] = {
    {0x00A0, 569},  {0x00A1, 682},  {0x00A2, 1139}, {0x00A3, 1139}, {0x00A4, 1139}, {0x00A5, 1139},
    {0x00A6, 532},  {0x00A7, 1139}, {0x00A8, 682},  {0x00A9, 1509}, {0x00AA, 758},  {0x00AB, 1139},
    {0x00AC, 1196}, {0x00AD, 682},  {0x00AE, 1509}, {0x00AF, 1131}, {0x00B0, 819},  {0x00B1, 1124},
    {0x00B2, 682},  {0x00B3, 682},  {0x00B4, 682},  {0x00B5, 1180}, {0x00B6, 1100}, {0x00B7, 682},
    {0x00B8, 682},  {0x00B9, 682},  {0x00BA, 748},  {0x00BB, 1139}, {0x00BC, 1708}, {0x00BD, 1708},
    {0x00BE, 1708}, {0x00BF, 1251}, {0x00C0, 1366}, {0x00C1, 1366}, {0x00C2, 1366}, {0x00C3, 1366},
    {0x00C4, 1366}, {0x00C5, 1366}, {0x00C6, 2048}, {0x00C7, 1479}, {0x00C8, 1366}, {0x00C9, 1366},
    {0x00CA, 1366}, {0x00CB, 1366}, {0x00CC, 569},  {0x00CD, 569},  {0x00CE, 569},  {0x00CF, 569},
    {0x00D0, 1479}, {0x00D1, 1479}, {0x00D2, 1593}, {0x00D3, 1593}, {0x00D4, 1593}, {0x00D5, 1593},
    {0x00D6, 1593}, {0x00D7, 1196}, {0x00D8, 1593}, {0x00D9, 1479}, {0x00DA, 1479}, {0x00DB, 1479},
    {0x00DC, 1479}, {0x00DD, 1366}, {0x00DE, 1366}, {0x00DF, 1251}, {0x00E0, 1139}, {0x00E1, 1139},
    {0x00E2, 1139}, {0x00E3, 1139}, {0x00E4, 1139}, {0x00E5, 1139}, {0x00E6, 1821}, {0x00E7, 1024},
    {0x00E8, 1139}, {0x00E9, 1139}, {0x00EA, 1139}, {0x00EB, 1139}, {0x00EC, 569},  {0x00ED, 569},
    {0x00EE, 569},  {0x00EF, 569},  {0x00F0, 1139}, {0x00F1, 1139}, {0x00F2, 1139}, {0x00F3, 1139},
    {0x00F4, 1139}, {0x00F5, 1139}, {0x00F6, 1139}, {0x00F7, 1124}, {0x00F8, 1251}, {0x00F9, 1139},
    {0x00FA, 1139}, {0x00FB, 1139}, {0x00FC, 1139}, {0x00FD, 1024}, {0x00FE, 1139}, {0x00FF, 1024},
    {0x0106, 1479}, {0x0107, 1024}, {0x010C, 1479}, {0x010D, 1024}, {0x0110, 1479}, {0x0111, 1139},
    {0x0160, 1366}, {0x0161, 1024}, {0x017D, 1251}, {0x017E, 1024}, {0x0391, 1366}, {0x0392, 1366},
    {0x0393, 1128}, {0x0394, 1368}, {0x0395, 1366}, {0x0396, 1251}, {0x0397, 1479}, {0x0398, 1593},
    {0x0399, 569},  {0x039A, 1366}, {0x039B, 1368}, {0x039C, 1706}, {0x039D, 1479}, {0x039E, 1331},
    {0x039F, 1593}, {0x03A0, 1479}, {0x03A1, 1366}, {0x03A3, 1266}, {0x03A4, 1251}, {0x03A5, 1366},
    {0x03A6, 1634}, {0x03A7, 1366}, {0x03A8, 1711}, {0x03A9, 1531}, {0x03B1, 1184}, {0x03B2, 1178},
    {0x03B3, 1024}, {0x03B4, 1140}, {0x03B5, 913},  {0x03B6, 903},  {0x03B7, 1139}, {0x03B8, 1139},
    {0x03B9, 455},  {0x03BA, 1024}, {0x03BB, 1024}, {0x03BC, 1180}, {0x03BD, 1024}, {0x03BE, 917},
    {0x03BF, 1139}, {0x03C0, 1413}, {0x03C1, 1165}, {0x03C2, 987},  {0x03C3, 1264}, {0x03C4, 809},
    {0x03C5, 1120}, {0x03C6, 1328}, {0x03C7, 1075}, {0x03C8, 1460}, {0x03C9, 1599}, {0x2013, 1139},
    {0x2014, 2048}, {0x2026, 2048}, {0x2030, 2048}, {0x2212, 1196}, {0x221A, 1124}, {0x2264, 1124},
    {0x2265, 1124},
};

// Glyph heights in em: digits, capitals and brackets reach 0.74, accented capitals (Č, Š, Ž)
// 0.875; descenders and the comma go 0.212 below the baseline.
constexpr double kAsciiTop = 0.74;
constexpr double kAccentTop = 0.875;
constexpr double kDescent = 0.212;

// Printable ASCII is indexed directly, so a space is entry 0. Every other code is found by binary
// search, which needs kOtherAdvance sorted by Code. A character in neither table counts a full em,
// so unknown text is estimated wide rather than narrow.
double AdvanceUnits(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) return kAsciiAdvance[c - 0x20];
    const auto* end = std::end(kOtherAdvance);
    const auto* it = std::lower_bound(std::begin(kOtherAdvance), end, c,
                                      [](const TAdvance& a, char16_t v) { return a.Code < v; });
    if (it != end && it->Code == c) return it->Units;
    // Low surrogates add nothing: the pair counts once, through its high half.
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;
    return kUnitsPerEm;
}

}  // namespace

// Sums the advances of all code units; empty text is 0 em.
double TextAdvanceEm(std::u16string_view text) {
    double units = 0;
    for (const char16_t c : text)
        units += AdvanceUnits(c);
    return units / kUnitsPerEm;
}

// Height is the capitals' height, so the em is height / kCapsPerEm, and the width is the text's
// advance in em times that em.
double TextWidth(std::string_view markup, double height) {
    return TextAdvanceEm(MarkupToUnicode(markup)) * height / kCapsPerEm;
}

// Moves the insertion point from where VAlign pins the text to its baseline, across the text
// direction. At angle 0 with Height 10, Top lowers y by 7.5, Middle by 3.5 and Bottom not at all.
// At 90 degrees the same shift goes along +x.
TPt TextBaselinePoint(const TEnt& text) {
    TPt p = text.Pts.empty() ? TPt{} : text.Pts[0];
    const double a = text.Angle * std::numbers::pi / 180;
    const double shift = text.VAlign == TVAlign::Middle ? 0.35 : text.VAlign == TVAlign::Top ? 0.75 : 0.0;
    p.X += std::sin(a) * shift * text.Height;
    p.Y -= std::cos(a) * shift * text.Height;
    return p;
}

// Returns the printed box's corners from lower left, counter-clockwise in the text's own frame.
// em_extra enlarges the em before both the width and the heights are taken.
std::array<TPt, 4> TextOutline(const TEnt& text, double em_extra) {
    const std::u16string u = MarkupToUnicode(text.Text);
    const double em = text.Height / kCapsPerEm + em_extra;
    const double w = TextAdvanceEm(u) * em;
    // Any character at or above 0x80 switches the whole box to the taller accented top.
    const bool ascii = std::all_of(u.begin(), u.end(), [](char16_t c) { return c < 0x80; });
    const double top = (ascii ? kAsciiTop : kAccentTop) * em;
    const double bottom = -kDescent * em;
    // Alignment sets where the box starts along the baseline: Centre starts w/2 before the point,
    // Right a full w before it.
    const double left = text.HAlign == THAlign::Centre ? -w / 2 : text.HAlign == THAlign::Right ? -w : 0.0;

    const TPt o = TextBaselinePoint(text);
    const double a = text.Angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // u runs along the baseline, v across it towards the top of the letters.
    auto at = [&](double along, double across) {
        return TPt{o.X + along * c - across * s, o.Y + along * s + across * c};
    };
    return {at(left, bottom), at(left + w, bottom), at(left + w, top), at(left, top)};
}

// Lays the markup out run by run: each run starts at the advance of the runs before it, and a
// subscript is lowered by kSubDrop of the full em. printed_em rounds sizes as the canvas will. The
// subscript size is taken from the already rounded full size and then rounded itself, so positions
// follow the sizes really printed.
std::vector<TPrintedRun> PrintedRuns(std::string_view markup, THAlign align, double em,
                                     double (*printed_em)(double)) {
    const double full = printed_em != nullptr ? printed_em(em) : em;
    const double sub = printed_em != nullptr ? printed_em(full * kSubSize) : full * kSubSize;
    std::vector<TPrintedRun> runs;
    double along = 0;
    for (const TRun& run : SplitRuns(markup)) {
        const std::u16string u = MarkupToUnicode(run.Text);
        // Runs that print nothing are dropped and add no advance.
        if (u.empty()) continue;
        TPrintedRun r;
        r.Markup = run.Text;
        r.Subscript = run.Subscript;
        r.Em = run.Subscript ? sub : full;
        r.Along = along;
        r.Across = run.Subscript ? -kSubDrop * full : 0.0;
        along += TextAdvanceEm(u) * r.Em;
        runs.push_back(std::move(r));
    }
    // Alignment is applied once the total length is known: runs totalling 10 em-units, centred,
    // all move back by 5.
    const double shift = align == THAlign::Centre ? along / 2 : align == THAlign::Right ? along : 0.0;
    for (TPrintedRun& r : runs)
        r.Along -= shift;
    return runs;
}

// The axis-aligned box of the possibly rotated outline, for layout checks.
TExtents TextBounds(const TEnt& text) {
    const std::array<TPt, 4> c = TextOutline(text);
    TExtents e{c[0].X, c[0].Y, c[0].X, c[0].Y};
    for (const TPt& p : c) {
        e.MinX = std::min(e.MinX, p.X);
        e.MinY = std::min(e.MinY, p.Y);
        e.MaxX = std::max(e.MaxX, p.X);
        e.MaxY = std::max(e.MaxY, p.Y);
    }
    return e;
}

// h is in paper millimetres and becomes drawing units through the drawing's Scale: 2.5 at Scale 25
// gives a Height of 62.5.
TEnt MakeText(const TDrawing& drawing, std::string_view text, THAlign hAlign, double x, double y, double h,
              TVAlign vAlign) {
    TEnt e;
    e.Kind = ekText;
    e.Layer = lyTekst;
    e.Pts = {{x, y}};
    e.Text = std::string(text);
    e.Height = h * drawing.Scale;
    e.HAlign = hAlign;
    e.VAlign = vAlign;
    return e;
}

// The comparisons are strict and both boxes are widened by gap, so they must lie more than 2 * gap
// apart to count as clear. With a.MaxX = 10, b.MinX = 12 and gap 1, the test is 11 < 11, which is
// false, so the boxes are clear along x.
bool BoxesOverlap(const TExtents& a, const TExtents& b, double gap) {
    return a.MinX - gap < b.MaxX + gap && b.MinX - gap < a.MaxX + gap && a.MinY - gap < b.MaxY + gap &&
           b.MinY - gap < a.MaxY + gap;
}

}  // namespace vornak

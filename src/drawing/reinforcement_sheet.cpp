// The reinforcement drawing sheet. Lengths of the input are metres, bar data millimetres; the
// sheet is laid out from the plan's centre in drawing millimetres, paper sizes times Scale.
#include "drawing/reinforcement_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "calc/bending.h"
#include "common/version.h"
#include "drawing/geometry_drawing.h"
#include "drawing/layer.h"
#include "drawing/render.h"
#include "drawing/text_metrics.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// 118 paper mm. The first column holds "UKUPNO B500B", which Arial prints 26 mm wide at 2.5 mm, so
// it is 30 wide; the total lengths ("uk. l [m]", at most seven characters) give up the 4 mm, which
// keeps the table's width and the right edges of its last three columns.
constexpr std::array<double, 7> kScheduleWidths = {30, 10, 16, 12, 16, 16, 18};
constexpr std::array<double, 3> kMaterialWidths = {70, 14, 30};  // 114 paper mm
constexpr double kRowHeight = 6;                                 // paper mm

// The title block, paper mm: six named rows and a row of cells 10 high, a strip of 5 for the program.
constexpr double kTitleRowHeight = 10;
constexpr double kTitleStripHeight = 5;
static_assert(kTitleBlockHeight == 7 * kTitleRowHeight + kTitleStripHeight);
// The notes over the title block: a heading and four lines, 5 apart, and the gaps around them.
constexpr double kNotesHeight = 34;

// The markup in units that are never cut apart: a numeric reference, a token, one character.
std::vector<std::string> MarkupUnits(std::string_view markup) {
    std::vector<std::string> units;
    for (std::size_t pos = 0; pos < markup.size();) {
        std::size_t len = 1;
        if (char32_t code = 0; const std::size_t ref = NumericReferenceAt(markup, pos, code)) {
            len = ref;
        } else if (markup[pos] == '\\') {
            for (const TTok& tok : kTokens)
                if (markup.substr(pos, tok.Markup.size()) == tok.Markup) {
                    len = tok.Markup.size();
                    break;
                }
        } else {
            const auto lead = static_cast<unsigned char>(markup[pos]);
            len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        }
        len = std::min(len, markup.size() - pos);
        units.emplace_back(markup.substr(pos, len));
        pos += len;
    }
    return units;
}

// How much wider than Arial a font may print that a reader of the DXF file substitutes for it
// (DejaVu Sans, the usual substitute, sets Croatian text about 15 per cent wider): the title block's
// texts are measured at this much of their Arial width, so they stay inside their rows either way.
constexpr double kWideFontAllowance = 1.2;

// A title-block text in at most `max_lines` lines of at most `width` paper mm at text height `h`:
// broken at blanks, a word wider than a line between characters, and what still does not fit
// shortened to end in an ellipsis.
std::vector<std::string> TitleLines(std::string_view markup, double h, double width, std::size_t max_lines) {
    const std::vector<std::string> units = MarkupUnits(markup);
    auto fits = [&](const std::string& s) { return TextWidth(s, h) * kWideFontAllowance <= width; };
    std::vector<std::string> lines(1);
    std::size_t i = 0;
    while (i < units.size()) {
        // The next word with the blanks before it.
        std::size_t j = i;
        while (j < units.size() && units[j] == " ")
            ++j;
        while (j < units.size() && units[j] != " ")
            ++j;
        std::string word;
        for (std::size_t k = i; k < j; ++k)
            word += units[k];
        if (fits(lines.back() + word)) {
            lines.back() += word;
            i = j;
            continue;
        }
        if (!lines.back().empty()) {
            if (lines.size() == max_lines) break;
            lines.emplace_back();
            while (i < units.size() && units[i] == " ")
                ++i;
            continue;
        }
        // A word wider than the whole line: as much of it as fits.
        while (i < j && fits(lines.back() + units[i]))
            lines.back() += units[i++];
        if (lines.back().empty()) lines.back() += units[i++];
        if (i < units.size() && lines.size() < max_lines)
            lines.emplace_back();
        else if (i < units.size())
            break;
    }
    if (i < units.size()) {
        // Shortened: the last line loses characters until it holds the ellipsis.
        std::vector<std::string> last = MarkupUnits(lines.back());
        while (!last.empty() && !fits([&] {
            std::string s;
            for (const std::string& u : last)
                s += u;
            return s + "\u2026";
        }()))
            last.pop_back();
        lines.back().clear();
        for (const std::string& u : last)
            lines.back() += u;
        while (!lines.back().empty() && lines.back().back() == ' ')
            lines.back().pop_back();
        lines.back() += "\u2026";
    }
    return lines;
}

// A value of the title block in its row: on one line at `y` as it always stood, or in two lines
// inside the row when it is too long for one.
void TitleValue(TDrawing& d, std::string_view markup, double x, double row_bottom, double y, double h,
                double width) {
    const double S = d.Scale;
    const std::vector<std::string> lines = TitleLines(markup, h, width, 2);
    if (lines.size() == 1) {
        d.AddText(lines.front(), THAlign::Left, x, y, h, TVAlign::Baseline, 0, lyTekst);
        return;
    }
    const double gap = 1.6 * h;
    const double first = row_bottom + (10 * S + gap * S) / 2;
    d.AddText(lines[0], THAlign::Left, x, first, h, TVAlign::Middle, 0, lyTekst);
    d.AddText(lines[1], THAlign::Left, x, first - gap * S, h, TVAlign::Middle, 0, lyTekst);
}

// Label of a bar layer in plan, e.g. "11\fi12/20  l=230".
std::string PlanLabel(const TBarSet& b) {
    return std::to_string(b.NumBars) + "\\fi" + std::to_string(b.Dia) + "/" + FormatCm(b.Spacing) +
           "  l=" + FormatCm(b.Length);
}

// The set listed under mark m: BarX when it carries that mark, otherwise BarY.
const TBarSet& SetOfMark(const TCalcResult& r, int m) {
    return r.BarX.Mark == m ? r.BarX : r.BarY;
}

// Schedule rows: header, one row per mark, one per diameter in use, the total.
std::vector<std::string> ScheduleRows(const TCalcResult& r) {
    std::vector<std::string> rows = {"Poz.|\\fi|l [m]|kom|uk. l [m]|kg/m|kg"};
    std::array<double, BarDiameters.size()> per_dia{};
    double total = 0;
    for (int i = 1; i <= 2; ++i) {
        const TBarSet& b = SetOfMark(r, i);
        const int n = b.NumBars;
        const double lt = n * b.Length / 1000;  // m
        const double m = BarMass(b.Dia);        // kg/m
        rows.push_back(std::to_string(i) + "|" + std::to_string(b.Dia) + "|" +
                       FloatToTextComma(2, b.Length / 1000) + "|" + std::to_string(n) + "|" +
                       FloatToTextComma(2, lt) + "|" + FloatToTextComma(3, m) + "|" +
                       FloatToTextComma(1, m * lt));
        total += m * lt;
        const auto it = std::find(BarDiameters.begin(), BarDiameters.end(), b.Dia);
        if (it != BarDiameters.end()) per_dia[static_cast<std::size_t>(it - BarDiameters.begin())] += m * lt;
    }
    for (std::size_t j = 0; j < BarDiameters.size(); ++j)
        if (per_dia[j] > 0)
            rows.push_back("\\fi" + std::to_string(BarDiameters[j]) + "||||||" +
                           FloatToTextComma(1, per_dia[j]));
    rows.push_back("UKUPNO B500B||||||" + FloatToTextComma(1, total));
    return rows;
}

// The level of both sections' base. The two tables stand right of the plan, from the schedule's
// title at the top down to `bottom`; section B-B stands below them. A short base side L for the
// scale, or a deep foundation whose terrain line rises high above the footing, would put the
// section into the tables, so then both sections go down until B-B clears them by 6 paper mm;
// otherwise they stay at the usual level.
double SectionLevel(const TVornakInput& in, const TCalcResult& r, const TDrawing& d, double xb, double ysec,
                    double xt, double bottom) {
    const double S = d.Scale;
    const TExtents block{xt, bottom, xt + 118 * S, std::numeric_limits<double>::max()};

    // Section B-B drawn aside at the usual level, its texts as wide as they print.
    TDrawing probe;
    probe.Scale = S;
    DrawSection(in, r, probe, axY, xb, ysec, true, true);
    const TExtents section = PictureExtents(probe);
    const double gap = 6 * S;
    if (!BoxesOverlap(section, block, gap / 2)) return ysec;
    return ysec - (section.MaxY + gap - block.MinY);
}

// The box of each entity, texts as wide as they print.
std::vector<TExtents> EntityBoxes(const TDrawing& d) {
    std::vector<TExtents> boxes;
    TDrawing one;
    one.Scale = d.Scale;
    one.Ents.resize(1);
    one.EntCount = 1;
    for (const TEnt& ent : d.Entities()) {
        one.Ents[0] = ent;
        boxes.push_back(PictureExtents(one));
    }
    return boxes;
}

// The left edge of the sheet's lower right corner, the notes over the title block: 6 paper mm
// right of everything drawn that reaches below `top` plus that gap.
double CornerLeft(const TDrawing& d, double top) {
    const double S = d.Scale;
    double left = -std::numeric_limits<double>::max();
    for (const TExtents& e : EntityBoxes(d))
        if (e.MinY < top + 6 * S) left = std::max(left, e.MaxX + 6 * S);
    return left;
}

// The top of that corner when its left edge is `left`: 6 paper mm under everything drawn that
// reaches right of `left` less that gap.
double CornerTop(const TDrawing& d, double left) {
    const double S = d.Scale;
    double top = std::numeric_limits<double>::max();
    for (const TExtents& e : EntityBoxes(d))
        if (e.MaxX > left - 6 * S) top = std::min(top, e.MinY - 6 * S);
    return top;
}

}  // namespace

void BuildReinforcementSheet(const TVornakInput& in, const TCalcResult& r, TDrawing& d, double at_scale) {
    d.Clear();
    d.Scale = at_scale > 0 ? at_scale : DrawingScale(in);
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    const std::string scale = std::to_string(static_cast<long long>(std::llround(S)));

    DrawPlanOutline(in, d, 0, 0);
    DrawPlanRebar(in, r, d, 0, 0);
    DrawPlanDims(in, d, 0, 0);
    DrawSectionMarks(in, d, 0, 0);
    d.AddText("TLOCRT ARMATURE  M 1:" + scale, THAlign::Centre, 0, hl + 17 * S, 4, TVAlign::Baseline, 0,
              lyTekst);

    // The tables 12 paper mm right of the plan with its labels, at most 70 right of the base.
    const double xt = std::min(hb + 70 * S, PictureExtents(d).MaxX + 12 * S), yt = hl + 10 * S;
    const std::vector<std::string> schedule = ScheduleRows(r);
    // Each table is followed by three empty rows' worth of space.
    const double ym = yt - (static_cast<double>(schedule.size()) + 3) * kRowHeight * S;
    const double tables_bottom = ym - 5 * kRowHeight * S;
    const std::array<std::string, 4> notes = {
        "- beton " + ConcreteClassName(in) +
            ", armatura B500B, zaštitni sloj c_nom = " + unit::QuantityText(0, in.Cnom, unit::Millimetre),
        "- podložni beton C12/15 debljine 10 cm",
        "- kote su u cm, visinske kote u m",
        "- prije betoniranja postaviti ankere / spojnu armaturu stupa",
    };

    const double xb = hb + hl + 60 * S;
    const double ysec = SectionLevel(in, r, d, xb, SectionBaseLevel(in, d), xt, tables_bottom);
    DrawSection(in, r, d, axX, 0, ysec, true, true);
    d.AddText("PRESJEK A-A  M 1:" + scale, THAlign::Centre, 0, ysec - 100 - 24 * S, 4, TVAlign::Baseline, 0,
              lyTekst);
    DrawSection(in, r, d, axY, xb, ysec, true, true);
    d.AddText("PRESJEK B-B  M 1:" + scale, THAlign::Centre, xb, ysec - 100 - 24 * S, 4, TVAlign::Baseline, 0,
              lyTekst);

    // The bending shapes stand on one line under the sections, the taller U setting the room.
    const double a_max = std::max(r.BarY.ShapeA, r.BarX.ShapeA);
    const double ybars = ysec - 100 - 52 * S - a_max;
    d.AddText("ARMATURA - SAVIJANJE", THAlign::Left, -hb, ybars + a_max + 16 * S, 4, TVAlign::Baseline, 0,
              lyTekst);
    DrawBarShape(d, r.BarX, -r.BarX.ShapeB / 2, ybars);
    DrawBarShape(d, r.BarY, xb - r.BarY.ShapeB / 2, ybars);

    DrawTable(d, kScheduleWidths, xt, yt, schedule, "ISKAZ ARMATURE");

    const std::vector<std::string> materials = {
        "Stavka|Jed.|Količina",
        "Beton " + ConcreteClassName(in) + "|m\\^3|" + FloatToTextComma(2, r.Vt),
        "Podložni beton C12/15|m\\^3|" + FloatToTextComma(2, r.VBlinding),
        "Oplata|m\\^2|" + FloatToTextComma(2, r.AFormwork),
        "Armatura B500B|kg|" + FloatToTextComma(1, r.MassRebar),
    };
    DrawTable(d, kMaterialWidths, xt, ym, materials, "ISKAZ MATERIJALA");

    // The frame is derived from everything drawn so far, with the schedule's right edge always
    // inside. The notes and the title block under them stand in its lower right corner beside the
    // views, not under them: the tables, notes and title block keep their paper sizes at every
    // scale, and stacked under the views they would make the sheet too tall for a landscape page.
    TExtents e = d.GetExtents();
    e.MinX -= 8 * S;
    e.MinY -= 8 * S;
    e.MaxX = std::max(e.MaxX, xt + 118 * S) + 8 * S;
    e.MaxY += 8 * S;
    // A design that fails is no construction drawing: a band across the top of the sheet says so.
    if (!r.AllOk) e.MaxY += 14 * S;
    const double corner = (kTitleBlockHeight + kNotesHeight) * S;
    e.MinY = std::min(e.MinY, e.MaxY - 8 * S - corner);
    // Beside the views in the lower right corner, the frame widened as far as that needs; or, where
    // that suits a landscape page better (about 1.6 times as wide as high: a sheet far wider than
    // its views, as a large footing at a coarse scale gives), under the tables at the frame's right
    // edge, the frame lengthened.
    TExtents beside = e;
    beside.MaxX = std::max(e.MaxX, CornerLeft(d, e.MinY + corner) + kTitleBlockWidth * S);
    TExtents under = e;
    under.MinY = std::min(e.MinY, CornerTop(d, e.MaxX - kTitleBlockWidth * S) - corner);
    const auto landscape = [](const TExtents& x) {
        return std::max(x.MaxX - x.MinX, 1.6 * (x.MaxY - x.MinY));
    };
    e = landscape(under) < landscape(beside) ? under : beside;
    const double corner_top = e.MinY + corner;

    // The notes: the first line's baseline 8 paper mm under the corner's top, a line every 5.
    const double xn = e.MaxX - kTitleBlockWidth * S, yn = corner_top - 8 * S;
    d.AddText("NAPOMENE:", THAlign::Left, xn, yn, 3, TVAlign::Baseline, 0, lyTekst);
    for (std::size_t i = 0; i < notes.size(); ++i)
        d.AddText(notes[i], THAlign::Left, xn, yn - 5 * S * static_cast<double>(i + 1), 2.5,
                  TVAlign::Baseline, 0, lyTekst);
    if (!r.AllOk) {
        d.AddText(std::string(kFailStamp), THAlign::Centre, (e.MinX + e.MaxX) / 2, e.MaxY - 7 * S, 5,
                  TVAlign::Middle, 0, lyPecat);
        d.AddLine(lyPecat, e.MinX, e.MaxY - 14 * S, e.MaxX, e.MaxY - 14 * S);
    }
    d.AddRect(lyOkvir, false, e.MinX, e.MinY, e.MaxX, e.MaxY);

    DrawTitleBlock(in, d, e, scale, "Nacrt armature temelja " + UserText(in.Pozicija));
}

void DrawPlanRebar(const TVornakInput& in, const TCalcResult& r, TDrawing& d, double x, double y) {
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    const double cn = in.Cnom;

    // Bars of BarX run in x and are spaced in y, symmetric about the centre.
    {
        const TBarSet& b = r.BarX;
        const int n = b.NumBars;
        const double p = b.Spacing;
        const double y0 = (1 - n) * p / 2;
        const double xl = hb - cn - b.Dia / 2.0;
        for (int i = 0; i < n; ++i)
            d.AddLine(lyArmatura, x - xl, y + y0 + i * p, x + xl, y + y0 + i * p);
        const double xL = x + 0.55 * hb;
        d.AddLine(lyTekst, xL, y + y0, xL, y + hl + 6 * S);
        for (int i = 0; i < n; ++i)
            d.AddCircle(true, lyTekst, xL, y + y0 + i * p, 0.5 * S);
        AddMark(d, xL, y + hl + 8.5 * S, b.Mark);
        d.AddText(PlanLabel(b), THAlign::Left, xL + 3.5 * S, y + hl + 7.5 * S, 2.5, TVAlign::Baseline, 0,
                  lyTekst);
    }

    // Bars of BarY run in y and are spaced in x.
    {
        const TBarSet& b = r.BarY;
        const int n = b.NumBars;
        const double p = b.Spacing;
        const double x0 = (1 - n) * p / 2;
        const double yl = hl - cn - b.Dia / 2.0;
        for (int i = 0; i < n; ++i)
            d.AddLine(lyArmatura, x + x0 + i * p, y - yl, x + x0 + i * p, y + yl);
        const double yL = y - 0.55 * hl;
        d.AddLine(lyTekst, x + x0, yL, x + hb + 6 * S, yL);
        for (int i = 0; i < n; ++i)
            d.AddCircle(true, lyTekst, x + x0 + i * p, yL, 0.5 * S);
        AddMark(d, x + hb + 8.5 * S, yL, b.Mark);
        d.AddText(PlanLabel(b), THAlign::Left, x + hb + 12 * S, yL - 1.2 * S, 2.5, TVAlign::Baseline, 0,
                  lyTekst);
    }
}

void DrawBarShape(TDrawing& d, const TBarSet& b, double x, double y) {
    const double S = d.Scale;
    const double w = b.ShapeB, a = b.ShapeA;
    d.AddText("poz " + std::to_string(b.Mark) + ":  " + std::to_string(b.NumBars) + " kom  \\fi" +
                  std::to_string(b.Dia) + "  l = " + unit::WithUnit(FormatCm(b.Length), unit::Centimetre),
              THAlign::Left, x, y + a + 6 * S, 3, TVAlign::Baseline, 0, lyTekst);
    const double xs[4] = {x, x, x + w, x + w};
    const double ys[4] = {y + a, y, y, y + a};
    d.AddPoly(xs, ys, false, false, lyArmatura);
    d.AddText(FormatCm(w), THAlign::Centre, x + w / 2, y + 1 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
    // The leg lengths read upwards and stand inside the U: the left one hangs from its top line,
    // the right one stands on its baseline.
    d.AddText(FormatCm(a), THAlign::Centre, x + 1 * S, y + a / 2, 2.5, TVAlign::Top, 90, lyTekst);
    d.AddText(FormatCm(a), THAlign::Centre, x + w - 1 * S, y + a / 2, 2.5, TVAlign::Baseline, 90, lyTekst);
}

void DrawTitleBlock(const TVornakInput& in, TDrawing& d, const TExtents& e, const std::string& scale,
                    const std::string& content) {
    const double S = d.Scale;
    const double xT = e.MaxX - kTitleBlockWidth * S, y0 = e.MinY;
    const double top = y0 + kTitleBlockHeight * S;
    d.AddRect(lyOkvir, false, xT, y0, e.MaxX, top);
    // Rule above the program strip, under the cell row, and between the six named rows.
    const double strip = kTitleStripHeight * S, cells = strip + kTitleRowHeight * S;
    d.AddLine(lyOkvir, xT, y0 + strip, e.MaxX, y0 + strip);
    for (int i = 0; i < 6; ++i) {
        const double y = cells + i * kTitleRowHeight * S;
        d.AddLine(lyOkvir, xT, y0 + y, e.MaxX, y0 + y);
    }
    d.AddLine(lyOkvir, xT + 30 * S, y0 + cells, xT + 30 * S, top);

    const double xl = xT + 2 * S, xv = xT + 32 * S;
    constexpr double kValueWidth = 96;  // paper mm right of the label column
    // Rows counted from the cell row up: 1 the checker ... 6 the company.
    auto row = [&](int i, const char* label, const std::string& value, double h, double width) {
        const double bottom = y0 + cells + (i - 1) * kTitleRowHeight * S;
        d.AddText(label, THAlign::Left, xl, bottom + 3 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
        // An empty value adds no text: it would only reach the DXF file as an empty TEXT.
        if (!value.empty()) TitleValue(d, value, xv, bottom, bottom + 3 * S, h, width);
    };
    row(6, "Tvrtka:", UserText(in.Tvrtka), 2.5, kValueWidth);
    row(5, "Projekt:", UserText(in.Projekt), 2.5, kValueWidth);
    row(4, "Građevina:", UserText(in.Gradjevina), 2.5, kValueWidth);
    row(3, "Sadržaj:", content, 3, kValueWidth);
    // The names leave the right 36 mm of their rows for the signatures.
    constexpr double kNameWidth = 58;
    row(2, "Projektant:", UserText(in.Projektant), 2.5, kNameWidth);
    row(1, "Kontrolirao:", UserText(in.Kontrolirao), 2.5, kNameWidth);
    const double xs = xT + 92 * S;
    d.AddLine(lyOkvir, xs, y0 + cells, xs, y0 + cells + 2 * kTitleRowHeight * S);
    for (int i = 0; i < 2; ++i)
        d.AddText("Potpis:", THAlign::Left, xs + 1 * S, y0 + cells + (i + 1) * kTitleRowHeight * S - 2.8 * S,
                  1.8, TVAlign::Baseline, 0, lyTekst);

    // The cell row: a small label over each value, the value on one line.
    struct TCell {
        const char* Label;
        std::string Value;
        double Width;
    };
    const TCell row_cells[] = {
        {"Mjerilo", "1:" + scale, 30},
        {"Datum", UserText(in.Datum), 30},
        {"Revizija", UserText(in.Revizija), 20},
        {"Broj nacrta", UserText(in.BrojNacrta), 50},
    };
    double x = xT;
    for (const TCell& c : row_cells) {
        if (x > xT) d.AddLine(lyOkvir, x, y0 + strip, x, y0 + cells);
        d.AddText(c.Label, THAlign::Left, x + 1 * S, y0 + cells - 2.8 * S, 1.8, TVAlign::Baseline, 0,
                  lyTekst);
        if (!c.Value.empty())
            d.AddText(TitleLines(c.Value, 2.5, c.Width - 2, 1).front(), THAlign::Left, x + 1 * S,
                      y0 + strip + 1.8 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
        x += c.Width * S;
    }

    d.AddText("Vornak " + std::string(kVornakVersion), THAlign::Left, xl, y0 + 1.4 * S, 1.8,
              TVAlign::Baseline, 0, lyTekst);
}

void DrawTable(TDrawing& d, std::span<const double> widths, double x, double y,
               const std::vector<std::string>& rows, const std::string& title) {
    const double S = d.Scale;
    const double rh = kRowHeight * S;
    double total = 0;
    for (const double w : widths)
        total += w;
    const double W = S * total;

    d.AddText(title, THAlign::Left, x, y + 2 * S, 3.5, TVAlign::Baseline, 0, lyTekst);
    d.AddLine(lyOkvir, x, y, x + W, y);
    double top = y;
    for (const std::string& row : rows) {
        // Every "|" closes a cell; columns beyond the cells present stay empty.
        const std::string text = row + "|";
        std::vector<std::string> cells;
        for (std::size_t start = 0, bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
            cells.push_back(text.substr(start, bar - start));
        const double base = top - rh + 1.8 * S;
        double left = x;
        for (std::size_t j = 0; j < widths.size(); ++j) {
            const double right = left + S * widths[j];
            // An empty cell adds no text entity: an empty text would only widen the extents and
            // reach the DXF file as an empty TEXT.
            if (j < cells.size() && !cells[j].empty()) {
                if (j == 0)
                    d.AddText(cells[j], THAlign::Left, x + 1 * S, base, 2.5, TVAlign::Baseline, 0, lyTekst);
                else
                    d.AddText(cells[j], THAlign::Right, right - 1 * S, base, 2.5, TVAlign::Baseline, 0,
                              lyTekst);
            }
            left = right;
        }
        top -= rh;
        d.AddLine(lyOkvir, x, top, x + W, top);
    }

    double left = x;
    d.AddLine(lyOkvir, left, y, left, top);
    for (const double w : widths) {
        left += S * w;
        d.AddLine(lyOkvir, left, y, left, top);
    }
}

}  // namespace vornak

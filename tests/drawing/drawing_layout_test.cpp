// Layout properties of the three drawings over a table of projects, measured with Arial's real
// text widths: every text prints inside the picture, the tables keep clear of section B-B and the
// sheet's corner of notes and title block of everything else, isoline
// labels do not run together and no table cell is wider than its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/pressure.h"
#include "drawing/drawing_by_key.h"
#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/recording_canvas.h"
#include "drawing/reinforcement_sheet.h"
#include "drawing/render.h"
#include "drawing/text_metrics.h"
#include "model/project_file.h"
#include "text/report.h"
#include "text/utf8.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

struct TProject {
    std::string Name;
    TVornakInput In;
    TCalcResult Result;
};

TVornakInput FromCase(const char* file) {
    TVornakInput in = ExampleInput();
    LoadProject(in, (fs::path(VORNAK_TEST_DIR) / "golden" / "cases" / file).string());
    return in;
}

TVornakInput Changed(const std::function<void(TVornakInput&)>& change) {
    TVornakInput in = ExampleInput();
    change(in);
    return in;
}

// The example, the shapes, the pressure modes, and bases whose side L is short for their scale
// (20, 25, 50) or whose foundation is deep: the cases where the sheet's tables could meet section B-B.
const std::vector<TProject>& Projects() {
    static const std::vector<TProject> projects = [] {
        std::vector<std::pair<std::string, TVornakInput>> inputs = {
            {"example", ExampleInput()},
            {"stepped", FromCase("example_stepped.vrk")},
            {"pyramidal", FromCase("example_pyramidal.vrk")},
            {"no_tension", FromCase("soil_given.vrk")},
            {"uniform", FromCase("soil_uniform.vrk")},
            {"thirty_combinations", FromCase("full_30_combinations.vrk")},
            {"narrow", FromCase("rc_fallback_narrow.vrk")},
            {"large", Changed([](TVornakInput& in) {
                 in.B = 4.0;
                 in.L = 3.0;
             })},
            {"short_at_20", Changed([](TVornakInput& in) {
                 in.L = 1.0;
                 in.Lc = 0.3;
             })},
            {"short_at_25", Changed([](TVornakInput& in) {
                 in.B = 3.0;
                 in.L = 1.2;
                 in.Lc = 0.3;
             })},
            {"short_at_50", Changed([](TVornakInput& in) {
                 in.B = 4.5;
                 in.L = 2.0;
             })},
            {"deep", Changed([](TVornakInput& in) { in.Df = 3.5; })},
        };
        std::vector<TProject> out;
        for (auto& [name, in] : inputs) {
            TProject p{name, in, {}};
            TReport report;
            Calculate(p.In, p.Result, report);
            out.push_back(std::move(p));
        }
        return out;
    }();
    return projects;
}

constexpr const char* kKeys[] = {"GEOMETRIJA", "NAPREZANJA", "NACRT"};

TDrawing Build(const TProject& p, const char* key) {
    TDrawing d;
    BuildDrawingByKey(key, p.In, p.Result, d);
    return d;
}

// Keeps each text call as the canvas received it.
class TTextCanvas : public TRecordingCanvas {
  public:
    struct TCall {
        TPixel At;
        std::u16string Text;
        TFont Font;
        TTextAlign Align;
    };
    std::vector<TCall> Texts;

    void Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
              TTextAlign align) override {
        TRecordingCanvas::Text(at, text, font, color, align);
        Texts.push_back({at, text, font, align});
    }
};

TEST(DrawingLayout, EveryTextPrintsInsideThePicture) {
    for (const TProject& p : Projects()) {
        for (const char* key : kKeys) {
            const TDrawing d = Build(p, key);
            // The document picture as ToMetafile sizes it, and two window sizes.
            const TExtents e = d.GetExtents();
            const int doc_h =
                static_cast<int>(std::nearbyint((e.MaxY - e.MinY) * 2400 / (e.MaxX - e.MinX))) + 20;
            for (const TPixRect rect : {TPixRect{0, 0, 2400, doc_h}, TPixRect{0, 0, 1000, 700},
                                        TPixRect{0, 0, 450, 800}, TPixRect{30, 40, 730, 540}}) {
                SCOPED_TRACE(p.Name + " " + key + " in " + std::to_string(rect.Right - rect.Left) + " x " +
                             std::to_string(rect.Bottom - rect.Top));
                TTextCanvas c;
                DrawOnCanvas(d, c, rect, rect.Right == 2400, 1.0);
                ASSERT_FALSE(c.Texts.empty());
                for (const TTextCanvas::TCall& t : c.Texts) {
                    // Arial's width at the font's em; across the baseline from the descenders to the
                    // top of accented capitals.
                    const double em = t.Font.Height;
                    const double w = TextAdvanceEm(t.Text) * em;
                    const double left = t.Align == TTextAlign::Centre  ? -w / 2
                                        : t.Align == TTextAlign::Right ? -w
                                                                       : 0.0;
                    const double a = t.Font.Angle / 10.0 * 3.14159265358979 / 180;
                    for (const double along : {left, left + w}) {
                        for (const double across : {-0.212 * em, 0.875 * em}) {
                            // Pixel y runs downwards.
                            const double x = t.At.X + along * std::cos(a) - across * std::sin(a);
                            const double y = t.At.Y - along * std::sin(a) - across * std::cos(a);
                            EXPECT_TRUE(x >= rect.Left && x <= rect.Right && y >= rect.Top &&
                                        y <= rect.Bottom)
                                << Utf16ToUtf8(t.Text) << " reaches " << x << ", " << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(DrawingLayout, TextWidthsAreArials) {
    // "350,0": four digits of 1139/2048 em and a comma of 569/2048.
    EXPECT_NEAR(TextAdvanceEm(u"350,0"), (4 * 1139 + 569) / 2048.0, 1e-12);
    EXPECT_NEAR(TextAdvanceEm(u"UKUPNO B500B"), 15480 / 2048.0, 1e-12);
    EXPECT_NEAR(TextAdvanceEm(u"\u010C\u03C3\u00B2"), (1479 + 1264 + 682) / 2048.0, 1e-12);
    EXPECT_NEAR(TextAdvanceEm(u"\u4E00"), 1.0, 1e-12);  // not in the table: a full em
    // Capitals 50 high are set in an em of 50 / 0.72; markup is measured as printed.
    EXPECT_NEAR(TextWidth("\\fi12", 50), (1593 + 2 * 1139) / 2048.0 * 50 / 0.72, 1e-9);

    // The printed box of a centred, middle-aligned text and of one turned by 90 degrees.
    TDrawing d;
    const TEnt mid = MakeText(d, "10", THAlign::Centre, 0, 0, 2.5, TVAlign::Middle);
    const TExtents b = TextBounds(mid);
    const double em = 50 / 0.72, w = 2 * 1139 / 2048.0 * em;
    EXPECT_NEAR(b.MinX, -w / 2, 1e-9);
    EXPECT_NEAR(b.MaxX, w / 2, 1e-9);
    EXPECT_NEAR(b.MinY, -17.5 - 0.212 * em, 1e-9);
    EXPECT_NEAR(b.MaxY, -17.5 + 0.74 * em, 1e-9);
    TEnt up = mid;
    up.VAlign = TVAlign::Baseline;
    up.Angle = 90;
    const TExtents u = TextBounds(up);
    EXPECT_NEAR(u.MinY, -w / 2, 1e-9);
    EXPECT_NEAR(u.MaxY, w / 2, 1e-9);
    EXPECT_NEAR(u.MinX, -0.74 * em, 1e-9);
    EXPECT_NEAR(u.MaxX, 0.212 * em, 1e-9);
}

TEST(DrawingLayout, FitOfADrawingWithoutTextsIsTheModelsExtents) {
    TDrawing d;
    d.AddLine(lyKontura, -100, 50, 6000, 3000);
    const TExtents model = d.GetExtents();
    const TExtents pic = PictureExtents(d, 5, 5);
    EXPECT_EQ(pic.MinX, model.MinX);
    EXPECT_EQ(pic.MaxY, model.MaxY);
    // A right-aligned label at the right edge widens the fit by what GetExtents misses.
    d.AddText("350,0", THAlign::Left, 6000, 1000, 2.5, TVAlign::Baseline, 0, lyTekst);
    EXPECT_NEAR(PictureExtents(d).MaxX, 6000 + TextWidth("350,0", 50), 1e-9);
    EXPECT_GT(PictureExtents(d).MaxX, d.GetExtents().MaxX);
}

// The printed box of every text of the drawing that satisfies pred.
std::vector<TExtents> TextBoxes(const TDrawing& d, const std::function<bool(const TEnt&)>& pred) {
    std::vector<TExtents> out;
    for (int i = 0; i < d.EntCount; ++i)
        if (d.Ents[i].Kind == ekText && pred(d.Ents[i])) out.push_back(TextBounds(d.Ents[i]));
    return out;
}

TExtents Union(const std::vector<TExtents>& boxes) {
    TExtents u = boxes.front();
    for (const TExtents& b : boxes) {
        u.MinX = std::min(u.MinX, b.MinX);
        u.MinY = std::min(u.MinY, b.MinY);
        u.MaxX = std::max(u.MaxX, b.MaxX);
        u.MaxY = std::max(u.MaxY, b.MaxY);
    }
    return u;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

TEST(DrawingLayout, TablesKeepClearOfSectionBBAndTheCornerOfEverything) {
    for (const TProject& p : Projects()) {
        SCOPED_TRACE(p.Name);
        const TDrawing d = Build(p, "NACRT");
        const double S = d.Scale;
        // The tables: from the schedule's title down to the bill's last row, 118 paper mm wide.
        const std::vector<TExtents> column = TextBoxes(
            d, [](const TEnt& e) { return e.Text == "ISKAZ ARMATURE" || e.Text == "Armatura B500B"; });
        ASSERT_EQ(column.size(), 2u);
        TExtents block = Union(column);
        block.MaxX = std::max(block.MaxX, block.MinX + 118 * S);
        // The bill's bottom rule 1.8 paper mm under its last row's baseline.
        const TEnt* last_row = nullptr;
        for (int i = 0; i < d.EntCount; ++i)
            if (d.Ents[i].Text == "Armatura B500B") last_row = &d.Ents[i];
        block.MinY = last_row->Pts[0].Y - 1.8 * S;

        // Section B-B stands where its title says: the base 100 + 24 paper mm above the title.
        const std::vector<const TEnt*> titles = [&] {
            std::vector<const TEnt*> t;
            for (int i = 0; i < d.EntCount; ++i)
                if (StartsWith(d.Ents[i].Text, "PRESJEK ")) t.push_back(&d.Ents[i]);
            return t;
        }();
        ASSERT_EQ(titles.size(), 2u);
        const double xb = titles[1]->Pts[0].X, ysec = titles[1]->Pts[0].Y + 100 + 24 * S;
        EXPECT_DOUBLE_EQ(titles[0]->Pts[0].Y, titles[1]->Pts[0].Y) << "both sections on one level";
        const auto section_at = [&](double y) {
            TDrawing section;
            section.Scale = S;
            DrawSection(p.In, p.Result, section, axY, xb, y, true, true);
            return PictureExtents(section);
        };
        EXPECT_FALSE(BoxesOverlap(section_at(ysec), block))
            << "section top " << section_at(ysec).MaxY << ", tables bottom " << block.MinY;
        // The usual level (lower for a deep foundation's terrain line), as long as it keeps 6 paper
        // mm clear; lower only as far as needed.
        const double usual = SectionBaseLevel(p.In, d);
        if (BoxesOverlap(section_at(usual), block, 3 * S)) {
            EXPECT_LT(ysec, usual);
            EXPECT_TRUE(BoxesOverlap(section_at(ysec + 1 * S), block, 3 * S))
                << "lowered further than needed";
        } else {
            EXPECT_DOUBLE_EQ(ysec, usual);
        }

        // The lower right corner of the frame, the notes over the title block, holds nothing else:
        // every entity drawn before the notes keeps clear of it.
        int first_note = -1;
        for (int i = 0; i < d.EntCount && first_note < 0; ++i)
            if (d.Ents[i].Text == "NAPOMENE:") first_note = i;
        ASSERT_GE(first_note, 0);
        const auto rects = [&] {
            std::vector<const TEnt*> r;
            for (int i = first_note; i < d.EntCount; ++i)
                if (d.Ents[i].Kind == ekPolyline && d.Ents[i].Layer == lyOkvir) r.push_back(&d.Ents[i]);
            return r;
        }();
        ASSERT_EQ(rects.size(), 2u);  // the frame, the title block
        TExtents corner = TextBounds(d.Ents[first_note]);
        for (const TPt& pt : rects[1]->Pts) {
            corner.MinX = std::min(corner.MinX, pt.X);
            corner.MinY = std::min(corner.MinY, pt.Y);
            corner.MaxX = std::max(corner.MaxX, pt.X);
        }
        TDrawing one;
        one.Scale = S;
        one.EntCount = 1;
        for (int i = 0; i < first_note; ++i) {
            one.Ents = {d.Ents[i]};
            EXPECT_FALSE(BoxesOverlap(PictureExtents(one), corner))
                << "entity " << i << " " << d.Ents[i].Text;
        }
    }
}

TEST(DrawingLayout, SectionsStandBelowThePlan) {
    for (const TProject& p : Projects()) {
        for (const char* key : {"GEOMETRIJA", "NACRT"}) {
            SCOPED_TRACE(p.Name + " " + key);
            const TDrawing d = Build(p, key);
            const double S = d.Scale;
            std::vector<const TEnt*> titles;
            for (int i = 0; i < d.EntCount; ++i)
                if (StartsWith(d.Ents[i].Text, "PRESJEK ")) titles.push_back(&d.Ents[i]);
            ASSERT_EQ(titles.size(), 2u);
            const double ysec = titles[0]->Pts[0].Y + 100 + 24 * S;
            // Both sections with their terrain lines and level marks stay below the plan's lower
            // cut mark, which ends 30 paper mm below the plan.
            for (const auto& [axis, title] : {std::pair{axX, titles[0]}, std::pair{axY, titles[1]}}) {
                TDrawing section;
                section.Scale = S;
                DrawSection(p.In, p.Result, section, axis, title->Pts[0].X, ysec, true, true);
                EXPECT_LT(PictureExtents(section).MaxY, -p.In.L * 500 - 30 * S) << axis;
            }
        }
    }
}

TEST(DrawingLayout, TableCellsFitTheirColumns) {
    for (const TProject& p : Projects()) {
        SCOPED_TRACE(p.Name);
        const TDrawing d = Build(p, "NACRT");
        const double S = d.Scale;
        // Vertical rules grouped by their top: one group per table (the title block's one rule
        // stands alone).
        std::map<double, std::vector<double>> rules;
        std::map<double, double> bottom;
        for (int i = 0; i < d.EntCount; ++i) {
            const TEnt& e = d.Ents[i];
            if (e.Kind == ekLine && e.Layer == lyOkvir && e.Pts[0].X == e.Pts[1].X &&
                e.Pts[0].Y > e.Pts[1].Y) {
                rules[e.Pts[0].Y].push_back(e.Pts[0].X);
                bottom[e.Pts[0].Y] = e.Pts[1].Y;
            }
        }
        int tables = 0, cells = 0;
        for (auto& [top, xs] : rules) {
            if (xs.size() < 3) continue;
            ++tables;
            std::sort(xs.begin(), xs.end());
            for (int i = 0; i < d.EntCount; ++i) {
                const TEnt& e = d.Ents[i];
                if (e.Kind != ekText) continue;
                const TPt& at = e.Pts[0];
                if (at.Y >= top || at.Y <= bottom[top] || at.X <= xs.front() || at.X >= xs.back()) continue;
                ++cells;
                // The column holding the insertion point (a right-aligned text sits 1 mm inside).
                const auto right = std::upper_bound(xs.begin(), xs.end(), at.X);
                const double l = *(right - 1), r = *right;
                const TExtents b = TextBounds(e);
                EXPECT_GE(b.MinX, l + 0.5 * S) << e.Text;
                EXPECT_LE(b.MaxX, r - 0.5 * S) << e.Text;
            }
        }
        EXPECT_EQ(tables, 2);
        EXPECT_GE(cells, 7 + 4 * 2 + 2 + 5 * 3);
    }
}

// The isoline labels: middle-aligned texts on NAPREZANJA.
bool IsIsolineLabel(const TEnt& e) {
    return e.Layer == lyNaprezanja && e.VAlign == TVAlign::Middle;
}

std::vector<const TEnt*> Isolines(const TDrawing& d) {
    std::vector<const TEnt*> out;
    for (int i = 0; i < d.EntCount; ++i)
        if (d.Ents[i].Kind == ekLine && d.Ents[i].Layer == lyNaprezanja) out.push_back(&d.Ents[i]);
    return out;
}

double DistanceToSegment(const TPt& p, const TPt& a, const TPt& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

TEST(DrawingLayout, IsolineLabelsDoNotRunTogether) {
    struct TCase {
        const char* Name;
        double B, L, N, Mx, My;
    };
    // The contact zone narrows as the eccentricity grows towards the edge.
    const TCase cases[] = {
        {"e = B/4", 2.4, 2.0, 1000, 0, 600},     {"e = 0.35 B", 2.4, 2.0, 1000, 0, 840},
        {"e = 0.42 B", 2.4, 2.0, 1000, 0, 1000}, {"e = 0.4 L", 2.4, 2.0, 1000, 800, 0},
        {"biaxial", 2.4, 2.0, 1000, 450, 650},   {"biaxial near corner", 3.0, 3.0, 1000, 900, 1000},
    };
    TVornakInput in = ExampleInput();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        in.B = c.B;
        in.L = c.L;
        TCalcResult r;
        r.PressUls = SolvePressure(c.B, c.L, c.N, c.Mx, c.My);
        r.LcPressUls = 1;
        ASSERT_TRUE(r.PressUls.Valid);
        TDrawing d;
        BuildPressureDrawing(in, r, d);
        const auto lines = Isolines(d);
        ASSERT_FALSE(lines.empty());
        std::vector<TExtents> labels = TextBoxes(d, IsIsolineLabel);
        EXPECT_GE(labels.size(), 2u);
        const std::vector<TExtents> zero = TextBoxes(d, [](const TEnt& e) { return e.Text == "p = 0"; });
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(BoxesOverlap(labels[i], labels[j])) << "labels " << i << " and " << j;
            for (const TExtents& z : zero)
                EXPECT_FALSE(BoxesOverlap(labels[i], z)) << "label " << i << " and p = 0";
        }
        // Each label stays on the line of its own level, in drawing order.
        std::size_t line = 0;
        for (int i = 0; i < d.EntCount; ++i) {
            const TEnt& e = d.Ents[i];
            if (e.Kind == ekLine && e.Layer == lyNaprezanja) line = static_cast<std::size_t>(&e - &d.Ents[0]);
            if (e.Kind == ekText && IsIsolineLabel(e)) {
                EXPECT_LT(DistanceToSegment(e.Pts[0], d.Ents[line].Pts[0], d.Ents[line].Pts[1]), 1e-6)
                    << e.Text;
            }
        }
    }

    // The example's two labels stay at the middle of their lines.
    const TProject& example = Projects().front();
    const TDrawing d = Build(example, "NAPREZANJA");
    int checked = 0;
    for (int i = 1; i < d.EntCount; ++i) {
        const TEnt& e = d.Ents[i];
        if (e.Kind != ekText || !IsIsolineLabel(e)) continue;
        const TEnt& l = d.Ents[i - 1];
        EXPECT_NEAR(e.Pts[0].X, (l.Pts[0].X + l.Pts[1].X) / 2, 1e-9);
        EXPECT_NEAR(e.Pts[0].Y, (l.Pts[0].Y + l.Pts[1].Y) / 2, 1e-9);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

TEST(DrawingLayout, EffectiveAreaTextStaysOnTheBase) {
    // The resultant at 0,6 m keeps the text over the area's centre; nearer the edges it moves in.
    struct TCase {
        double Mx, My;
    };
    const TVornakInput in = ExampleInput();
    for (const TCase c : {TCase{0, 600}, TCase{0, 1100}, TCase{0, -1150}, TCase{950, 0}, TCase{-950, 1100}}) {
        SCOPED_TRACE(std::to_string(c.Mx) + " " + std::to_string(c.My));
        TCalcResult r;
        r.PressUls = SolvePressure(2.4, 2.0, 1000, c.Mx, c.My);
        r.PressUls.Mode = pmUniform;  // as after a failed iteration
        r.LcPressUls = 1;
        ASSERT_TRUE(r.PressUls.Valid);
        TDrawing d;
        BuildPressureDrawing(in, r, d);
        const std::vector<TExtents> q =
            TextBoxes(d, [](const TEnt& e) { return StartsWith(e.Text, "q = "); });
        ASSERT_EQ(q.size(), 1u);
        EXPECT_GE(q[0].MinX, -1200 + 20);
        EXPECT_LE(q[0].MaxX, 1200 - 20);
        EXPECT_GE(q[0].MinY, -1000 + 20);
        EXPECT_LE(q[0].MaxY, 1000 - 20);
        if (c.My == 600) {
            EXPECT_NEAR((q[0].MinX + q[0].MaxX) / 2, 600, 1e-9);
        }
    }
}

}  // namespace
}  // namespace vornak

// The reinforcement drawing sheet: layout of the example, the bar schedule and the bill of
// materials, tables without empty texts, plan bars, bending shapes, frame and title block.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing/drawing_query.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/reinforcement_sheet.h"
#include "drawing/text_metrics.h"

namespace vornak {
namespace {

// Marks as the calculation gives them: the lower layer mark 1.
TCalcResult Bars(int dia_y = 10) {
    TCalcResult r;
    r.BarX = {'x', 1, 12, 200, 11, 0, 0, 0, 2000, 150, 2300, true, 0, true};
    r.BarY = {'y', 2, dia_y, 250, 9, 0, 0, 0, 1900, 120, 2140, false, 0, true};
    r.Vt = 2.88;
    r.VBlinding = 0.572;
    r.AFormwork = 5.28;
    r.MassRebar = 41.3;
    return r;
}

TDrawing Sheet(const TVornakInput& in, const TCalcResult& r) {
    TDrawing d;
    BuildReinforcementSheet(in, r, d);
    return d;
}

using testing::FindText;
using testing::Select;

// Texts whose baseline lies on y (a table row), left to right in drawing order.
std::vector<std::string> RowTexts(const TDrawing& d, double y) {
    std::vector<std::string> out;
    for (const TEnt* e :
         Select(d, [&](const TEnt& e) { return e.Kind == ekText && std::fabs(e.Pts[0].Y - y) < 1e-6; }))
        out.push_back(e->Text);
    return out;
}

using Strings = std::vector<std::string>;

TEST(ReinforcementSheet, ExampleLayout) {
    const TVornakInput in = ExampleInput();
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    ASSERT_TRUE(r.ErrorText.empty());
    const TDrawing d = Sheet(in, r);
    EXPECT_EQ(d.Scale, 20);

    // Tables from (Xt, Yt) = (12 paper mm right of the plan's label of BarY, 1000 + 10 x 20).
    const TEnt* label = FindText(d, std::to_string(r.BarY.NumBars) + "\\fi" + std::to_string(r.BarY.Dia) +
                                        "/" + FormatCm(r.BarY.Spacing) + "  l=" + FormatCm(r.BarY.Length));
    ASSERT_NE(label, nullptr);
    const double xt = TextBounds(*label).MaxX + 12 * 20;
    EXPECT_LT(xt, 1200 + 70 * 20);
    const TEnt* schedule = FindText(d, "ISKAZ ARMATURE");
    ASSERT_NE(schedule, nullptr);
    EXPECT_NEAR(schedule->Pts[0].X, xt, 1e-6);
    EXPECT_DOUBLE_EQ(schedule->Pts[0].Y, 1240);
    EXPECT_DOUBLE_EQ(schedule->Height, 70);
    const auto top_rule = Select(d, [&](const TEnt& e) {
        return e.Kind == ekLine && e.Layer == lyOkvir && std::abs(e.Pts[0].X - xt) < 1e-6 &&
               e.Pts[0].Y == 1200 && e.Pts[1].Y == 1200;
    });
    ASSERT_EQ(top_rule.size(), 1u);
    EXPECT_NEAR(top_rule[0]->Pts[1].X, xt + 118 * 20, 1e-6);

    // Section B-B centred on Xb = 1200 + 1000 + 60 x 20 = 3400, A-A on 0, both bases on Ysec = -3460.
    const TEnt* b = FindText(d, "PRESJEK B-B  M 1:20");
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->Pts[0].X, 3400);
    EXPECT_DOUBLE_EQ(b->Pts[0].Y, -4040);
    const auto outlines =
        Select(d, [](const TEnt& e) { return e.Kind == ekPolyline && e.Layer == lyKontura; });
    ASSERT_EQ(outlines.size(), 3u);  // plan base and the two sections
    EXPECT_DOUBLE_EQ(outlines[2]->Pts[0].X, 3400 - 1000);
    EXPECT_DOUBLE_EQ(outlines[2]->Pts[0].Y, -3460);
    ASSERT_NE(FindText(d, "PRESJEK A-A  M 1:20"), nullptr);
    ASSERT_NE(FindText(d, "TLOCRT ARMATURE  M 1:20"), nullptr);

    // The blinding hatch, as in the geometry drawing: 17 strokes under A-A, 14 under B-B.
    const auto hatch = Select(d, [](const TEnt& e) { return e.Kind == ekLine && e.Layer == lyPodloga; });
    const auto in_a =
        std::count_if(hatch.begin(), hatch.end(), [](const TEnt* e) { return e->Pts[0].X < 2000; });
    EXPECT_EQ(in_a, 17);
    EXPECT_EQ(static_cast<long>(hatch.size()) - in_a, 14);

    // Both sections carry bars: one U each, the other layer as dots.
    const auto us = Select(d, [](const TEnt& e) {
        return e.Kind == ekPolyline && e.Layer == lyArmatura && e.Pts[1].Y > -3460 && e.Pts[1].Y < -3000;
    });
    EXPECT_EQ(us.size(), 2u);
    const auto dots = Select(d, [](const TEnt& e) { return e.Kind == ekCircle && e.Layer == lyArmatura; });
    EXPECT_EQ(static_cast<int>(dots.size()), r.BarX.NumBars + r.BarY.NumBars);

    // Bending shapes on Ybars = Ysec - 100 - 52 x 20 - aMax.
    const double a_max = std::max(r.BarX.ShapeA, r.BarY.ShapeA);
    const double ybars = -3460 - 100 - 1040 - a_max;
    const TEnt* bend = FindText(d, "ARMATURA - SAVIJANJE");
    ASSERT_NE(bend, nullptr);
    EXPECT_DOUBLE_EQ(bend->Pts[0].X, -1200);
    EXPECT_DOUBLE_EQ(bend->Pts[0].Y, ybars + a_max + 320);
    const auto shapes = Select(d, [&](const TEnt& e) {
        return e.Kind == ekPolyline && e.Layer == lyArmatura && e.Pts.size() == 4 && e.Pts[1].Y == ybars;
    });
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_DOUBLE_EQ(shapes[0]->Pts[1].X, -r.BarX.ShapeB / 2);
    EXPECT_DOUBLE_EQ(shapes[1]->Pts[1].X, 3400 - r.BarY.ShapeB / 2);
}

TEST(ReinforcementSheet, ScheduleRowsAndBillOfMaterials) {
    const TVornakInput in = ExampleInput();
    const TDrawing d = Sheet(in, Bars(12));
    const double S = 20, row = 6 * S, yt = 1200;
    const double base = -row + 1.8 * S;  // baseline of the first row below its top
    // The tables 12 paper mm right of the plan's labels, at most 70 right of the base's edge.
    const TEnt* schedule = FindText(d, "ISKAZ ARMATURE");
    ASSERT_NE(schedule, nullptr);
    const double xt = schedule->Pts[0].X;
    EXPECT_LE(xt, 1200 + 70 * S);
    EXPECT_GT(xt, 1200 + 12 * S);

    EXPECT_EQ(RowTexts(d, yt + base), (Strings{"Poz.", "\\fi", "l [m]", "kom", "uk. l [m]", "kg/m", "kg"}));
    // 11 x 2,30 m x 0,888 kg/m = 22,47 kg; 9 x 2,14 m x 0,888 kg/m = 17,10 kg; together 39,57 kg.
    EXPECT_EQ(RowTexts(d, yt - row + base), (Strings{"1", "12", "2,30", "11", "25,30", "0,888", "22,5"}));
    EXPECT_EQ(RowTexts(d, yt - 2 * row + base), (Strings{"2", "12", "2,14", "9", "19,26", "0,888", "17,1"}));
    // Both marks of 12 mm: one diameter row with both masses, empty cells without texts.
    EXPECT_EQ(RowTexts(d, yt - 3 * row + base), (Strings{"\\fi12", "39,6"}));
    EXPECT_EQ(RowTexts(d, yt - 4 * row + base), (Strings{"UKUPNO B500B", "39,6"}));

    // Cell positions: column 0 left at X + 1 paper mm, the others right at their right edge - 1 mm.
    const TEnt* mark = FindText(d, "25,30");
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->Pts[0].X, xt + (26 + 10 + 16 + 12 + 20 - 1) * S);
    EXPECT_EQ(mark->HAlign, THAlign::Right);
    const TEnt* total = FindText(d, "UKUPNO B500B");
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->Pts[0].X, xt + S);
    EXPECT_EQ(total->HAlign, THAlign::Left);

    // Five schedule rows: the bill starts (5 + 3) x 6 = 48 paper mm below the schedule's top.
    const double ym = yt - 48 * S;
    const TEnt* bill = FindText(d, "ISKAZ MATERIJALA");
    ASSERT_NE(bill, nullptr);
    EXPECT_DOUBLE_EQ(bill->Pts[0].X, xt);
    EXPECT_DOUBLE_EQ(bill->Pts[0].Y, ym + 2 * S);
    EXPECT_EQ(RowTexts(d, ym + base), (Strings{"Stavka", "Jed.", "Količina"}));
    EXPECT_EQ(RowTexts(d, ym - row + base), (Strings{"Beton C25/30", "m\\^3", "2,88"}));
    EXPECT_EQ(RowTexts(d, ym - 2 * row + base), (Strings{"Podložni beton C12/15", "m\\^3", "0,57"}));
    EXPECT_EQ(RowTexts(d, ym - 3 * row + base), (Strings{"Oplata", "m\\^2", "5,28"}));
    EXPECT_EQ(RowTexts(d, ym - 4 * row + base), (Strings{"Armatura B500B", "kg", "41,3"}));
    // The bill is 114 paper mm wide.
    const auto bill_rules = Select(d, [&](const TEnt& e) {
        return e.Kind == ekLine && e.Layer == lyOkvir && e.Pts[0].Y == ym && e.Pts[1].Y == ym;
    });
    ASSERT_EQ(bill_rules.size(), 1u);
    EXPECT_DOUBLE_EQ(bill_rules[0]->Pts[1].X, xt + 114 * S);

    // The notes over the title block, at its left edge: the heading 26 paper mm above the block's
    // top, a line every 5.
    const auto rects = Select(d, [](const TEnt& e) { return e.Kind == ekPolyline && e.Layer == lyOkvir; });
    ASSERT_EQ(rects.size(), 2u);  // the frame, the title block
    const TEnt& block = *rects[1];
    const double yn = block.Pts[0].Y + 75 * S + 26 * S;
    const TEnt* notes = FindText(d, "NAPOMENE:");
    ASSERT_NE(notes, nullptr);
    EXPECT_DOUBLE_EQ(notes->Pts[0].X, block.Pts[0].X);
    EXPECT_DOUBLE_EQ(notes->Pts[0].Y, yn);
    EXPECT_NE(FindText(d, "- beton C25/30, armatura B500B, zaštitni sloj c_nom = 50 mm"), nullptr);
    const TEnt* last = FindText(d, "- prije betoniranja postaviti ankere / spojnu armaturu stupa");
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(last->Pts[0].Y, yn - 20 * S);
}

TEST(ReinforcementSheet, DifferentDiametersGiveOneRowEachInAscendingOrder) {
    // Mark 1 is 12 mm, mark 2 is 10 mm: the 10 mm row comes first.
    const TDrawing d = Sheet(ExampleInput(), Bars(10));
    const double S = 20, row = 6 * S, yt = 1200, base = -row + 1.8 * S;
    EXPECT_EQ(RowTexts(d, yt - 3 * row + base), (Strings{"\\fi10", "11,9"}));
    EXPECT_EQ(RowTexts(d, yt - 4 * row + base), (Strings{"\\fi12", "22,5"}));
    EXPECT_EQ(RowTexts(d, yt - 5 * row + base), (Strings{"UKUPNO B500B", "34,3"}));
    // Six rows: the bill starts 54 paper mm below.
    const TEnt* bill = FindText(d, "ISKAZ MATERIJALA");
    ASSERT_NE(bill, nullptr);
    EXPECT_DOUBLE_EQ(bill->Pts[0].Y, yt - 54 * S + 2 * S);
}

TEST(ReinforcementSheet, TablesWriteNoTextForAnEmptyCell) {
    for (const TCalcResult& r : {Bars(10), Bars(12), TCalcResult{}}) {
        const TDrawing d = Sheet(ExampleInput(), r);
        for (int i = 0; i < d.EntCount; ++i)
            if (d.Ents[i].Kind == ekText) {
                EXPECT_FALSE(d.Ents[i].Text.empty()) << "entity " << i;
            }
    }
    // Columns beyond the cells of a short row stay empty; cells beyond the columns are dropped.
    TDrawing d;
    const double widths[] = {20, 10, 10};
    DrawTable(d, widths, 0, 0, {"a||c", "x", "1|2|3|4"}, "T");
    Strings texts;
    for (int i = 0; i < d.EntCount; ++i)
        if (d.Ents[i].Kind == ekText) texts.push_back(d.Ents[i].Text);
    EXPECT_EQ(texts, (Strings{"T", "a", "c", "x", "1", "2", "3"}));
    // Rules: the top, one under each of the three rows, and four verticals.
    EXPECT_EQ(d.EntCount - static_cast<int>(texts.size()), 1 + 3 + 4);
    const TEnt& last = d.Ents[d.EntCount - 1];
    EXPECT_DOUBLE_EQ(last.Pts[0].X, 40 * 20);
    EXPECT_DOUBLE_EQ(last.Pts[1].Y, -3 * 6 * 20);
}

TEST(ReinforcementSheet, PlanBarsWithLeadersAndLabels) {
    TDrawing d;
    DrawPlanRebar(ExampleInput(), Bars(10), d, 0, 0);
    const auto bars = Select(d, [](const TEnt& e) { return e.Layer == lyArmatura; });
    ASSERT_EQ(bars.size(), 11u + 9u);
    // BarX: 11 lines spaced 200 about the centre, ending at the cover: 1200 - 50 - 6.
    EXPECT_DOUBLE_EQ(bars[0]->Pts[0].X, -1144);
    EXPECT_DOUBLE_EQ(bars[0]->Pts[0].Y, -1000);
    EXPECT_DOUBLE_EQ(bars[10]->Pts[1].Y, 1000);
    // BarY: 9 lines spaced 250, ending at 1000 - 50 - 5.
    EXPECT_DOUBLE_EQ(bars[11]->Pts[0].X, -1000);
    EXPECT_DOUBLE_EQ(bars[11]->Pts[0].Y, -945);

    const TEnt* lx = FindText(d, "11\\fi12/20  l=230");
    ASSERT_NE(lx, nullptr);
    EXPECT_DOUBLE_EQ(lx->Pts[0].X, 660 + 70);
    EXPECT_DOUBLE_EQ(lx->Pts[0].Y, 1000 + 150);
    const TEnt* ly = FindText(d, "9\\fi10/25  l=214");
    ASSERT_NE(ly, nullptr);
    EXPECT_DOUBLE_EQ(ly->Pts[0].X, 1200 + 240);
    EXPECT_DOUBLE_EQ(ly->Pts[0].Y, -550 - 24);

    // A dot where each leader crosses a bar, and the mark circles.
    const auto dots = Select(d, [](const TEnt& e) { return e.Kind == ekCircle && e.Filled; });
    EXPECT_EQ(dots.size(), 11u + 9u);
    EXPECT_DOUBLE_EQ(dots[0]->Radius, 10);
    const auto marks = Select(d, [](const TEnt& e) { return e.Kind == ekCircle && !e.Filled; });
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_DOUBLE_EQ(marks[0]->Pts[0].X, 660);
    EXPECT_DOUBLE_EQ(marks[0]->Pts[0].Y, 1170);
    EXPECT_DOUBLE_EQ(marks[1]->Pts[0].X, 1370);
    EXPECT_DOUBLE_EQ(marks[1]->Pts[0].Y, -550);
}

TEST(ReinforcementSheet, BarShapeWithItsDimensions) {
    TDrawing d;
    DrawBarShape(d, Bars().BarX, 100, 200);
    ASSERT_EQ(d.EntCount, 5);
    EXPECT_EQ(d.Ents[0].Text, "poz 1:  11 kom  \\fi12  l = 230 cm");
    EXPECT_DOUBLE_EQ(d.Ents[0].Pts[0].Y, 200 + 150 + 120);
    const TEnt& u = d.Ents[1];
    ASSERT_EQ(u.Pts.size(), 4u);
    EXPECT_FALSE(u.Closed);
    EXPECT_DOUBLE_EQ(u.Pts[0].Y, 350);
    EXPECT_DOUBLE_EQ(u.Pts[2].X, 2100);
    EXPECT_EQ(d.Ents[2].Text, "200");
    EXPECT_DOUBLE_EQ(d.Ents[2].Pts[0].X, 1100);
    EXPECT_DOUBLE_EQ(d.Ents[2].Pts[0].Y, 220);
    // The leg lengths inside the legs, read upwards.
    for (int i : {3, 4}) {
        EXPECT_EQ(d.Ents[i].Text, "15");
        EXPECT_DOUBLE_EQ(d.Ents[i].Angle, 90);
        EXPECT_DOUBLE_EQ(d.Ents[i].Pts[0].Y, 275);
    }
    EXPECT_DOUBLE_EQ(d.Ents[3].Pts[0].X, 120);
    EXPECT_EQ(d.Ents[3].VAlign, TVAlign::Top);
    EXPECT_DOUBLE_EQ(d.Ents[4].Pts[0].X, 2080);
    EXPECT_EQ(d.Ents[4].VAlign, TVAlign::Baseline);
}

TEST(ReinforcementSheet, FrameAndTitleBlockHoldEverything) {
    TVornakInput in = ExampleInput();
    in.Projektant = "Ana Horvat";
    in.B = 3.0;  // scale 1:25
    const TDrawing d = Sheet(in, Bars(10));
    EXPECT_EQ(d.Scale, 25);
    EXPECT_NE(FindText(d, "TLOCRT ARMATURE  M 1:25"), nullptr);
    EXPECT_NE(FindText(d, "PRESJEK A-A  M 1:25"), nullptr);
    EXPECT_NE(FindText(d, "1:25"), nullptr);
    EXPECT_NE(FindText(d, "Ana Horvat"), nullptr);
    EXPECT_NE(FindText(d, "Nacrt armature temelja " + in.Pozicija), nullptr);

    // The frame is the first OKVIR rectangle after the tables; the title block follows it.
    const auto rects = Select(d, [](const TEnt& e) { return e.Kind == ekPolyline && e.Layer == lyOkvir; });
    ASSERT_EQ(rects.size(), 2u);
    const TEnt& frame = *rects[0];
    const double minX = frame.Pts[0].X, minY = frame.Pts[0].Y, maxX = frame.Pts[2].X, maxY = frame.Pts[2].Y;
    const TEnt& block = *rects[1];
    EXPECT_DOUBLE_EQ(block.Pts[0].X, maxX - 130 * 25);
    EXPECT_DOUBLE_EQ(block.Pts[0].Y, minY);
    EXPECT_DOUBLE_EQ(block.Pts[2].X, maxX);
    EXPECT_DOUBLE_EQ(block.Pts[2].Y, minY + 75 * 25);

    // Every other entity lies inside the frame, its texts with their estimated width.
    TDrawing rest;
    rest.Scale = d.Scale;
    for (int i = 0; i < d.EntCount; ++i) {
        if (&d.Ents[i] == &frame) continue;
        rest.Ents.push_back(d.Ents[i]);
        ++rest.EntCount;
    }
    const TExtents e = rest.GetExtents();
    EXPECT_GE(e.MinX, minX);
    EXPECT_GE(e.MinY, minY);
    EXPECT_LE(e.MaxX, maxX);
    EXPECT_LE(e.MaxY, maxY);
}

TEST(ReinforcementSheet, WithoutBarsStillDrawsTheSheet) {
    // An all-zero result: leaders, marks and labels, degenerate shapes, zero rows, no section bars.
    const TDrawing d = Sheet(ExampleInput(), TCalcResult{});
    EXPECT_NE(FindText(d, "0\\fi0/0  l=0"), nullptr);
    EXPECT_NE(FindText(d, "UKUPNO B500B"), nullptr);
    EXPECT_TRUE(Select(d, [](const TEnt& e) { return e.Kind == ekCircle && e.Layer == lyArmatura; }).empty());
    for (int i = 0; i < d.EntCount; ++i)
        for (const TPt& p : d.Ents[i].Pts)
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << "entity " << i;
}

TEST(DrawingByKey, EachKeyBuildsItsDrawing) {
    const TVornakInput in = ExampleInput();
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    TDrawing g, p, s;
    BuildGeometryDrawing(in, g);
    BuildPressureDrawing(in, r, p);
    BuildReinforcementSheet(in, r, s);
    const struct {
        TDrawingKey Key;
        const char* Text;
        const TDrawing* Expected;
    } cases[] = {{TDrawingKey::Geometry, "GEOMETRIJA", &g},
                 {TDrawingKey::Pressure, "NAPREZANJA", &p},
                 {TDrawingKey::Sheet, "NACRT", &s}};
    TDrawing d;  // reused: every build starts afresh
    for (const auto& c : cases) {
        BuildDrawingByKey(c.Key, in, r, d);
        EXPECT_EQ(DumpDrawing(d), DumpDrawing(*c.Expected)) << c.Text;
        BuildDrawingByKey(c.Text, in, r, d);
        EXPECT_EQ(DumpDrawing(d), DumpDrawing(*c.Expected)) << c.Text;
        EXPECT_EQ(DrawingKeyText(c.Key), c.Text);
    }
    // A text that names no drawing is an error, not the sheet.
    for (const char* unknown : {"SKICA", "nacrt", ""})
        EXPECT_THROW(BuildDrawingByKey(unknown, in, r, d), std::invalid_argument) << unknown;
}

}  // namespace
}  // namespace vornak

// The plan drawing: every footing's outline where the plan puts it, the grid from the footings'
// positions with its labels, the verdicts on the sheet, and the sheet's scale and paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/layer.h"
#include "drawing/reinforcement_sheet.h"
#include "plan/plan_drawing.h"

namespace vornak {
namespace {

TPlanFooting At(std::string mark, double x, double y, double rotation) {
    TPlanFooting f;
    f.Mark = std::move(mark);
    f.X = x;
    f.Y = y;
    f.Rotation = rotation;
    f.Bc = f.Lc = 0.4;
    f.Forces = {{800, 0, 0}};
    return f;
}

// Three footings, one turned by 30 degrees; T1 and T2 of type A (2.0 x 1.6), T3 on its own design
// (1.8 x 1.8) as type B, or not designed at all.
struct TFixture {
    TPlan Plan;
    TPlanDesign Design;
    TPlanGrouping Grouping;
};

TFixture ThreeFootings(bool t3_designed) {
    TFixture s;
    s.Plan = EmptyPlan();
    s.Plan.Shared.Djelovanja = {PermanentAction("Stalno", 0, 0, 0)};
    s.Plan.Shared.Projekt = "Stambena zgrada";
    for (const TPlanFooting& f : {At("T1", 0, 0, 0), At("T2", 6, 0, 30), At("T3", 6.05, 5.5, 0)})
        EXPECT_EQ(AddFooting(s.Plan, f), "");
    s.Design.Footings.resize(3);
    s.Design.Footings[0].Designed = s.Design.Footings[1].Designed = true;
    s.Design.Footings[2].Designed = t3_designed;
    s.Design.Footings[2].Design.B = s.Design.Footings[2].Design.L = 1.8;
    TPlanType a;
    a.Name = "A";
    a.B = 2.0;
    a.L = 1.6;
    a.H = 0.5;
    a.Members = {0, 1};
    a.Ratios = {0.8, 0.9};
    a.Checks = {"", ""};
    a.Passes = {true, true};
    s.Grouping.Types.push_back(a);
    s.Grouping.TypeOf = {0, 0, -1};
    if (t3_designed) {
        TPlanType b = a;
        b.Name = "B";
        b.B = b.L = 1.8;
        b.Members = {2};
        b.Ratios = {0.7};
        b.Checks = {""};
        b.Passes = {true};
        s.Grouping.Types.push_back(b);
        s.Grouping.TypeOf[2] = 1;
    }
    return s;
}

std::vector<const TEnt*> OnLayer(const TDrawing& d, std::int32_t layer, TEntKind kind) {
    std::vector<const TEnt*> out;
    for (const TEnt& e : d.Entities())
        if (e.Layer == layer && e.Kind == kind) out.push_back(&e);
    return out;
}

int TextCount(const TDrawing& d, const std::string& text) {
    return static_cast<int>(std::count_if(d.Entities().begin(), d.Entities().end(),
                                          [&](const TEnt& e) { return e.Kind == ekText && e.Text == text; }));
}

TEST(PlanDrawing, EveryFootingAtItsPositionAndRotation) {
    const TFixture s = ThreeFootings(true);
    TDrawing d;
    BuildPlanDrawing(s.Plan, s.Design, s.Grouping, d);

    const std::vector<const TEnt*> outlines = OnLayer(d, lyKontura, ekPolyline);
    ASSERT_EQ(outlines.size(), 3u) << "one outline per footing, nothing else on the outline layer";
    const std::vector<std::pair<double, double>> sizes = {{2.0, 1.6}, {2.0, 1.6}, {1.8, 1.8}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto want = FootingOutline(s.Plan.Footings[i], sizes[i].first, sizes[i].second);
        ASSERT_EQ(outlines[i]->Pts.size(), 4u);
        EXPECT_TRUE(outlines[i]->Closed);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(outlines[i]->Pts[k].X, want[k].first * 1000, 1e-6) << s.Plan.Footings[i].Mark;
            EXPECT_NEAR(outlines[i]->Pts[k].Y, want[k].second * 1000, 1e-6) << s.Plan.Footings[i].Mark;
        }
    }
    // The turned footing's edge runs at 30 degrees.
    const TPt p0 = outlines[1]->Pts[0], p1 = outlines[1]->Pts[1];
    EXPECT_NEAR(std::atan2(p1.Y - p0.Y, p1.X - p0.X) * 180 / std::numbers::pi, 30, 1e-9);
    EXPECT_EQ(OnLayer(d, lyStup, ekPolyline).size(), 3u) << "every column";

    EXPECT_EQ(TextCount(d, "T1 / A"), 1);
    EXPECT_EQ(TextCount(d, "T2 / A  30\\deg"), 1);
    EXPECT_EQ(TextCount(d, "T3 / B"), 1);
    // Nothing fails: no stamp anywhere.
    EXPECT_TRUE(OnLayer(d, lyPecat, ekText).empty());
}

TEST(PlanDrawing, GridFromTheFootingsPositionsWithBubblesAndSpacings) {
    const TFixture s = ThreeFootings(true);
    // 6.05 lies within the tolerance of 6: one axis, at the lower of two equally common positions.
    const TPlanAxes axes = PlanAxes(s.Plan);
    ASSERT_EQ(axes.X.size(), 2u);
    EXPECT_DOUBLE_EQ(axes.X[0], 0);
    EXPECT_DOUBLE_EQ(axes.X[1], 6);
    EXPECT_EQ(axes.Y, (std::vector<double>{0, 5.5}));

    TDrawing d;
    BuildPlanDrawing(s.Plan, s.Design, s.Grouping, d);
    EXPECT_EQ(OnLayer(d, lyOsi, ekLine).size(), 4u);
    // A bubble at both ends of every grid line.
    EXPECT_EQ(OnLayer(d, lyTekst, ekCircle).size(), 8u);
    for (const char* label : {"1", "2", "A", "B"}) {
        const auto in_bubble = [&](const TEnt& e) {
            return e.Kind == ekText && e.Text == label && e.VAlign == TVAlign::Middle;
        };
        EXPECT_EQ(std::count_if(d.Entities().begin(), d.Entities().end(), in_bubble), 2) << label;
    }
    // The spacings in cm; T3, 5 cm off axis 2, dimensioned to it: 90 - 5 and 90 + 5 cm.
    EXPECT_GE(TextCount(d, "600"), 1);
    EXPECT_GE(TextCount(d, "550"), 1);
    EXPECT_EQ(TextCount(d, "85"), 1);
    EXPECT_EQ(TextCount(d, "95"), 1);
    EXPECT_EQ(TextCount(d, "TLOCRT TEMELJA  M 1:100"), 1);
    // A small plan: 1:100 on A3 landscape, the frame filling the paper within the print margins.
    EXPECT_EQ(d.Scale, 100);
    const std::vector<const TEnt*> frame = OnLayer(d, lyOkvir, ekPolyline);
    ASSERT_FALSE(frame.empty());
    EXPECT_NEAR(frame[0]->Pts[1].X - frame[0]->Pts[0].X, (420 - 43) * 100, 1e-6);
    EXPECT_NEAR(frame[0]->Pts[2].Y - frame[0]->Pts[1].Y, (297 - 43) * 100, 1e-6);

    TDrawing a1;
    BuildPlanDrawing(s.Plan, s.Design, s.Grouping, a1, {TPlanPaper::A1, 0});
    EXPECT_EQ(a1.Scale, 50) << "a paper given: the largest scale it holds";
}

TEST(PlanDrawing, AFootingNotDesignedIsMarked) {
    const TFixture s = ThreeFootings(false);
    EXPECT_TRUE(FootingFails(s.Design, s.Grouping, 2));
    EXPECT_FALSE(FootingFails(s.Design, s.Grouping, 0));
    TDrawing d;
    BuildPlanDrawing(s.Plan, s.Design, s.Grouping, d);
    // Only its column; its mark without a type, the verdict beside it and the stamp across the sheet.
    EXPECT_EQ(OnLayer(d, lyKontura, ekPolyline).size(), 2u);
    EXPECT_EQ(TextCount(d, "T3"), 1);
    const std::vector<const TEnt*> stamp = OnLayer(d, lyPecat, ekText);
    ASSERT_EQ(stamp.size(), 2u);
    EXPECT_EQ(stamp[0]->Text, "NE ZADOVOLJAVA");
    EXPECT_NEAR(stamp[0]->Pts[0].X, 6050 + 1 * d.Scale, 1e-6) << "beside T3";
    EXPECT_EQ(stamp[1]->Text, kFailStamp);

    // A member that fails with its type is marked the same way.
    TFixture f = ThreeFootings(true);
    f.Grouping.Types[0].Passes[1] = false;
    EXPECT_TRUE(FootingFails(f.Design, f.Grouping, 1));
    TDrawing d2;
    BuildPlanDrawing(f.Plan, f.Design, f.Grouping, d2);
    EXPECT_EQ(TextCount(d2, "NE ZADOVOLJAVA"), 1);
}

TEST(PlanDrawing, AxisLetters) {
    const std::pair<std::size_t, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                         {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [i, want] : cases)
        EXPECT_EQ(AxisLetter(i), want) << i;
}

}  // namespace
}  // namespace vornak

// The geometry drawing of the example and of the stepped and pyramidal shapes, and the shared
// section with its bars.
#include <gtest/gtest.h>

#include "drawing/drawing_query.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "drawing/drawing_dump.h"
#include "drawing/geometry_drawing.h"

namespace vornak {
namespace {

TVornakInput Example(int tip = 0) {
    TVornakInput in;
    SetExampleData(in);
    in.Tip = static_cast<std::uint8_t>(tip);
    return in;
}

TDrawing Build(const TVornakInput& in) {
    TDrawing d;
    BuildGeometryDrawing(in, d);
    return d;
}

using testing::FindText;
using testing::Select;

// Texts of the dimensions along x (angle 0) or y (angle 90) whose position satisfies `where`;
// dimension texts are centred, level texts left-aligned.
std::vector<std::string> DimTexts(const TDrawing& d, double angle,
                                  const std::function<bool(const TPt&)>& where) {
    std::vector<std::string> out;
    for (const TEnt* e : Select(d, [&](const TEnt& e) {
             return e.Kind == ekText && e.Layer == lyKote && e.HAlign == THAlign::Centre &&
                    e.Angle == angle && where(e.Pts[0]);
         }))
        out.push_back(e->Text);
    return out;
}

using Texts = std::vector<std::string>;

bool InPlan(const TPt& p) {
    return p.Y > -2000;
}
bool InSectionA(const TPt& p) {
    return p.Y < -2000 && p.X < 1700;
}
bool InSectionB(const TPt& p) {
    return p.Y < -2000 && p.X > 1700;
}

TEST(GeometryDrawing, ExampleLayout) {
    const TDrawing d = Build(Example());
    EXPECT_EQ(d.Scale, 20);
    EXPECT_EQ(d.EntCount, 192);
    const TExtents ext = d.GetExtents();
    EXPECT_DOUBLE_EQ(ext.MinX, -1800);
    EXPECT_DOUBLE_EQ(ext.MinY, -4040);
    EXPECT_DOUBLE_EQ(ext.MaxX, 5080);
    EXPECT_DOUBLE_EQ(ext.MaxY, 1640);

    EXPECT_EQ(DimTexts(d, 0, InPlan), (Texts{"240", "100", "40", "100"}));
    EXPECT_EQ(DimTexts(d, 90, InPlan), (Texts{"200", "80", "40", "80"}));

    const TEnt* title = FindText(d, "TLOCRT");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->Pts[0].Y, 1560);
    EXPECT_DOUBLE_EQ(title->Height, 80);

    // Ysec = -1000 - 960 - 600 - 900 = -3460; Xb = 1200 + 1000 + 1200 = 3400.
    const TEnt* a = FindText(d, "PRESJEK A-A");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->Pts[0].X, 0);
    EXPECT_DOUBLE_EQ(a->Pts[0].Y, -4040);
    EXPECT_EQ(a->HAlign, THAlign::Centre);
    const TEnt* b = FindText(d, "PRESJEK B-B");
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->Pts[0].X, 3400);
    EXPECT_DOUBLE_EQ(b->Pts[0].Y, -4040);

    // Footing outlines: the base of section A-A on y = Ysec, of B-B centred on Xb.
    const auto outlines =
        Select(d, [](const TEnt& e) { return e.Kind == ekPolyline && e.Layer == lyKontura; });
    ASSERT_EQ(outlines.size(), 3u);  // plan base and the two sections
    EXPECT_DOUBLE_EQ(outlines[1]->Pts[0].X, -1200);
    EXPECT_DOUBLE_EQ(outlines[1]->Pts[0].Y, -3460);
    EXPECT_DOUBLE_EQ(outlines[1]->Pts[2].Y, -2860);
    EXPECT_DOUBLE_EQ(outlines[2]->Pts[0].X, 2400);
    EXPECT_DOUBLE_EQ(outlines[2]->Pts[1].X, 4400);

    // Levels: ground at Ysec + 1200, base at Ysec, beside each section.
    const auto base_levels = Select(d, [](const TEnt& e) { return e.Kind == ekText && e.Text == "-1,20"; });
    ASSERT_EQ(base_levels.size(), 2u);
    EXPECT_DOUBLE_EQ(base_levels[0]->Pts[0].X, 1450 + 40);
    EXPECT_DOUBLE_EQ(base_levels[0]->Pts[0].Y, -3460 + 52);
    const TEnt* ground = FindText(d, "\u00B10,00 (teren)");
    ASSERT_NE(ground, nullptr);
    EXPECT_DOUBLE_EQ(ground->Pts[0].Y, -2260 + 52);

    // Blinding hatch: floor(2600 / 150) = 17 strokes in A-A, floor(2200 / 150) = 14 in B-B.
    const auto hatch = Select(d, [](const TEnt& e) { return e.Kind == ekLine && e.Layer == lyPodloga; });
    const auto in_a =
        std::count_if(hatch.begin(), hatch.end(), [](const TEnt* e) { return e->Pts[0].X < 1700; });
    EXPECT_EQ(in_a, 17);
    EXPECT_EQ(static_cast<long>(hatch.size()) - in_a, 14);
    EXPECT_DOUBLE_EQ(hatch[0]->Pts[0].X, -1300);
    EXPECT_DOUBLE_EQ(hatch[16]->Pts[1].X, -1300 + 16 * 150 + 100);

    // Section dimensions: the prism has its height and the blinding only.
    EXPECT_EQ(DimTexts(d, 0, InSectionA), (Texts{"240", "40"}));
    EXPECT_EQ(DimTexts(d, 90, InSectionA), (Texts{"60", "10"}));
    EXPECT_EQ(DimTexts(d, 0, InSectionB), (Texts{"200", "40"}));

    // The column load on top of the stub (Yn = Ysec + 600 + 700 = -2160).
    const TEnt* n = FindText(d, "N_Ed");
    ASSERT_NE(n, nullptr);
    EXPECT_DOUBLE_EQ(n->Pts[0].X, 30);
    EXPECT_DOUBLE_EQ(n->Pts[0].Y, -2160 + 400);
    EXPECT_EQ(n->Layer, lyNaprezanja);

    // No bars, no bar marks in the geometry drawing.
    EXPECT_TRUE(Select(d, [](const TEnt& e) { return e.Layer == lyArmatura; }).empty());
    EXPECT_TRUE(Select(d, [](const TEnt& e) { return e.Kind == ekCircle; }).empty());
}

TEST(GeometryDrawing, DumpHasTheAgreedForm) {
    const std::string dump = DumpDrawing(Build(Example()));
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              "DRAWING scale=20.0000 count=192 extents=(-1800.0000,-4040.0000,5080.0000,1640.0000)");
    EXPECT_NE(dump.find("\nTEXT\tKOTE\tpts=(0.0000,-1304.0000)\tclosed=0\tfilled=0\tr=0.0000\ttext=\"240\"\t"
                        "h=50.0000\tang=0.0000\tha=1\tva=0\n"),
              std::string::npos);
    EXPECT_NE(dump.find("\nPOLYLINE\tISPUNA\tpts=(-200.0000,-200.0000);(200.0000,-200.0000);"
                        "(200.0000,200.0000);(-200.0000,200.0000)\tclosed=1\tfilled=1\t"),
              std::string::npos);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 193);
}

TEST(GeometryDrawing, SteppedFooting) {
    const TDrawing d = Build(Example(1));
    // The upper step 1.2 x 1.0 m in plan, and the chains break at it, not at the column.
    const auto rects = Select(d, [](const TEnt& e) { return e.Kind == ekPolyline && e.Layer == lyKontura; });
    ASSERT_GE(rects.size(), 2u);
    EXPECT_DOUBLE_EQ(rects[1]->Pts[0].X, -600);
    EXPECT_DOUBLE_EQ(rects[1]->Pts[0].Y, -500);
    EXPECT_EQ(DimTexts(d, 0, InPlan), (Texts{"240", "60", "120", "60"}));
    EXPECT_EQ(DimTexts(d, 90, InPlan), (Texts{"200", "50", "100", "50"}));
    // Both sections get the step height H1 and the rest H - H1.
    EXPECT_EQ(DimTexts(d, 90, InSectionA), (Texts{"60", "40", "20", "10"}));
    EXPECT_EQ(DimTexts(d, 90, InSectionB), (Texts{"60", "40", "20", "10"}));
    const TOutline o = SectionOutline(Example(1), axY);
    EXPECT_EQ(o.Xs, (std::vector<double>{-1000, 1000, 1000, 500, 500, -500, -500, -1000}));
    EXPECT_EQ(o.Ys, (std::vector<double>{0, 0, 400, 400, 600, 600, 400, 400}));
}

TEST(GeometryDrawing, PyramidalFooting) {
    const TDrawing d = Build(Example(2));
    const auto hips = Select(d, [](const TEnt& e) {
        return e.Kind == ekLine && e.Layer == lyKontura && e.Pts[0].Y > -2000 && e.Pts[0].X != e.Pts[1].X &&
               e.Pts[0].Y != e.Pts[1].Y;
    });
    ASSERT_EQ(hips.size(), 4u);
    EXPECT_DOUBLE_EQ(hips[0]->Pts[0].X, -300);
    EXPECT_DOUBLE_EQ(hips[0]->Pts[1].X, -1200);
    EXPECT_DOUBLE_EQ(hips[2]->Pts[1].Y, 1000);
    EXPECT_EQ(DimTexts(d, 0, InPlan), (Texts{"240", "90", "60", "90"}));
    EXPECT_EQ(DimTexts(d, 90, InSectionA), (Texts{"60", "30", "30", "10"}));
    const TOutline o = SectionOutline(Example(2), axX);
    EXPECT_EQ(o.Xs, (std::vector<double>{-1200, 1200, 1200, 300, -300, -1200}));
    EXPECT_EQ(o.Ys, (std::vector<double>{0, 0, 300, 600, 600, 300}));
}

TEST(GeometryDrawing, UnknownShapeCodeIsAPrismWithoutEdgeHeightDimensions) {
    // A shape code outside 0..2 is drawn as a prism; it must not get a zero-length "0" dimension.
    const TDrawing d = Build(Example(5));
    EXPECT_EQ(DimTexts(d, 90, InSectionA), (Texts{"60", "10"}));
    EXPECT_EQ(DimTexts(d, 0, InPlan), (Texts{"240", "100", "40", "100"}));
    EXPECT_EQ(SectionOutline(Example(5), axX).Xs.size(), 4u);
    EXPECT_EQ(d.EntCount, Build(Example(0)).EntCount);
}

TEST(GeometryDrawing, ScaleFollowsTheBaseAndRebuildStartsAfresh) {
    TVornakInput in = Example();
    in.B = 3.0;
    TDrawing d;
    BuildGeometryDrawing(in, d);
    EXPECT_EQ(d.Scale, 25);
    const TEnt* title = FindText(d, "TLOCRT");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->Height, 100);
    const int first = d.EntCount;
    BuildGeometryDrawing(in, d);
    EXPECT_EQ(d.EntCount, first);
}

TCalcResult ResultWithBars() {
    TCalcResult r;
    r.BarX = {'x', 1, 12, 200, 11, 0, 0, 0, 2300, 150, 2590, true, 0, true};
    r.BarY = {'y', 2, 10, 250, 9, 0, 0, 0, 1900, 150, 2190, false, 0, true};
    return r;
}

TEST(Section, BarsAlongAndAcrossTheCut) {
    const TVornakInput in = Example();
    TDrawing d;
    DrawSection(in, ResultWithBars(), d, axX, 0, 0, true, false);

    const auto bars = Select(d, [](const TEnt& e) { return e.Layer == lyArmatura; });
    ASSERT_EQ(bars.size(), 1u + 9u);
    // BarX lies lower: its axis at 6 + 50 = 56 mm, legs up to 56 - 6 + 150 - 6 = 194 mm.
    const TEnt& u = *bars[0];
    EXPECT_FALSE(u.Closed);
    ASSERT_EQ(u.Pts.size(), 4u);
    EXPECT_DOUBLE_EQ(u.Pts[0].X, -(1200 - 50 - 6));
    EXPECT_DOUBLE_EQ(u.Pts[0].Y, 194);
    EXPECT_DOUBLE_EQ(u.Pts[1].Y, 56);
    EXPECT_DOUBLE_EQ(u.Pts[3].X, 1144);
    // The nine upper bars cut across: 12 + 50 + 5 = 67 mm up, spaced 250 mm about the centre.
    EXPECT_EQ(bars[1]->Kind, ekCircle);
    EXPECT_TRUE(bars[1]->Filled);
    EXPECT_DOUBLE_EQ(bars[1]->Pts[0].X, -1000);
    EXPECT_DOUBLE_EQ(bars[1]->Pts[0].Y, 67);
    EXPECT_DOUBLE_EQ(bars[1]->Radius, 9);  // max(5, 0.45 x 20)
    EXPECT_DOUBLE_EQ(bars[9]->Pts[0].X, 1000);

    // Marks above the labels' height 0.55 x 600 = 330: main bar right, the others left.
    const auto marks =
        Select(d, [](const TEnt& e) { return e.Kind == ekText && e.VAlign == TVAlign::Middle; });
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->Text, "1");
    EXPECT_DOUBLE_EQ(marks[0]->Pts[0].X, 660);
    EXPECT_DOUBLE_EQ(marks[0]->Pts[0].Y, 380);
    EXPECT_EQ(marks[1]->Text, "2");
    EXPECT_DOUBLE_EQ(marks[1]->Pts[0].X, -660);
    // The leader of the dots starts at bar floor(0.25 x 9) = 2.
    const auto leaders = Select(d, [](const TEnt& e) { return e.Kind == ekLine && e.Layer == lyTekst; });
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_DOUBLE_EQ(leaders[1]->Pts[0].X, -500);
    EXPECT_DOUBLE_EQ(leaders[1]->Pts[0].Y, 67);
    const TEnt* cover = FindText(d, "c_nom = 50 mm");
    ASSERT_NE(cover, nullptr);
    EXPECT_DOUBLE_EQ(cover->Pts[0].X, 120);
    EXPECT_DOUBLE_EQ(cover->Pts[0].Y, -200);
}

TEST(Section, NoBarsWithoutTheSwitchOrWithoutBarsInX) {
    const TVornakInput in = Example();
    TDrawing off;
    DrawSection(in, ResultWithBars(), off, axY, 0, 0, false, false);
    TCalcResult none = ResultWithBars();
    none.BarX.NumBars = 0;
    TDrawing empty;
    DrawSection(in, none, empty, axY, 0, 0, true, false);
    for (const TDrawing* d : {&off, &empty}) {
        EXPECT_TRUE(Select(*d, [](const TEnt& e) { return e.Layer == lyArmatura; }).empty());
        EXPECT_EQ(FindText(*d, "c_nom = 50 mm"), nullptr);
    }
}

}  // namespace
}  // namespace vornak

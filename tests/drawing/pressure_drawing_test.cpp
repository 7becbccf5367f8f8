// The contact pressure drawing: line clipping, isolines, the zero line, the effective area, the
// two diagrams and the title naming the combination whose pressure is drawn.
#include <gtest/gtest.h>

#include "drawing/drawing_query.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/pressure.h"
#include "drawing/pressure_drawing.h"

namespace vornak {
namespace {

TCalcResult WithPressure(const TPressure& p, int lc = 1) {
    TCalcResult r;
    r.PressUls = p;
    r.LcPressUls = lc;
    return r;
}

TDrawing Build(const TVornakInput& in, const TCalcResult& r) {
    TDrawing d;
    BuildPressureDrawing(in, r, d);
    return d;
}

using testing::FindText;
using testing::Select;

std::vector<std::string> Texts(const TDrawing& d, std::int32_t layer) {
    std::vector<std::string> out;
    for (const TEnt* e : Select(d, [&](const TEnt& e) { return e.Kind == ekText && e.Layer == layer; }))
        out.push_back(e->Text);
    return out;
}

// The two diagrams, x first: closed 63-point polylines on NAPREZANJA.
std::vector<const TEnt*> Diagrams(const TDrawing& d) {
    return Select(d, [](const TEnt& e) {
        return e.Kind == ekPolyline && e.Layer == lyNaprezanja && e.Pts.size() == 63;
    });
}

std::vector<const TEnt*> Isolines(const TDrawing& d) {
    return Select(d, [](const TEnt& e) { return e.Kind == ekLine && e.Layer == lyNaprezanja; });
}

const TEnt* ZeroLine(const TDrawing& d) {
    const auto lines = Select(d, [](const TEnt& e) { return e.Kind == ekLine && e.Layer == lyKontura; });
    return lines.empty() ? nullptr : lines.front();
}

using Strings = std::vector<std::string>;

TEST(ClipLineToRect, Cases) {
    struct TCase {
        const char* Name;
        double A0, Ax, Ay;
        bool Hit;
        TPt P1, P2;
    };
    // Rectangle |x| <= 1.2, |y| <= 1.0.
    const TCase cases[] = {
        {"x = 0", 0, 1, 0, true, {0, -1}, {0, 1}},
        {"y = 0.5", -0.5, 0, 1, true, {-1.2, 0.5}, {1.2, 0.5}},
        {"x + y = 0, through the top and bottom edges", 0, 1, 1, true, {1, -1}, {-1, 1}},
        {"through the corner (1.2, 1) only", -2.2, 1, 1, false, {}, {}},
        {"outside", -5, 1, 0, false, {}, {}},
        {"no gradient", 1, 0, 0, false, {}, {}},
        {"along the edge x = -1.2", 1.2, 1, 0, true, {-1.2, -1}, {-1.2, 1}},
    };
    for (const TCase& c : cases) {
        TPt a{-99, -99}, b{-99, -99};
        const bool hit = ClipLineToRect(c.A0, c.Ax, c.Ay, 1.2, 1.0, a, b);
        EXPECT_EQ(hit, c.Hit) << c.Name;
        if (!hit) continue;
        EXPECT_NEAR(a.X, c.P1.X, 1e-12) << c.Name;
        EXPECT_NEAR(a.Y, c.P1.Y, 1e-12) << c.Name;
        EXPECT_NEAR(b.X, c.P2.X, 1e-12) << c.Name;
        EXPECT_NEAR(b.Y, c.P2.Y, 1e-12) << c.Name;
    }
}

TEST(PressureDrawing, ExampleDiagramsAndIsolines) {
    const TVornakInput in = ExampleInput();
    // K1: P0 = 312,5, GradX = 52,083, GradY = 37,5 kPa/m; corners 212,5 ... 412,5.
    const TPressure p = SolvePressure(2.4, 2.0, 1500, 60, 120);
    const TDrawing d = Build(in, WithPressure(p));
    EXPECT_EQ(d.Scale, 20);

    const auto diagrams = Diagrams(d);
    ASSERT_EQ(diagrams.size(), 2u);
    // Along x: base line y0 = -1000 - 14 x 20 = -1280, closing back along it.
    const TEnt& dx = *diagrams[0];
    EXPECT_TRUE(dx.Closed);
    EXPECT_FALSE(dx.Filled);
    EXPECT_DOUBLE_EQ(dx.Pts[61].X, 1200);
    EXPECT_DOUBLE_EQ(dx.Pts[61].Y, -1280);
    EXPECT_DOUBLE_EQ(dx.Pts[62].X, -1200);
    EXPECT_DOUBLE_EQ(dx.Pts[62].Y, -1280);
    // k = 2,0 x 0,35 x 1000 / 412,5 mm/kPa: pmax would be 700 mm long; p(1.2, 0) = 375.
    const double k = 700 / 412.5;
    EXPECT_DOUBLE_EQ(dx.Pts[0].X, -1200);
    EXPECT_NEAR(dx.Pts[60].Y, -1280 - k * 375, 1e-9);
    EXPECT_NEAR(dx.Pts[30].Y, -1280 - k * 312.5, 1e-9);
    // Along y: base line x0 = 1200 + 280 = 1480, pressures to the right.
    const TEnt& dy = *diagrams[1];
    EXPECT_DOUBLE_EQ(dy.Pts[61].X, 1480);
    EXPECT_DOUBLE_EQ(dy.Pts[61].Y, 1000);
    EXPECT_DOUBLE_EQ(dy.Pts[62].Y, -1000);
    EXPECT_NEAR(dy.Pts[60].X, 1480 + k * 350, 1e-9);
    EXPECT_DOUBLE_EQ(dy.Pts[60].Y, 1000);

    // Levels 82,5 / 165 / 247,5 / 330: the two lowest do not reach the base (the minimum is 212,5).
    EXPECT_EQ(Isolines(d).size(), 2u);
    EXPECT_EQ(Texts(d, lyNaprezanja), (Strings{"248", "330"}));
    EXPECT_EQ(ZeroLine(d), nullptr) << "full contact: the zero line lies outside the base";

    EXPECT_EQ(Texts(d, lyTekst),
              (Strings{"212,5", "337,5", "287,5", "412,5", "250,0", "375,0", "p(x, y=0) [kPa]", "275,0",
                       "350,0", "p(x=0, y) [kPa]", "Neto kontaktna naprezanja [kPa] - K1 max N"}));
    const TEnt* xt = FindText(d, "p(x, y=0) [kPa]");
    ASSERT_NE(xt, nullptr);
    EXPECT_NEAR(xt->Pts[0].Y, -1280 - k * 375 - 180, 1e-9);
    const TEnt* yt = FindText(d, "p(x=0, y) [kPa]");
    ASSERT_NE(yt, nullptr);
    EXPECT_DOUBLE_EQ(yt->Pts[0].X, 1480);
    EXPECT_DOUBLE_EQ(yt->Pts[0].Y, 1080);
    const TEnt* title = FindText(d, "Neto kontaktna naprezanja [kPa] - K1 max N");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->Pts[0].Y, 1200);
    EXPECT_DOUBLE_EQ(title->Height, 60);
}

TEST(PressureDrawing, CentricLoadHasRectangularDiagramsOnly) {
    const TPressure p = SolvePressure(2.4, 2.0, 960, 0, 0);
    const TDrawing d = Build(ExampleInput(), WithPressure(p));
    EXPECT_TRUE(Isolines(d).empty());
    EXPECT_EQ(ZeroLine(d), nullptr);
    const auto diagrams = Diagrams(d);
    ASSERT_EQ(diagrams.size(), 2u);
    // Rectangles 0,35 x 2,0 m = 700 mm deep.
    for (const TPt& pt : diagrams[0]->Pts)
        EXPECT_TRUE(std::fabs(pt.Y + 1280) < 1e-9 || std::fabs(pt.Y + 1980) < 1e-9) << pt.Y;
    for (const TPt& pt : diagrams[1]->Pts)
        EXPECT_TRUE(std::fabs(pt.X - 1480) < 1e-9 || std::fabs(pt.X - 2180) < 1e-9) << pt.X;
    const Strings texts = Texts(d, lyTekst);
    EXPECT_EQ(std::count(texts.begin(), texts.begin() + 4, "200,0"), 4);
}

TEST(PressureDrawing, NoTensionInXOnlyHasVerticalIsolinesAndTheZeroLine) {
    // e = 0,6 m = B/4: partial contact, the plane crosses zero inside the base.
    const TPressure p = SolvePressure(2.4, 2.0, 1000, 0, 600);
    ASSERT_EQ(p.Mode, pmNoTension);
    const TDrawing d = Build(ExampleInput(), WithPressure(p));
    const auto iso = Isolines(d);
    ASSERT_EQ(iso.size(), 4u);
    for (const TEnt* e : iso) {
        EXPECT_NEAR(e->Pts[0].X, e->Pts[1].X, 1e-6);
        EXPECT_NEAR(std::fabs(e->Pts[0].Y - e->Pts[1].Y), 2000, 1e-6) << "across the full width";
    }
    const TEnt* zero = ZeroLine(d);
    ASSERT_NE(zero, nullptr);
    EXPECT_GT(zero->Pts[0].X, -1200);
    EXPECT_LT(zero->Pts[0].X, 0);
    const TEnt* label = FindText(d, "p = 0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Layer, lyKontura);
    EXPECT_NEAR(label->Pts[0].X, zero->Pts[0].X, 1e-6);
    EXPECT_NEAR(label->Pts[0].Y, 1000 * (0.8 * -1 + 0.2 * 1) + 20, 1e-6);
    // The unloaded edge reads zero.
    EXPECT_EQ(Texts(d, lyTekst)[0], "0,0");
}

TEST(PressureDrawing, UniformModeShowsTheEffectiveArea) {
    TPressure p = SolvePressure(2.4, 2.0, 1000, 0, 600);
    p.Mode = pmUniform;  // as after a failed iteration
    ASSERT_GT(p.PUni, 0);
    const TDrawing d = Build(ExampleInput(), WithPressure(p));
    EXPECT_TRUE(Isolines(d).empty());
    EXPECT_EQ(ZeroLine(d), nullptr);
    // Bef = 2,4 - 1,2 = 1,2 m about Ex = 0,6 m: from x = 0 to 1200.
    const auto area = Select(d, [](const TEnt& e) {
        return e.Kind == ekPolyline && e.Layer == lyNaprezanja && e.Pts.size() == 4;
    });
    ASSERT_EQ(area.size(), 1u);
    EXPECT_NEAR(area[0]->Pts[0].X, 0, 1e-9);
    EXPECT_NEAR(area[0]->Pts[2].X, 1200, 1e-9);
    EXPECT_NEAR(area[0]->Pts[0].Y, -1000, 1e-9);
    const TEnt* q = FindText(d, "q = 416,7 kPa (A')");
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->Pts[0].X, 600, 1e-9);
    EXPECT_NEAR(q->Pts[0].Y, 40, 1e-9);
    // Corners in the loaded area carry PUni, the others nothing.
    const Strings texts = Texts(d, lyTekst);
    EXPECT_EQ(Strings(texts.begin(), texts.begin() + 4), (Strings{"0,0", "416,7", "0,0", "416,7"}));
}

TEST(PressureDrawing, InvalidPressureShowsThePlanOnly) {
    for (const TCalcResult& r : {TCalcResult{}, WithPressure(SolvePressure(2.4, 2.0, 100, 0, 200))}) {
        ASSERT_FALSE(r.PressUls.Valid);
        const TDrawing d = Build(ExampleInput(), r);
        EXPECT_EQ(d.EntCount, 4);  // base, column fill, two axes
        EXPECT_TRUE(Select(d, [](const TEnt& e) { return e.Kind == ekText; }).empty());
    }
}

TEST(PressureDrawing, TitleNamesTheCombinationWithTheLargestPressure) {
    // K1 governs the bending in x (more axial force, no moment), K2 the peak pressure
    // (1200/4,8 + 6 x 300/(2,4 x 2,0^2) = 437,5 > 312,5 kPa).
    TVornakInput in = ExampleInput();
    in.NumLC = 2;
    in.LC[0] = {"K1 centrično", 1500, 0, 0};
    in.LC[1] = {"K2 moment Mx", 1200, 300, 0};
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    ASSERT_TRUE(r.ErrorText.empty()) << r.ErrorText;
    EXPECT_EQ(r.LcBendX, 1);
    EXPECT_EQ(r.LcPressUls, 2);
    EXPECT_NEAR(MaxPressure(r.PressUls), 437.5, 1e-9);
    const TDrawing d = Build(in, r);
    EXPECT_NE(FindText(d, "Neto kontaktna naprezanja [kPa] - K2 moment Mx"), nullptr);
    EXPECT_EQ(FindText(d, "Neto kontaktna naprezanja [kPa] - K1 centrično"), nullptr);
}

TEST(PressureDrawing, TitleWithoutACombinationNumber) {
    // A result made by hand may carry no combination: the title has no name, nothing is read
    // outside the load table.
    for (const int lc : {0, 4, 31}) {
        const TDrawing d = Build(ExampleInput(), WithPressure(SolvePressure(2.4, 2.0, 960, 0, 0), lc));
        EXPECT_NE(FindText(d, "Neto kontaktna naprezanja [kPa]"), nullptr) << lc;
    }
}

}  // namespace
}  // namespace vornak

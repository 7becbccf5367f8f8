// Bending design: crack-control tables, cut positions, bar selection rules, U shapes, the passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bending.h"
#include "calc/calculate.h"
#include "model/footing.h"

namespace vornak {
namespace {

// Below or at the first x the first y comes back (-5 and 1 give 10), between points the value is
// linear (1.5 gives 15, and 3 lies halfway from 20 to 0, giving 10), and at or past the last x the
// result is 0, which is also this table's last y.
TEST(TableLookup, ClampsBelowInterpolatesAndVanishesBeyond) {
    const std::array<double, 3> xs = {1, 2, 4};
    const std::array<double, 3> ys = {10, 20, 0};
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, -5), 10);
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, 1), 10);
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, 1.5), 15);
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, 3), 10);
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, 4), 0);
    EXPECT_DOUBLE_EQ(TableLookup(xs, ys, 4.001), 0);
}

// Each case pairs a crack width and a steel stress with the expected largest spacing and diameter;
// values between table points interpolate, as 0.25 mm at 220 MPa gives 225 and 20.5, and a spacing
// of 0 appears at lower stress than a diameter of 0 (0.30 mm: 0 and 5 at 450 MPa, both 0 at 451).
TEST(CrackTables, RowChosenByCrackWidth) {
    struct Case {
        double wk, sigma, s_max, phi_max;
    } cases[] = {
        {0.40, 160, 300, 40}, {0.35, 280, 200, 16}, {0.30, 200, 250, 25}, {0.25, 220, 225, 20.5},
        {0.30, 360, 50, 8},   {0.20, 100, 200, 25}, {0.20, 300, 25, 7},   {0.20, 320, 0, 6},
        {0.30, 450, 0, 5},    {0.30, 451, 0, 0},    {0.20, 450, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SpacingMax(c.wk, c.sigma), c.s_max) << c.wk << " " << c.sigma;
        EXPECT_DOUBLE_EQ(DiameterMax(c.wk, c.sigma), c.phi_max) << c.wk << " " << c.sigma;
    }
}

// A size mismatch returns from this helper only and skips the element checks; each element is then
// matched within 1e-12 and reported by its index.
void ExpectCuts(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

// In the example the face is 0.2 m from the centre and the edges are at 1.2 m (x) and 1.0 m (y),
// so cuts step from the face in eighths of the cantilever, 0.125 m and 0.1 m, and stop one step
// short of the edge.
TEST(CutPositions, PrismaticStepsOfOneEighthUpToTheLastCentimetre) {
    const TVornakInput in = ExampleInput();
    ExpectCuts(CutPositions(in, axX), {0.200, 0.325, 0.450, 0.575, 0.700, 0.825, 0.950, 1.075});
    ExpectCuts(CutPositions(in, axY), {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});
}

// With the step B1 x L1 = 1.2 x 1.0, its edges at 0.6 and 0.5 join the regular cuts, each followed
// by a cut 1 mm further out.
TEST(CutPositions, StepAddsTheSectionJustOutsideIt) {
    TVornakInput in = ExampleInput();
    in.Tip = 1;  // B1 x L1 = 1.2 x 1.0
    ExpectCuts(CutPositions(in, axX), {0.200, 0.325, 0.450, 0.575, 0.600, 0.601, 0.700, 0.825, 0.950, 1.075});
    // L1/2 = 0.5 coincides with a regular cut and merges into it; 0.501 always stays.
    ExpectCuts(CutPositions(in, axY), {0.2, 0.3, 0.4, 0.5, 0.501, 0.6, 0.7, 0.8, 0.9});
    // A step as narrow as the column: its edge merges with the face.
    in.B1 = in.Bc;
    // The step edge now equals the face at 0.2, so only the 0.201 cut is added.
    ExpectCuts(CutPositions(in, axX), {0.200, 0.201, 0.325, 0.450, 0.575, 0.700, 0.825, 0.950, 1.075});
}

// The slope runs from the top face at x = Bt/2 = 0.3, which gets a cut and one at 0.301, out to
// the edge at 1.2.
TEST(CutPositions, PyramidCutsOnTheSlopeFollowItsHeightAndWidth) {
    TVornakInput in = ExampleInput();
    in.Tip = 2;  // Bt x Lt = 0.6 x 0.6, H0 = 0.3
    const std::vector<double> cuts = CutPositions(in, axX);
    ExpectCuts(cuts, {0.200, 0.300, 0.301, 0.325, 0.450, 0.575, 0.700, 0.825, 0.950, 1.075});
    const TPressure none;
    // At 0.7 the slope has fallen 5/9 of the way from the top face (x = 0.3) to the edge (1.2).
    const TCutDesign c = DesignCut(in, none, axX, 0.7, 57);
    // At 0.7 the height is H0 plus 5/9 of the 0.3 m difference, the width L = 2.0 minus 5/9 of the
    // 1.4 m difference to Lt, and the depth 1000 H - 57 mm; with no pressure the moment and steel
    // stay 0.
    EXPECT_NEAR(c.H, 0.3 + 0.3 * 5.0 / 9.0, 1e-12);
    EXPECT_NEAR(c.W, 2.0 - 1.4 * 5.0 / 9.0, 1e-12);
    EXPECT_NEAR(c.D, 1000 * c.H - 57, 1e-9);
    EXPECT_EQ(c.M, 0);
    EXPECT_EQ(c.As, 0);
}

// B = 0.42 leaves a 10 mm cantilever beside the column and no cut; B = 0.45 leaves 25 mm and three
// cuts 6.25 mm apart.
TEST(CutPositions, CantileverOfTenMillimetresOrLessHasNoCut) {
    TVornakInput in = ExampleInput();
    in.B = 0.42;
    EXPECT_TRUE(CutPositions(in, axX).empty());
    in.B = 0.45;
    ExpectCuts(CutPositions(in, axX), {0.2, 0.20625, 0.2125});
}

// N = 250 B L with no moments gives a uniform 250 kPa; the 1.0 m cantilever over the 2.0 m width
// gives 250 x 2.0 x 1.0^2 / 2 = 250 kNm at the face, and d = 600 - 57 = 543 mm.
TEST(DesignCut, RectangularStressBlock) {
    TVornakInput in = ExampleInput();
    // Uniform 250 kPa on the whole base: the moment about the cut x = 0.2 is 250 * 2.0 * 1.0^2 / 2.
    TPressure p = SolvePressure(in.B, in.L, 250 * in.B * in.L, 0, 0);
    ASSERT_TRUE(p.Valid);
    const TCutDesign c = DesignCut(in, p, axX, 0.2, 57);
    EXPECT_NEAR(c.M, 250.0, 1e-6);
    EXPECT_DOUBLE_EQ(c.D, 543);
    const double fcd = 25 / 1.5;
    // mu = M / (b d^2 f_cd) with b = 2000 mm and f_cd = 25/1.5 is about 0.025 here; omega = 1 -
    // sqrt(1 - 2 mu), and A_s = omega b d f_cd / f_yd with f_yd = 500/1.15.
    const double mu = 250e6 / (2000 * 543.0 * 543.0 * fcd);
    EXPECT_NEAR(c.Mu, mu, 1e-9);
    EXPECT_NEAR(c.Omega, 1 - std::sqrt(1 - 2 * mu), 1e-9);
    EXPECT_NEAR(c.As, c.Omega * 2000 * 543 * fcd / (500 / 1.15), 1e-6);
    // Beyond the limit of the rectangular block all of the section is taken.
    in.H = 0.1;
    in.Cnom = 20;
    const TCutDesign over = DesignCut(in, p, axX, 0.2, 27);
    EXPECT_GE(over.Mu, 0.5);
    EXPECT_EQ(over.Omega, 1);
}

// X bars go below when the x cantilever is at least the y one: 1.0 against 0.8 in the example,
// false with L = 2.8 (1.0 against 1.2), and equal 1.2 m cantilevers keep x below.
TEST(Layers, LongerCantileverBelowAndXOnEqualOnes) {
    TVornakInput in = ExampleInput();
    EXPECT_TRUE(XLowerLayer(in));
    in.L = 2.8;  // 2.4 against 2.0
    EXPECT_FALSE(XLowerLayer(in));
    in.L = 2.4;
    in.B = 2.4;
    EXPECT_TRUE(XLowerLayer(in));

    // The lower bar's centre is c_nom plus half its diameter, the upper one's c_nom plus the lower
    // bar plus half its own: x lower gives 50 + 8 = 58 and 50 + 16 + 6 = 72; y lower gives 50 + 7
    // = 57 and 50 + 14 + 12.5 = 76.5.
    const TBarCentres x_low = BarCentres(in, true, 16, 12);
    EXPECT_DOUBLE_EQ(x_low.Ax, 58);
    EXPECT_DOUBLE_EQ(x_low.Ay, 72);
    const TBarCentres y_low = BarCentres(in, false, 25, 14);
    EXPECT_DOUBLE_EQ(y_low.Ay, 57);
    EXPECT_DOUBLE_EQ(y_low.Ax, 76.5);
}

// SelectBars on the example materials (c_nom 50, w_k 0.3, f_yk 500), d = 500 mm.
struct SelectCase {
    const char* what;
    int min_fi;
    double s_max, s_min;
    int phi_other;
    double mk, w, target;
    int dia;
    double spacing;
    int bars;
    bool ok;
};

// Each case starts from a fresh example input with only MinFi, SMax and SMin changed, and d = 500
// mm is passed to SelectBars.
TEST(SelectBars, SelectionRules) {
    // Targets as multiples of one 25 mm bar's area fall between grid counts: 15.5 bars is met by
    // 16 at 125 mm, while 16.5 needs a count the grid reaches only at SMin.
    const double a25 = BarArea(25);
    const SelectCase cases[] = {
        // Every diameter fits eight bars at 250; the smallest area wins.
        {"MinFi 12", 12, 250, 100, 0, 0, 2000, 100, 12, 250, 8, true},
        {"MinFi 16 never offers 10 to 14", 16, 250, 100, 0, 0, 2000, 100, 16, 250, 8, true},
        // No diameter at or above 28: 25 mm at SMin, (2000 - 100 - 28 - 25) / 100 -> 19 bars.
        {"MinFi 28 falls back", 28, 250, 100, 14, 0, 2000, 100, 25, 100, 19, false},
        // Only 25 mm; clear width 1875: 250 -> 8, 225 -> 9, 200 -> 10, 175 -> 11, 150 -> 13, 125 -> 16.
        {"grid 250 down to 125", 25, 250, 110, 0, 0, 2000, 15.5 * a25, 25, 125, 16, true},
        {"grid never tries SMin 110 itself", 25, 250, 110, 0, 0, 2000, 16.5 * a25, 25, 110, 18, false},
        {"grid ends at SMin 100", 25, 250, 100, 0, 0, 2000, 16.5 * a25, 25, 100, 19, true},
        // 20 mm needs 29 bars (9110.6 mm2), 22 mm 24 bars (9123.2 mm2, 0.14 % more): fewer bars win;
        // 25 mm gives 20 bars but 7.8 % more area and stays out.
        {"within 0.5 % fewer bars win", 20, 250, 100, 0, 0, 3000, 8400, 22, 125, 24, true},
        // sigma_s = 230 MPa at 250 (s_max 212.5, phi_max 18.25); at 225 it drops to 204 (s_max 244).
        {"crack control steps down", 25, 250, 100, 0, 230 * 0.9 * 500 * 8 * a25 / 1e6, 2000, 0, 25, 225, 9,
         true},
        // sigma_s = 220 MPa: s_max 225 < 250, but phi_max 20.5 admits 16 mm at 250.
        {"diameter admits wide spacing", 16, 250, 100, 0, 220 * 0.9 * 500 * 8 * BarArea(16) / 1e6, 2000, 0,
         16, 250, 8, true},
        {"steel stress above 0.8 fyk", 12, 250, 100, 0, 1e4, 2000, 0, 25, 100, 19, false},
        // Narrow footings: the count (w - 2 c - 2 phi_o - phi)/s stays below 1 or is negative.
        {"narrow footing two bars", 12, 250, 100, 14, 0, 300, 0, 12, 250, 2, true},
        {"narrow fall-back two bars", 28, 250, 100, 25, 0, 250, 0, 25, 100, 2, false},
        {"fall-back count would be 0", 28, 250, 100, 25, 0, 0, 0, 25, 100, 2, false},
        {"fall-back count would be negative", 28, 250, 100, 100, 0, 0, 0, 25, 100, 2, false},
    };
    for (const SelectCase& c : cases) {
        TVornakInput in = ExampleInput();
        in.MinFi = c.min_fi;
        in.SMax = c.s_max;
        in.SMin = c.s_min;
        TBarSet bars;
        const bool ok = SelectBars(in, c.phi_other, bars, c.mk, 500, c.w, c.target);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(bars.Dia, c.dia) << c.what;
        EXPECT_DOUBLE_EQ(bars.Spacing, c.spacing) << c.what;
        EXPECT_EQ(bars.NumBars, c.bars) << c.what;
        // AsProv must equal the count times BarArea over 100 and stay positive even in the
        // fall-back and narrow cases.
        EXPECT_NEAR(bars.AsProv, c.bars * BarArea(c.dia) / 100, 1e-9) << c.what;
        EXPECT_GT(bars.AsProv, 0) << c.what;
    }
}

TEST(ShapeBars, LegsInWholeCentimetresAtLeastTenDiameters) {
    const TVornakInput in = ExampleInput();
    TBarSet lower;
    lower.Dia = 12;
    ShapeBars(in, lower, 0, 0.6, 2.4);
    EXPECT_DOUBLE_EQ(lower.ShapeB, 2300);
    EXPECT_DOUBLE_EQ(lower.ShapeA, 500);
    EXPECT_DOUBLE_EQ(lower.Length, 3300);

    TBarSet upper;
    upper.Dia = 12;
    ShapeBars(in, upper, 12, 0.6, 2.405);  // 488 -> 480; 2305 + 960 -> 3270
    EXPECT_DOUBLE_EQ(upper.ShapeB, 2305);
    EXPECT_DOUBLE_EQ(upper.ShapeA, 480);
    EXPECT_DOUBLE_EQ(upper.Length, 3270);

    TBarSet thick;
    thick.Dia = 25;
    ShapeBars(in, thick, 0, 0.25, 2.4);  // 150 < 10 * 25
    EXPECT_DOUBLE_EQ(thick.ShapeA, 250);
    EXPECT_DOUBLE_EQ(thick.Length, 2800);
}

// One pressure distribution per load case, solved on the B x L base from that case's N, Mx and My
// alone.
std::vector<TPressure> NetPressures(const TVornakInput& in) {
    std::vector<TPressure> press;
    for (int k = 0; k < in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        press.push_back(SolvePressure(in.B, in.L, lc.N, lc.Mx, lc.My));
    }
    return press;
}

// Each of the three passes must have chosen the final diameters; depths follow from those bars'
// centres, provided steel covers both required and minimum areas, and the characteristic moment is
// the face moment divided by gamma_F.
TEST(DesignBending, ExampleChoiceIsStableOverThePasses) {
    const TVornakInput in = ExampleInput();
    const TBendingDesign d = DesignBending(in, NetPressures(in));
    ASSERT_EQ(d.PassDiameters.size(), 3u);
    for (const auto& pass : d.PassDiameters) {
        EXPECT_EQ(pass[0], d.BarX.Dia);
        EXPECT_EQ(pass[1], d.BarY.Dia);
    }
    EXPECT_TRUE(d.XLower);
    EXPECT_TRUE(d.BarX.Lower);
    EXPECT_FALSE(d.BarY.Lower);
    EXPECT_EQ(d.BarX.Mark, 1);
    EXPECT_EQ(d.BarY.Mark, 2);
    EXPECT_TRUE(d.BarX.BarsOk);
    EXPECT_TRUE(d.BarY.BarsOk);
    const TBarCentres a = BarCentres(in, true, d.BarX.Dia, d.BarY.Dia);
    EXPECT_DOUBLE_EQ(d.BarX.DFace, 600 - a.Ax);
    EXPECT_DOUBLE_EQ(d.BarY.DFace, 600 - a.Ay);
    EXPECT_GE(d.BarX.AsProv, std::max(d.BarX.AsReq, d.BarX.AsMin));
    EXPECT_GE(d.BarY.AsProv, std::max(d.BarY.AsReq, d.BarY.AsMin));
    EXPECT_NEAR(d.X.Mk, d.X.MFace / in.GamaF, 1e-12);
    // The y bars sit on the x bars: their legs are shorter by one x diameter, rounded down.
    EXPECT_DOUBLE_EQ(d.BarX.ShapeA, 500);
    EXPECT_DOUBLE_EQ(d.BarY.ShapeA, std::floor((500.0 - d.BarX.Dia) / 10) * 10);
}

// MinFi 28 is above every diameter offered, so both directions fall back to 25 mm at SMin and
// report their bars as not meeting the rules.
TEST(DesignBending, MinFiAboveTheLargestBarFallsBackInBothDirections) {
    TVornakInput in = ExampleInput();
    in.MinFi = 28;
    const TBendingDesign d = DesignBending(in, NetPressures(in));
    for (const TBarSet* bars : {&d.BarX, &d.BarY}) {
        EXPECT_EQ(bars->Dia, 25);
        EXPECT_DOUBLE_EQ(bars->Spacing, in.SMin);
        EXPECT_FALSE(bars->BarsOk);
    }
}

// B = 0.41 leaves 5 mm of x cantilever and no x cuts: load case 1 is reported with zero moment and
// required steel, yet the minimum area still gives at least two bars and a finite provided area.
TEST(DesignBending, NoCantileverGivesMinimumReinforcementWithoutBending) {
    TVornakInput in = ExampleInput();
    in.B = 0.41;  // 5 mm either side of the column
    const TBendingDesign d = DesignBending(in, NetPressures(in));
    EXPECT_FALSE(d.X.HasCuts);
    EXPECT_TRUE(d.Y.HasCuts);
    EXPECT_EQ(d.X.Lc, 1);
    EXPECT_EQ(d.X.MFace, 0);
    EXPECT_EQ(d.X.AsReq, 0);
    EXPECT_EQ(d.X.Mk, 0);
    EXPECT_DOUBLE_EQ(d.X.DFace, 600 - BarCentres(in, d.XLower, d.BarX.Dia, d.BarY.Dia).Ax);
    EXPECT_GT(d.X.AsMin, 0);
    EXPECT_TRUE(d.BarX.BarsOk);
    EXPECT_GE(d.BarX.NumBars, 2);
    EXPECT_TRUE(std::isfinite(d.BarX.AsProv));
}

// Linear search by name; the first match wins, and nullptr when none, which the caller asserts
// against.
const TCheck* FindCheck(const TCalcResult& r, const std::string& name) {
    for (int i = 0; i < r.NumChecks; ++i) {
        if (r.Checks[static_cast<std::size_t>(i)].Name == name) return &r.Checks[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

// Runs the full calculation on the example and on a variant with a 10 mm x cantilever whose first
// three load cases have My = 0; both must finish without error text.
TEST(Calculate, FillsTheBendingAndPunchingResult) {
    TVornakInput no_cantilever = ExampleInput();
    no_cantilever.B = 0.42;  // 10 mm either side of the column
    for (int k = 0; k < 3; ++k)
        no_cantilever.LC[static_cast<std::size_t>(k)].My = 0;
    for (const TVornakInput& in : {ExampleInput(), no_cantilever}) {
        TCalcResult r;
        TReport rep;
        Calculate(in, r, rep);
        ASSERT_EQ(r.ErrorText, "");
        EXPECT_EQ(r.BarX.Lower, r.XLower);
        EXPECT_EQ(r.BarY.Lower, !r.XLower);
        // One bar set is marked 1 and the other 2, in either order, and the lower flags follow
        // XLower.
        EXPECT_EQ(r.BarX.Mark + r.BarY.Mark, 3);
        for (const TBarSet* b : {&r.BarX, &r.BarY}) {
            EXPECT_GE(b->NumBars, 2);
            EXPECT_GT(b->AsProv, 0);
            EXPECT_GT(b->DFace, 0);
            EXPECT_GT(b->Length, 0);
            EXPECT_TRUE(std::isfinite(b->AsReq) && std::isfinite(b->AsMin) && std::isfinite(b->AsProv));
        }
        // Governing load case numbers count from 1 and must not exceed the input's NumLC.
        for (int lc : {r.LcBendX, r.LcBendY, r.LcPunch}) {
            EXPECT_GE(lc, 1);
            EXPECT_LE(lc, in.NumLC);
        }
        for (const char* name :
             {"GSN - savijanje", "GSN - proboj (kontrolni opseg)", "GSN - proboj (lice stupa)"}) {
            const TCheck* c = FindCheck(r, name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_TRUE(std::isfinite(c->Ratio)) << name;
        }
        // Non-finite numbers are written as "nan", "inf" or "-inf" after a blank or a cell border.
        const std::string text = rep.AsText();
        for (const char* bad : {" nan", "|nan", " inf", "|inf", "-inf"})
            EXPECT_EQ(text.find(bad), std::string::npos);
    }
}

}  // namespace
}  // namespace vornak

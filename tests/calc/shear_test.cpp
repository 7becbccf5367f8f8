// One-way shear (resistance, cut position, the row of section 3.6) and anchorage (points, bond,
// BarsOk, the row of section 3.7).
#include <gtest/gtest.h>

#include "calc/pressure_fixtures.h"

#include <cmath>

#include "calc/calculate.h"
#include "calc/context.h"
#include "calc/shear.h"
#include "support/report_query.h"

namespace vornak {
namespace {

using testing::Uniform;

// Pressure only on a central patch of size w x w: nothing reaches a cut beyond w/2.
TPressure CentralPatch(double b, double l, double w, double q) {
    TPressure p;
    p.Mode = pmUniform;
    p.B = b;
    p.L = l;
    p.N = q * w * w;
    p.Bef = w;
    p.Lef = w;
    p.PUni = q;
    p.Valid = true;
    return p;
}

TEST(ShearResistance, SizeFactorMinimumAndRatioTerm) {
    struct Case {
        double d, rho, k, v;
    } cases[] = {
        // Example x direction: v_min governs.
        {543, 0.001843, 1 + std::sqrt(200.0 / 543), 0.035 * std::pow(1 + std::sqrt(200.0 / 543), 1.5) * 5},
        // Thin sections have k = 2, also without any depth.
        {150, 0.02, 2, 0.12 * 2 * std::cbrt(100 * 0.02 * 25)},
        {200, 0.0, 2, 0.035 * std::pow(2.0, 1.5) * 5},
        {-10, 0.0, 2, 0.035 * std::pow(2.0, 1.5) * 5},
    };
    for (const Case& c : cases) {
        const TShearResistance r = ShearResistance(25, 1.5, c.d, c.rho, 2.0);
        EXPECT_NEAR(r.K, c.k, 1e-12) << c.d;
        EXPECT_NEAR(r.VRdc, c.v, 1e-12) << c.d;
        EXPECT_NEAR(r.Force, c.v * 2000 * c.d / 1000, 1e-9) << c.d;
    }
}

TEST(ShearCut, DepthFollowsTheSlopeAndTheRatioIsCapped) {
    TVornakInput in = ExampleInput();
    in.Tip = 2;
    in.H = 0.8;
    in.H0 = 0.3;
    in.Bt = 0.8;
    in.Lt = 0.8;
    const TPressure p = Uniform(2.4, 2.0, 200);
    // s = 0.9 lies on the slope between Bt/2 = 0.4 and B/2 = 1.2: z = 0.3 + 0.5 * 0.3 / 0.8.
    const TShearCut c = EvaluateShearCut(in, p, axX, 0.9, 740, 20.0);
    EXPECT_NEAR(c.D, 487.5 - (800 - 740), 1e-9);
    EXPECT_NEAR(c.VEd, 200 * 2.0 * 0.3, 1e-9);
    EXPECT_NEAR(c.Rho, 100 * 20.0 / (2000 * c.D), 1e-15);
    EXPECT_NEAR(c.Eta, c.VEd / c.Rd.Force, 1e-15);

    // A huge area in a thin section: rho 0.02.
    const TShearCut thin = EvaluateShearCut(ExampleInput(), p, axY, 0.9, 140, 500.0);
    EXPECT_DOUBLE_EQ(thin.Rho, 0.02);
    EXPECT_DOUBLE_EQ(thin.Rd.K, 2.0);
}

TEST(ShearCut, NoDepthWithLoadFailsFinitely) {
    // Cover and bars thicker than the footing: the bars lie above the concrete at the cut.
    const TShearCut c = EvaluateShearCut(ExampleInput(), Uniform(2.4, 2.0, 200), axX, 0.6, -20, 20.0);
    EXPECT_LT(c.D, 0);
    EXPECT_EQ(c.Rho, 0);
    EXPECT_EQ(c.Eta, kNoRatio);
    EXPECT_TRUE(std::isfinite(c.Rd.Force));
}

TEST(ShearSection, RowForACutOutsideOnlyWhenItIsOutside) {
    struct Case {
        double b;           // footing length B
        const char* row_x;  // expected x row
        double eta;         // stored check ratio
    } cases[] = {
        // Inside the footing but no reaction beyond the cut: the computed row of combination 1.
        {2.4, "x|K1 max N|0,743|543|0,0|0,356|387,1|0,000", 0.0},
        // The cut at 0.2 + 0.543 lies beyond B/2 = 0.7: the cut misses the footing.
        {1.4, "x|-|presjek izvan temelja|-|0|-|-|0", 0.0},
    };
    for (const Case& c : cases) {
        TVornakInput in = ExampleInput();
        in.B = c.b;
        TCalcResult res;
        TReport rep;
        TCalcContext ctx(in, res, rep, TCalcPolicy{});
        TBendingDesign design;
        design.X.DFace = 543;
        design.Y.DFace = 530;
        design.BarX.AsProv = 20.01;
        design.BarY.AsProv = 18.10;
        WriteShearSection(ctx, {CentralPatch(in.B, in.L, 0.4, 1500 / 0.16)}, design);
        const std::vector<std::string> rows = test::SectionTable(rep, "3.6 ");
        ASSERT_EQ(rows.size(), 3u) << c.b;
        EXPECT_EQ(rows[1], c.row_x) << c.b;
        EXPECT_EQ(rows[2].rfind("y|K1 max N|0,730|530|0,0|", 0), 0u) << rows[2];
        ASSERT_EQ(res.NumChecks, 1);
        EXPECT_EQ(res.Checks[0].Name, "GSN - poprečna sila");
        EXPECT_EQ(res.Checks[0].Ratio, c.eta);
    }
}

TEST(ShearSection, CutOutsideInXOnlyInAFullCalculation) {
    TVornakInput in = ExampleInput();
    in.B = 1.4;
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    ASSERT_EQ(res.ErrorText, "");
    const std::vector<std::string> rows = test::SectionTable(rep, "3.6 ");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "x|-|presjek izvan temelja|-|0|-|-|0");
    EXPECT_EQ(rows[2].rfind("y|K", 0), 0u) << rows[2];
    EXPECT_GT(res.Checks[5].Ratio, 0);
}

TEST(AnchorPoint, UniformPressureGivesTheClosedForm) {
    TVornakInput in = ExampleInput();  // x: x_e = 1.2 - 0.35 * 0.4 = 1.06 m
    const TPressure p = Uniform(2.4, 2.0, 300);
    TBarSet bars;
    bars.Dia = 12;
    bars.AsProv = 20.0;
    bars.ShapeA = 480;
    const double d_face = 540;
    const double x = 0.5;
    const TAnchorPoint pt = EvaluateAnchorPoint(in, p, axX, bars, d_face, x);
    ASSERT_TRUE(pt.Usable);
    const double r = 300 * 2.0 * x;  // R of the strip of length x, acting at x/2
    const double ze = 1.06 - x / 2;
    const double fs = r * ze / (0.9 * 0.540);
    const double sigma = 10 * fs / 20.0;
    const double fbd = 2.25 * ConcreteFctd(in);
    EXPECT_NEAR(pt.R, r, 1e-9);
    EXPECT_NEAR(pt.Ze, ze, 1e-9);
    EXPECT_NEAR(pt.Fs, fs, 1e-6);
    EXPECT_NEAR(pt.SigmaSd, sigma, 1e-6);
    EXPECT_NEAR(pt.LbRqd, 3 * sigma / fbd, 1e-6);
    EXPECT_NEAR(pt.Lbd, pt.LbRqd, 1e-9);
    EXPECT_DOUBLE_EQ(pt.LAv, 500 - 50 + 480);
    EXPECT_NEAR(pt.Eta, pt.Lbd / pt.LAv, 1e-15);
    EXPECT_NEAR(BondStrength(in), fbd, 1e-15);
}

TEST(AnchorPoint, StressCapAndMinimumLengths) {
    TVornakInput in = ExampleInput();
    TBarSet bars;
    bars.ShapeA = 300;
    struct Case {
        int dia;
        double as, q, sigma, lbd;
    } cases[] = {
        // A tiny area: the stress stops at f_yd.
        {12, 0.01, 300, 500 / 1.15, 3 * (500 / 1.15) / (2.25 * ConcreteFctd(in))},
        // Light load: the minimum lengths, 10 diameters for 12 mm, 100 mm for 10 mm and less.
        {12, 100, 1, -1, 120},
        {10, 100, 1, -1, 100},
        {8, 100, 1, -1, 100},
    };
    for (const Case& c : cases) {
        bars.Dia = c.dia;
        bars.AsProv = c.as;
        const TAnchorPoint pt = EvaluateAnchorPoint(in, Uniform(2.4, 2.0, c.q), axX, bars, 540, 0.4);
        if (c.sigma > 0) {
            EXPECT_DOUBLE_EQ(pt.SigmaSd, c.sigma) << c.dia;
        }
        EXPECT_NEAR(pt.Lbd, c.lbd, 1e-9) << c.dia;
    }
}

TEST(AnchorPoint, UnloadedAndUnusablePointsAreSkipped) {
    TVornakInput in = ExampleInput();
    TBarSet bars;
    bars.Dia = 12;
    bars.AsProv = 20;
    bars.ShapeA = 0;
    // Reaction only under the column: nothing beyond a point near the edge.
    const TAnchorPoint empty =
        EvaluateAnchorPoint(in, CentralPatch(2.4, 2.0, 0.4, 1000), axX, bars, 540, 0.1325);
    EXPECT_FALSE(empty.Loaded);
    EXPECT_FALSE(empty.Usable);
    // 1000 x - Cnom + ShapeA = 1 mm exactly: no usable length.
    bars.ShapeA = 1;
    const TAnchorPoint short_leg = EvaluateAnchorPoint(in, Uniform(2.4, 2.0, 300), axX, bars, 540, 0.05);
    EXPECT_TRUE(short_leg.Loaded);
    EXPECT_FALSE(short_leg.Usable);
    // Reaction only within 0.1 m of the centre, short of the last point 0.14 m from it: the
    // direction writes no row and adds 0.
    const TAnchorage none = SearchAnchorage(in, {CentralPatch(2.4, 2.0, 0.2, 1000)}, axX, bars, 540);
    EXPECT_FALSE(none.Found);
    EXPECT_EQ(none.Eta, 0);
}

TEST(AnchorSearch, EightPointsUpToInsideTheColumnFace) {
    TVornakInput in = ExampleInput();
    TBarSet bars;
    bars.Dia = 12;
    bars.AsProv = 20;
    // A short leg makes the point nearest the edge the worst: x = x_e / 8.
    bars.ShapeA = 40;
    const TAnchorage a = SearchAnchorage(in, {Uniform(2.4, 2.0, 300)}, axX, bars, 540);
    ASSERT_TRUE(a.Found);
    EXPECT_DOUBLE_EQ(a.Xe, 1.2 - 0.35 * 0.4);
    EXPECT_DOUBLE_EQ(a.Worst.X, a.Xe / 8);
    // The last point lies 0.15 c inside the column face.
    EXPECT_NEAR(in.B / 2 - a.Xe, in.Bc / 2 - 0.15 * in.Bc, 1e-12);
}

TEST(AnchorSection, RatioExactlyOneKeepsTheBarsAndOneMillimetreLessFails) {
    // B/2 - 0.35 Bc = 1.35 - 0.35 = 1 exactly: the first point lies at x = 0.125 m, where a 10 mm bar
    // under light load needs 100 mm and has 125 - 50 + ShapeA.
    struct Case {
        double leg;
        bool ok;
    } cases[] = {{25, true}, {24, false}};
    for (const Case& c : cases) {
        TVornakInput in = ExampleInput();
        in.B = 2.7;
        in.Bc = 1.0;
        TCalcResult res;
        TReport rep;
        TCalcContext ctx(in, res, rep, TCalcPolicy{});
        TBendingDesign design;
        design.X.DFace = design.Y.DFace = 500;
        // The bars come with the bending design; the section clears BarsOk in the result.
        for (TBarSet* b : {&design.BarX, &design.BarY}) {
            b->Dia = 10;
            b->AsProv = 20;
            b->BarsOk = true;
        }
        design.BarX.ShapeA = c.leg;
        design.BarY.ShapeA = 400;
        WriteAnchorageSection(ctx, {Uniform(in.B, in.L, 100)}, design);
        EXPECT_EQ(res.BarX.BarsOk, c.ok) << c.leg;
        EXPECT_TRUE(res.BarY.BarsOk);
        ASSERT_EQ(res.NumChecks, 1);
        EXPECT_EQ(res.Checks[0].Name, "GSN - sidrenje");
        EXPECT_EQ(res.Checks[0].Ok, c.ok) << c.leg;
        if (c.ok) {
            EXPECT_EQ(res.Checks[0].Ratio, 1.0);
        }
        const std::vector<std::string> rows = test::SectionTable(rep, "3.7 ");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].rfind("x|0,125|", 0), 0u) << rows[1];
    }
}

TEST(AnchorSection, ExampleRowsAndBond) {
    TCalcResult res;
    TReport rep;
    Calculate(ExampleInput(), res, rep);
    const std::vector<std::string> rows = test::SectionTable(rep, "3.7 ");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(
        rows[0],
        "Smjer|x [m]|R [kN]|z_e [m]|F_s [kN]|\\sig_sd [MPa]|l_b,rqd [mm]|l_bd [mm]|raspoloživo [mm]|\\eta");
    EXPECT_EQ(rows[1].rfind("x|0,663|", 0), 0u) << rows[1];  // 5/8 of x_e = 1.06
    EXPECT_EQ(rows[2].rfind("y|0,537|", 0), 0u) << rows[2];  // 5/8 of x_e = 0.86
    EXPECT_TRUE(res.BarX.BarsOk);
    EXPECT_TRUE(res.BarY.BarsOk);
}

}  // namespace
}  // namespace vornak

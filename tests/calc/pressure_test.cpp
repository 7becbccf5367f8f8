// Contact pressure distributions, and the report sections that use them (3.3 and 4.1, the abort).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/pressure.h"
#include "support/report_query.h"
#include "text/number_text.h"

namespace vornak {
namespace {

// Midpoint sums of the pressure field on the 80 x 80 grid, read through PressureAt only.
struct TGridSums {
    double N = 0, Mx = 0, My = 0;
};

TGridSums GridSums(const TPressure& p) {
    const int n = 80;
    const double dx = p.B / n, dy = p.L / n;
    TGridSums s;
    for (int j = 0; j < n; ++j) {
        const double x = (j + 0.5) * dx - p.B / 2;
        for (int k = 0; k < n; ++k) {
            const double y = (k + 0.5) * dy - p.L / 2;
            const double q = PressureAt(p, x, y) * dx * dy;
            s.N += q;
            s.My += x * q;
            s.Mx += y * q;
        }
    }
    return s;
}

TEST(Pressure, CentricLoadIsUniformWithFullContact) {
    const TPressure p = SolvePressure(2.4, 2.0, 960, 0, 0);
    ASSERT_TRUE(p.Valid);
    EXPECT_EQ(p.Mode, pmLinear);
    EXPECT_DOUBLE_EQ(p.P0, 200);
    EXPECT_DOUBLE_EQ(MaxPressure(p), 200);
    EXPECT_DOUBLE_EQ(ContactRatio(p), 1);
    EXPECT_DOUBLE_EQ(PressureAt(p, 1.2, 1.0), 200);  // the corner itself belongs to the base
    EXPECT_DOUBLE_EQ(PressureAt(p, 1.201, 0), 0);    // outside the footing
    EXPECT_DOUBLE_EQ(PressureAt(p, 0, -1.001), 0);
}

TEST(Pressure, ResultantOnTheKernEdgeStaysLinear) {
    // e_x/B + e_y/L = 1/12 + 1/12: the least loaded corner is just zero.
    const double B = 2.4, L = 2.0, N = 1000;
    const TPressure p = SolvePressure(B, L, N, N * L / 12, N * B / 12);
    ASSERT_TRUE(p.Valid);
    EXPECT_EQ(p.Mode, pmLinear);
    EXPECT_NEAR(PressureAt(p, -B / 2, -L / 2), 0, 1e-9);
    EXPECT_NEAR(MaxPressure(p), 2 * N / (B * L), 1e-9);  // N/A (1 + 6e_x/B + 6e_y/L)
    EXPECT_DOUBLE_EQ(ContactRatio(p), 1);
}

// Uniaxial eccentricity B/6 < e < B/2: the closed form of a triangular pressure block of length
// c = 3 (B/2 - e) with p_max = 2N / (3 L (B/2 - e)). The grid solution may differ by the position of
// the zero line within one cell.
TEST(Pressure, UniaxialNoTensionMatchesTheTriangularBlock) {
    const double B = 2.4, L = 2.0, N = 1000;
    const double dx = B / 80;
    for (const double e_rel : {0.2, 0.25, 0.3, 0.4, 0.45}) {
        SCOPED_TRACE("e/B = " + std::to_string(e_rel));
        const double e = e_rel * B;
        const TPressure p = SolvePressure(B, L, N, 0, N * e);
        ASSERT_TRUE(p.Valid);
        ASSERT_EQ(p.Mode, pmNoTension);
        EXPECT_NEAR(p.GradY, 0, 1e-9);

        const double c_exact = 3 * (B / 2 - e);
        const double c = B / 2 + p.P0 / p.GradX;  // the zero line lies at x = -P0/GradX
        EXPECT_NEAR(c, c_exact, dx);
        const double pmax_exact = 2 * N / (3 * L * (B / 2 - e));
        EXPECT_NEAR(MaxPressure(p) / pmax_exact, 1, dx / 2 / c_exact);
        EXPECT_NEAR(ContactRatio(p), c_exact / B, dx / B);
        EXPECT_DOUBLE_EQ(PressureAt(p, -B / 2, 0), 0);

        const TGridSums s = GridSums(p);
        EXPECT_NEAR(s.N, N, 1e-6 * N);
        EXPECT_NEAR(s.My, N * e, 1e-6 * N * e);
        EXPECT_NEAR(s.Mx, 0, 1e-6 * N * L);
    }
}

TEST(Pressure, UniaxialNoTensionAlongY) {
    const double B = 2.4, L = 2.0, N = 1000, e = L / 4;
    const TPressure p = SolvePressure(B, L, N, -N * e, 0);
    ASSERT_EQ(p.Mode, pmNoTension);
    EXPECT_NEAR(MaxPressure(p), 2 * N / (3 * B * (L / 2 - e)), 2 * N / (3 * B * (L / 2 - e)) * 0.01);
    EXPECT_NEAR(ContactRatio(p), 0.75, 1.0 / 80);
    EXPECT_GT(PressureAt(p, 0, -L / 2), 0);  // a negative Mx loads the negative y edge
    EXPECT_DOUBLE_EQ(PressureAt(p, 0, L / 2), 0);
}

TEST(Pressure, BiaxialNoTensionCarriesAllActions) {
    const double B = 3.0, L = 2.0, N = 800, Mx = 160, My = -300;
    const TPressure p = SolvePressure(B, L, N, Mx, My);
    ASSERT_TRUE(p.Valid);
    ASSERT_EQ(p.Mode, pmNoTension);
    const TGridSums s = GridSums(p);
    EXPECT_NEAR(s.N, N, 1e-6 * N);
    EXPECT_NEAR(s.Mx, Mx, 1e-6 * std::fabs(Mx));
    EXPECT_NEAR(s.My, My, 1e-6 * std::fabs(My));
    EXPECT_GT(ContactRatio(p), 0.3);
    EXPECT_LT(ContactRatio(p), 1);
    // The most loaded corner is the one towards the resultant (-x, +y).
    EXPECT_DOUBLE_EQ(MaxPressure(p), PressureAt(p, -B / 2, L / 2));
}

TEST(Pressure, NoDistributionWithoutLoadOrArea) {
    struct TCase {
        double B, L, N, Mx, My;
        TPressMode Mode;
    };
    const TCase cases[] = {
        {2.4, 2.0, 0, 0, 0, pmLinear},  // N <= 0
        {2.4, 2.0, -100, 0, 0, pmLinear},
        {0, 2.0, 100, 0, 0, pmLinear},                   // no base
        {2.4, 2.0, 100, 0, 0.6 * 2.4 * 100, pmUniform},  // resultant beyond the edge
        {2.4, 2.0, 100, 100, 0, pmUniform},              // exactly on the edge: no effective width
    };
    for (const TCase& c : cases) {
        const TPressure p = SolvePressure(c.B, c.L, c.N, c.Mx, c.My);
        EXPECT_FALSE(p.Valid);
        EXPECT_EQ(p.Mode, c.Mode);
        EXPECT_EQ(PressureAt(p, 0, 0), 0);
        EXPECT_EQ(MaxPressure(p), 0);
        EXPECT_EQ(ContactRatio(p), 0);
        EXPECT_EQ(CutActions(p, axX, 0).R, 0);
    }
}

// A resultant within half a cell of the edge leaves fewer than 4 loaded cells: the grid cannot
// carry it, and the uniform pressure on the effective area takes over.
TEST(Pressure, ResultantAtTheEdgeFallsBackToUniform) {
    const double B = 2.4, L = 2.0, N = 100, My = 119;
    const TPressure p = SolvePressure(B, L, N, 0, My);
    ASSERT_TRUE(p.Valid);
    ASSERT_EQ(p.Mode, pmUniform);
    EXPECT_NEAR(p.Bef, 0.02, 1e-12);
    EXPECT_NEAR(p.PUni, N / (0.02 * L), 1e-6);
    EXPECT_DOUBLE_EQ(MaxPressure(p), p.PUni);
    EXPECT_DOUBLE_EQ(ContactRatio(p), p.Bef * p.Lef / (B * L));
    // The plane keeps the linear values.
    EXPECT_DOUBLE_EQ(p.P0, N / (B * L));
    EXPECT_DOUBLE_EQ(p.GradX, 12 * My / (L * B * B * B));
    // PUni on the rectangle centred on the resultant, zero elsewhere.
    EXPECT_DOUBLE_EQ(PressureAt(p, 1.19, 0), p.PUni);
    EXPECT_DOUBLE_EQ(PressureAt(p, 1.2, 1.0), p.PUni);
    EXPECT_DOUBLE_EQ(PressureAt(p, 1.17, 0), 0);
    EXPECT_DOUBLE_EQ(PressureAt(p, 0, 0), 0);
}

// Across the whole range of eccentricities the solution ends within its iteration cap with
// finite values, and whenever it is the no-tension plane it carries the actions on its grid.
TEST(Pressure, EveryEccentricityEndsFiniteAndInBalance) {
    const double B = 1.7, L = 3.1, N = 2500;
    for (int i = 0; i <= 25; ++i) {
        for (int k = 0; k <= 25; ++k) {
            const double fx = 0.499 * i / 25, fy = 0.499 * k / 25;
            const double Mx = (k % 2 ? -1 : 1) * N * fy * L, My = N * fx * B;
            const TPressure p = SolvePressure(B, L, N, Mx, My);
            SCOPED_TRACE(std::to_string(fx) + " " + std::to_string(fy));
            ASSERT_TRUE(p.Valid);
            ASSERT_TRUE(std::isfinite(p.P0) && std::isfinite(p.GradX) && std::isfinite(p.GradY));
            ASSERT_TRUE(std::isfinite(MaxPressure(p)));
            const double c = ContactRatio(p);
            ASSERT_GT(c, 0);
            ASSERT_LE(c, 1);
            if (p.Mode != pmNoTension) continue;
            const TGridSums s = GridSums(p);
            EXPECT_NEAR(s.N, N, 1e-6 * N);
            EXPECT_NEAR(s.My, My, 1e-6 * N * B);
            EXPECT_NEAR(s.Mx, Mx, 1e-6 * N * L);
        }
    }
}

TEST(CutResultant, UniformPressureGivesTheStripResultant) {
    const double B = 2.4, L = 2.0, q = 150;
    const TPressure p = SolvePressure(B, L, q * B * L, 0, 0);
    // Axis x: half = B/2, the strip is L wide.
    TCutForce f = CutResultant(p, axX, +1, 0);
    EXPECT_NEAR(f.R, q * L * (B / 2), 1e-9);
    EXPECT_NEAR(f.M, q * L * (B / 2) * (B / 2) / 2, 1e-9);
    f = CutResultant(p, axY, -1, 0.4);
    EXPECT_NEAR(f.R, q * B * 0.6, 1e-9);
    EXPECT_NEAR(f.M, q * B * 0.6 * 0.6 / 2, 1e-9);
    for (const double a : {1.2, 1.5}) {
        f = CutResultant(p, axX, -1, a);
        EXPECT_EQ(f.R, 0);
        EXPECT_EQ(f.M, 0);
    }
}

TEST(CutResultant, LinearPressureAndTheLargerSide) {
    // p = P0 + g x: the resultant beyond the cut a on the + side is L (P0 (h - a) + g (h^2 - a^2)/2),
    // which the midpoint rule integrates exactly; its moment about the cut is quadratic in s, so
    // the 60-cell rule is off by g L (h - a)^3 / 12 / 60^2 at most.
    const double B = 3.0, L = 2.0, N = 1200, My = 200;
    const TPressure p = SolvePressure(B, L, N, 0, My);
    ASSERT_EQ(p.Mode, pmLinear);
    const double h = B / 2, a = 0.3, g = p.GradX;
    const double r_plus = L * (p.P0 * (h - a) + g * (h * h - a * a) / 2);
    const double r_minus = L * (p.P0 * (h - a) - g * (h * h - a * a) / 2);
    const double d = h - a;
    const double m_plus = L * (p.P0 * d * d / 2 + g * (a * d * d / 2 + d * d * d / 3));
    const double m_minus = L * (p.P0 * d * d / 2 - g * (a * d * d / 2 + d * d * d / 3));
    const double m_tol = std::fabs(g) * L * d * d * d / 12 / 3600 + 1e-9;
    EXPECT_NEAR(CutResultant(p, axX, +1, a).R, r_plus, 1e-9);
    EXPECT_NEAR(CutResultant(p, axX, -1, a).R, r_minus, 1e-9);
    EXPECT_NEAR(CutResultant(p, axX, +1, a).M, m_plus, m_tol);
    EXPECT_NEAR(CutResultant(p, axX, -1, a).M, m_minus, m_tol);
    const TCutForce f = CutActions(p, axX, a);
    EXPECT_NEAR(f.R, r_plus, 1e-9);
    EXPECT_NEAR(f.M, m_plus, m_tol);
}

TEST(CutActions, UniformBlockOffCentre) {
    // PUni = 100 kPa on x from -1 to 2 of a 4 x 1 base (the block touches the edge on the side of
    // the resultant). Built by hand so that the cut sums see exactly this block.
    TPressure p;
    p.Valid = true;
    p.Mode = pmUniform;
    p.B = 4.0;
    p.L = 1.0;
    p.Ex = 0.5;
    p.Bef = 3.0;
    p.Lef = 1.0;
    p.PUni = 100;
    const TCutForce plus = CutResultant(p, axX, +1, 0);
    const TCutForce minus = CutResultant(p, axX, -1, 0);
    EXPECT_NEAR(plus.R, 200, 1e-9);
    EXPECT_NEAR(plus.M, 200, 1e-9);  // 100 x 2^2 / 2
    EXPECT_NEAR(minus.R, 100, 1e-9);
    EXPECT_NEAR(minus.M, 50, 1e-9);
    const TCutForce f = CutActions(p, axX, 0);
    EXPECT_DOUBLE_EQ(f.R, plus.R);
    EXPECT_DOUBLE_EQ(f.M, plus.M);
    // Across the other axis the block is the full width: both sides carry the same.
    const TCutForce y = CutActions(p, axY, 0);
    EXPECT_NEAR(y.R, 150, 1e-9);
    EXPECT_NEAR(y.M, 300 * 0.25 / 2, 1e-9);
}

// ---- Report sections 3.3 and 4.1 and the abort, through the whole calculation ----

TEST(PressureSections, ExampleDesignAndServicePressures) {
    const TVornakInput in = ExampleInput();
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    ASSERT_TRUE(res.ErrorText.empty());

    const auto uls = test::SectionTable(rep, "3.3");
    ASSERT_EQ(uls.size(), 4u);
    // K1: N / A + 6 My / (B^2 L) + 6 Mx / (L^2 B) = 312.5 + 62.5 + 37.5
    EXPECT_EQ(uls[1], "K1 max N|0,080|0,040|linearna|412,5|100");
    EXPECT_DOUBLE_EQ(res.SigMaxUls, MaxPressure(res.PressUls));
    EXPECT_NEAR(res.SigMaxUls, 412.5, 1e-9);
    EXPECT_DOUBLE_EQ(res.PressUls.N, 1500);

    const auto sls = test::SectionTable(rep, "4.1");
    ASSERT_EQ(sls.size(), 4u);
    // V = 1500/1.4 + 72.0 + 54.72
    EXPECT_EQ(sls[1].substr(0, sls[1].find('|', 9)), "K1 max N|1198,1");
    EXPECT_DOUBLE_EQ(res.PressSls.N, 1500 / 1.4 + res.Gt + res.Gz);
    EXPECT_DOUBLE_EQ(res.SigMaxSls, MaxPressure(res.PressSls));
}

const TCheck* FindCheck(const TCalcResult& res, const std::string& name) {
    for (int i = 0; i < res.NumChecks; ++i) {
        if (res.Checks[static_cast<std::size_t>(i)].Name == name)
            return &res.Checks[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

TEST(PressureSections, UpliftCheckAndNoTensionRows) {
    TVornakInput in = ExampleInput();
    in.NumLC = 2;
    in.LC[0] = {"A", 1000, 0, 0};
    in.LC[1] = {"B", 400, 0, 300};  // net e_x = 0.75 m > B/6
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    ASSERT_TRUE(res.ErrorText.empty());

    const auto uls = test::SectionTable(rep, "3.3");
    ASSERT_EQ(uls.size(), 3u);
    EXPECT_EQ(uls[1], "A|0,000|0,000|linearna|208,3|100");
    // Triangular block 3 (1.2 - 0.75) = 1.35 m long: 56 % of B, p_max = 2 N / (1.35 L) = 296.3 kPa.
    EXPECT_TRUE(uls[2].starts_with("B|0,750|0,000|bez vlaka|")) << uls[2];
    EXPECT_EQ(uls[2].substr(uls[2].rfind('|')), "|56");
    EXPECT_NEAR(res.SigMaxUls, 296.3, 0.5);
    EXPECT_DOUBLE_EQ(res.PressUls.N, 400);

    // Characteristic B: V = 400/1.4 + G, e_x = (300/1.4) / V beyond the kern: uplift, sigma_min floored.
    const double v = 400 / 1.4 + res.Gt + res.Gz;
    const double u = 300 / 1.4 / v / in.B;
    const auto sls = test::SectionTable(rep, "4.1");
    ASSERT_EQ(sls.size(), 3u);
    EXPECT_NE(sls[2].find("|" + FloatToTextComma(3, u) + "|"), std::string::npos);
    EXPECT_NE(sls[2].find("|0,0|"), std::string::npos);
    const TCheck* uplift = FindCheck(res, "GSU - odizanje temelja");
    ASSERT_NE(uplift, nullptr);
    EXPECT_NEAR(uplift->Ratio, 6 * u, 1e-12);
    EXPECT_FALSE(uplift->Ok);
    EXPECT_FALSE(res.AllOk);
    EXPECT_EQ(res.PressSls.Mode, pmNoTension);
}

TEST(PressureSections, ResultantOutsideTheFootingAbortsAfterEccentricity) {
    TVornakInput in = ExampleInput();
    in.NumLC = 3;
    in.LC[0] = {"K1", 1000, 0, 0};
    in.LC[1] = {"K2", 100, 0, 150};  // net e_x = 1.5 m > B/2
    in.LC[2] = {"K3", 100, 150, 0};  // also outside, but K2 comes first
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);

    const std::string msg = "Kombinacija K2: rezultanta je izvan temelja - povećajte dimenzije.";
    EXPECT_EQ(res.ErrorText, msg);
    EXPECT_FALSE(res.AllOk);
    ASSERT_EQ(res.NumChecks, 2);
    EXPECT_EQ(res.Checks[0].Name, "GSN - nosivost tla");
    EXPECT_EQ(res.Checks[1].Name, "GSN - ekscentricitet");
    const TRepItem& last = rep.Item(rep.Count() - 1);
    EXPECT_EQ(last.Kind, rkCheck);
    EXPECT_EQ(last.Text, msg);
    EXPECT_FALSE(last.Ok);
    EXPECT_EQ(last.Ratio, -1);
    EXPECT_TRUE(test::SectionTable(rep, "3.3").empty());
}

}  // namespace
}  // namespace vornak

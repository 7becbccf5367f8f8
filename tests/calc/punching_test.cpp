// Punching: Table 6.1, W_1, the reaction inside a perimeter, perimeter limits and resistances.
#include <gtest/gtest.h>

#include "calc/pressure_fixtures.h"

#include <cmath>
#include <numbers>

#include "calc/punching.h"

namespace vornak {
namespace {

using testing::Uniform;

TEST(PunchK, Table61InterpolatedAndClamped) {
    struct Case {
        double ratio, k;
    } cases[] = {{0.2, 0.45}, {0.4, 0.45}, {0.5, 0.45}, {0.75, 0.525}, {1.0, 0.60},
                 {1.5, 0.65}, {2.0, 0.70}, {2.5, 0.75}, {3.0, 0.80},   {5.0, 0.80}};
    for (const Case& c : cases)
        EXPECT_NEAR(PunchK(1.0, c.ratio), c.k, 1e-12) << c.ratio;
    // A column 0.2 x 0.5: about y (c1 = Bc) 0.4 -> 0.45, about x (c1 = Lc) 2.5 -> 0.75.
    EXPECT_NEAR(PunchK(0.5, 0.2), 0.45, 1e-12);
    EXPECT_NEAR(PunchK(0.2, 0.5), 0.75, 1e-12);
    EXPECT_NEAR(PunchK(0.4, 0.4), 0.60, 1e-12);
}

TEST(PunchW, RectangularColumn) {
    EXPECT_DOUBLE_EQ(PunchW(0, 0.5, 0.3), 0.3 * 0.3 / 2 + 0.3 * 0.5);
    EXPECT_NEAR(PunchW(0.2, 0.5, 0.3), 0.045 + 0.15 + 2 * 0.5 * 0.2 + std::numbers::pi * 0.3 * 0.2 + 4 * 0.04,
                1e-12);
}

TEST(PunchReaction, UniformPressureOverTheRoundedRectangle) {
    // 1.2 x 1.2 on a 120 x 120 grid: cells of 10 mm, the 0.4 x 0.4 column covers 40 x 40 of them.
    const TPressure p = Uniform(1.2, 1.2, 100);
    EXPECT_NEAR(PunchReaction(p, 0, 0.2, 0.2), 100 * 0.16, 1e-9);
    const double a = 0.1;
    const double area = 0.16 + 2 * a * (0.4 + 0.4) + std::numbers::pi * a * a;
    EXPECT_NEAR(PunchReaction(p, a, 0.2, 0.2), 100 * area, 100 * area * 0.01);
    // Beyond the footing there is nothing to add.
    EXPECT_NEAR(PunchReaction(p, 2.0, 0.2, 0.2), 100 * 1.44, 1e-9);
}

TEST(PerimeterDistances, StopAtTheFootingEdgeAndSkipATouchingPerimeter) {
    TVornakInput in = ExampleInput();
    in.B = 4.0, in.L = 4.0, in.Bc = 0.5, in.Lc = 0.5;
    // d = 0.5 m: a = 0.125 ... 1.0, a/d = 0.25 ... 2.00, all inside.
    const std::vector<double> full = PerimeterDistances(in, 0.5, 0.25);
    ASSERT_EQ(full.size(), 8u);
    EXPECT_DOUBLE_EQ(full.front(), 0.125);
    EXPECT_DOUBLE_EQ(full.back(), 1.0);
    EXPECT_EQ(PerimeterDistances(in, 0.5, 0.05).size(), 40u);

    // B/2 - Bc/2 = 0.75: the perimeter at a = 0.75 touches the edge and is not examined.
    in.B = 2.0;
    EXPECT_FALSE(PerimeterInside(in, 0.75));
    EXPECT_TRUE(PerimeterInside(in, 0.625));
    const std::vector<double> cut = PerimeterDistances(in, 0.5, 0.25);
    ASSERT_EQ(cut.size(), 5u);
    EXPECT_DOUBLE_EQ(cut.back(), 0.625);
    // The same holds for y.
    in.B = 4.0, in.L = 2.0;
    EXPECT_EQ(PerimeterDistances(in, 0.5, 0.25).size(), 5u);
    // A footing too small for the first step, and a depth that would never advance.
    in.L = 0.52;
    EXPECT_TRUE(PerimeterDistances(in, 0.5, 0.05).empty());
    EXPECT_TRUE(PerimeterDistances(in, 0, 0.05).empty());
}

TEST(EvaluatePerimeter, BetaIsOneWithoutMoments) {
    const TVornakInput in = ExampleInput();
    const TPunchBase base{543, 531, 20.36, 24.43};
    const TPressure p = Uniform(in.B, in.L, 1500 / (in.B * in.L));
    for (double a : {0.1, 0.3, 0.6}) {
        const TPerimeter per = EvaluatePerimeter(in, base, p, 1500, 0, 0, a);
        ASSERT_TRUE(per.Loaded) << a;
        EXPECT_DOUBLE_EQ(per.Beta, 1.0) << a;
        EXPECT_DOUBLE_EQ(per.D, (543 + 531) / 2.0);
        EXPECT_NEAR(per.U, 1.6 + 2 * std::numbers::pi * a, 1e-12);
        EXPECT_NEAR(per.VRed, 1500 - per.DeltaV, 1e-9);
        EXPECT_NEAR(per.VEd, per.VRed / (per.U * per.D / 1000) / 1000, 1e-12);
    }
    // Moments raise beta; the sign of a moment does not matter.
    const TPerimeter m = EvaluatePerimeter(in, base, p, 1500, 60, 120, 0.3);
    const TPerimeter n = EvaluatePerimeter(in, base, p, 1500, -60, -120, 0.3);
    EXPECT_GT(m.Beta, 1.0);
    EXPECT_DOUBLE_EQ(m.Beta, n.Beta);
}

TEST(EvaluatePerimeter, SizeFactorCappedAtTwo) {
    // Prismatic footing: the depth along the perimeter is the face depth. The provided areas
    // grow with the depth so that rho_l stays 0.005; then v_Rd,c / (2d/a) changes with k alone.
    TVornakInput in = ExampleInput();
    in.H = 1.0;
    const TPressure p = Uniform(in.B, in.L, 0);
    auto resistance = [&](double d) {
        const TPunchBase base{d, d, 0.005 * 1000 * in.L * d / 100, 0.005 * 1000 * in.B * d / 100};
        EXPECT_NEAR(PunchRhoL(in, base), 0.005, 1e-12);
        const TPerimeter per = EvaluatePerimeter(in, base, p, 100, 0, 0, 0.1);
        return per.VRd / (2 * d / 1000 / 0.1);
    };
    const double cbrt_term = std::cbrt(100 * 0.005 * 25);
    EXPECT_NEAR(resistance(150), 0.12 * 2 * cbrt_term, 1e-12);
    EXPECT_NEAR(resistance(200), 0.12 * 2 * cbrt_term, 1e-12);
    EXPECT_NEAR(resistance(400), 0.12 * (1 + std::sqrt(0.5)) * cbrt_term, 1e-12);
}

TEST(PunchRhoL, CappedAtTwoPercent) {
    const TVornakInput in = ExampleInput();
    const TPunchBase heavy{500, 500, 400, 400};  // 4 % each way
    EXPECT_DOUBLE_EQ(PunchRhoL(in, heavy), 0.02);
    const TPunchBase light{500, 500, 0.002 * 1000 * 2.0 * 500 / 100, 0.008 * 1000 * 2.4 * 500 / 100};
    EXPECT_NEAR(PunchRhoL(in, light), 0.004, 1e-12);
    // A footing thinner than its cover and bars: no ratio rather than the root of a negative.
    const TPunchBase thin{28, -2, 93.27, 112.9};
    EXPECT_EQ(PunchRhoL(in, thin), 0);
}

TEST(SearchPunching, ReactionAboveTheForceLeavesNothingToCheck) {
    TVornakInput in = ExampleInput();
    in.NumLC = 1;
    // A tiny footing leaves one perimeter (a = 0.05 d); a reaction of twice the force over the
    // base puts more than the force inside it.
    in.B = 0.5, in.L = 0.5;
    const std::vector<TPressure> press = {Uniform(in.B, in.L, 2 * 1500 / 0.25)};
    const TPunchSearch s = SearchPunching(in, TPunchBase{543, 531, 20, 20}, press, 0.537);
    EXPECT_EQ(s.EtaMax, 0);
    EXPECT_EQ(s.ACrit, 0);
    EXPECT_EQ(s.Lc, 1);
}

}  // namespace
}  // namespace vornak

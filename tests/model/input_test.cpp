// Material values and footing geometry derived from the input.
#include <gtest/gtest.h>

#include <cmath>

#include "model/footing.h"
#include "model/input.h"

namespace vornak {
namespace {

TEST(Materials, ExampleValues) {
    const TVornakInput in = ExampleInput();
    EXPECT_EQ(ConcreteClassName(in), "C25/30");
    EXPECT_NEAR(ConcreteFcd(in), 16.667, 5e-4);
    EXPECT_NEAR(ConcreteFctm(in), 2.565, 5e-4);
    EXPECT_NEAR(ConcreteFctd(in), 1.197, 5e-4);
    EXPECT_NEAR(SteelFyd(in), 434.8, 5e-2);
    EXPECT_NEAR(BarArea(12), 113.10, 5e-3);
    EXPECT_NEAR(BarMass(12), 0.888, 5e-4);
}

TEST(Materials, ClassTableAndOutOfRangeIndex) {
    TVornakInput in = ExampleInput();
    struct Case {
        int beton;
        const char* name;
        double fck;
    } cases[] = {
        {0, "C16/20", 16}, {7, "C50/60", 50}, {8, "C12/15", 12}, {-1, "C25/30", 25}, {9, "C25/30", 25}};
    for (const Case& c : cases) {
        in.Beton = c.beton;
        EXPECT_EQ(ConcreteClassName(in), c.name) << c.beton;
        EXPECT_EQ(ConcreteFck(in), c.fck) << c.beton;
    }
}

TEST(Footing, VolumeAndFormworkByShape) {
    TVornakInput in = ExampleInput();
    EXPECT_NEAR(FootingVolume(in), 2.88, 1e-12);
    EXPECT_NEAR(FormworkArea(in), 5.28, 1e-12);
    in.Tip = 3;  // unknown shapes are prismatic
    EXPECT_NEAR(FootingVolume(in), 2.88, 1e-12);
    EXPECT_EQ(FootingPieces(in).size(), 1u);

    in.Tip = 1;  // 2.4 x 2.0 x 0.4 + 1.2 x 1.0 x 0.2
    EXPECT_NEAR(FootingVolume(in), 1.92 + 0.24, 1e-12);
    EXPECT_NEAR(FormworkArea(in), 2 * 4.4 * 0.4 + 2 * 2.2 * 0.2, 1e-12);

    in.Tip = 2;  // block 2.4 x 2.0 x 0.3, frustum to 0.6 x 0.6 over 0.3: slopes 0.3/0.9 and 0.3/0.7, flat
    const double frustum = 0.3 / 6 * (4.8 + 0.36 + 4 * 1.5 * 1.3);
    EXPECT_NEAR(FootingVolume(in), 1.44 + frustum, 1e-12);
    EXPECT_NEAR(FormworkArea(in), 2 * 4.4 * 0.3, 1e-12);
}

TEST(Footing, FormworkOnlyForFacesSteeperThanTheLimit) {
    TVornakInput in = ExampleInput();
    in.Tip = 2;
    in.H0 = 0.5;
    in.H = 1.17;  // rise 0.67 over the x run of 1.0: a slope of 0.67, cast without formwork
    in.Bt = 0.4;
    in.Lt = 1.9;  // y run 0.05: steep, the two faces sloping in y need formwork
    const double h = in.H - in.H0;
    const double y_faces = std::sqrt(h * h + 0.05 * 0.05) * (2.4 + 0.4);
    EXPECT_NEAR(FormworkArea(in), 2 * 4.4 * 0.5 + y_faces, 1e-9);
    in.H += 0.01;  // now x is steeper too
    EXPECT_GT(FormworkArea(in), 2 * 4.4 * 0.5 + y_faces + 1.0);
}

TEST(Footing, SectionAtStepsAndSlopes) {
    TVornakInput in = ExampleInput();
    in.Tip = 1;
    struct Case {
        double a, z, w;
    } stepped[] = {{0.0, 0.6, 1.0}, {-0.6, 0.6, 1.0}, {0.61, 0.4, 2.0}, {1.2, 0.4, 2.0}, {1.21, 0, 0}};
    for (const Case& c : stepped) {
        const TSection s = SectionAt(in, axX, c.a);
        EXPECT_DOUBLE_EQ(s.Z, c.z) << c.a;
        EXPECT_DOUBLE_EQ(s.W, c.w) << c.a;
    }
    in.Tip = 2;
    EXPECT_DOUBLE_EQ(SectionAt(in, axX, 0.3).Z, 0.6);
    EXPECT_DOUBLE_EQ(SectionAt(in, axX, 0.3).W, 0.6);
    EXPECT_DOUBLE_EQ(SectionAt(in, axX, 1.2).Z, 0.3);
    EXPECT_DOUBLE_EQ(SectionAt(in, axX, 1.2).W, 2.0);
    const TSection mid = SectionAt(in, axY, 0.65);  // halfway up the slope in y
    EXPECT_NEAR(mid.Z, 0.45, 1e-12);
    EXPECT_NEAR(mid.W, 1.5, 1e-12);
    EXPECT_EQ(EdgeHeight(in), 0.3);
}

}  // namespace
}  // namespace vornak

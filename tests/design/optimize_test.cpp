// The design assistant's search: the pruned search finds what the exhaustive one finds, its designs
// pass when calculated on their own, and the screens agree with the calculation.
#include <gtest/gtest.h>

#include "calc/calculate.h"
#include "design/bounds.h"
#include "design/optimize.h"
#include "design/screen.h"
#include "model/project_file.h"

namespace vornak {
namespace {

TVornakInput Project(const std::string& file) {
    TVornakInput in = ExampleInput();
    if (!file.empty()) LoadProject(in, std::string(VORNAK_TEST_DIR) + "/" + file);
    return in;
}

struct TSearchCase {
    const char* Name;
    std::string File;  // under tests/, empty for the example
    TShapeRatio Ratio;
    TDesignBounds Bounds;
    void (*Change)(TVornakInput&);
};

// Small grids, so that the exhaustive reference stays quick; each holds passing designs and many
// that fail, for different reasons.
const TSearchCase kSearchCases[] = {
    {"example free", "", TShapeRatio::Free, {1.5, 2.2, 1.5, 2.2, 0.4, 0.65}, nullptr},
    {"example square", "", TShapeRatio::Square, {1.0, 3.0, 1.0, 3.0, 0.3, 0.9}, nullptr},
    {"example fixed ratio", "", TShapeRatio::Fixed, {1.0, 3.5, 1.0, 3.5, 0.35, 0.8}, nullptr},
    {"steel dear, excavation free",
     "",
     TShapeRatio::Free,
     {1.5, 2.2, 1.5, 2.2, 0.4, 0.7},
     [](TVornakInput& in) {
         in.CijenaArmature = 6;
         in.CijenaIskopa = 0;
     }},
    {"stepped",
     "golden/cases/example_stepped.vrk",
     TShapeRatio::Free,
     {1.6, 2.6, 1.4, 2.4, 0.45, 0.8},
     nullptr},
    {"pyramidal",
     "golden/cases/example_pyramidal.vrk",
     TShapeRatio::Square,
     {1.2, 3.5, 1.2, 3.5, 0.35, 1.0},
     nullptr},
    {"30 combinations",
     "golden/cases/full_30_combinations.vrk",
     TShapeRatio::Free,
     {2.5, 3.0, 3.1, 3.6, 0.5, 0.7},
     nullptr},
    {"nothing passes", "", TShapeRatio::Free, {0.6, 1.0, 0.6, 1.0, 0.3, 0.4}, nullptr},
};

TEST(OptimizeDesign, PrunedSearchEqualsExhaustiveSearch) {
    for (const TSearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in = Project(c.File);
        if (c.Change) c.Change(in);
        TOptimizeOptions options;
        options.Bounds = c.Bounds;
        options.Ratio = c.Ratio;
        const TOptimizeResult pruned = OptimizeDesign(in, options);
        options.Exhaustive = true;
        const TOptimizeResult full = OptimizeDesign(in, options);
        ASSERT_TRUE(pruned.Error.empty()) << pruned.Error;
        EXPECT_EQ(full.Calculated, full.GridSize);
        EXPECT_LE(pruned.Calculated, full.Calculated);
        ASSERT_EQ(pruned.Best.size(), full.Best.size());
        if (std::string(c.Name) != "nothing passes") {
            EXPECT_EQ(full.Best.size(), std::size_t(kDesignKeep));
        }
        for (std::size_t i = 0; i < full.Best.size(); ++i) {
            EXPECT_EQ(pruned.Best[i].B, full.Best[i].B) << i;
            EXPECT_EQ(pruned.Best[i].L, full.Best[i].L) << i;
            EXPECT_EQ(pruned.Best[i].H, full.Best[i].H) << i;
            EXPECT_EQ(pruned.Best[i].Cost.Total, full.Best[i].Cost.Total) << i;
        }
        for (std::size_t i = 1; i < full.Best.size(); ++i)
            EXPECT_LE(full.Best[i - 1].Cost.Total, full.Best[i].Cost.Total);
        for (const TDesignCandidate& d : full.Best) {
            if (c.Ratio == TShapeRatio::Square) {
                EXPECT_EQ(d.B, d.L);
            } else if (c.Ratio == TShapeRatio::Fixed) {
                EXPECT_NEAR(d.B / d.L, in.B / in.L, 0.05);
            }
        }
    }
}

TEST(OptimizeDesign, CheapestDesignPassesWhenCalculatedFromItsOwnFile) {
    for (const char* file : {"", "golden/cases/example_stepped.vrk", "golden/cases/example_pyramidal.vrk"}) {
        SCOPED_TRACE(file);
        const TVornakInput in = Project(file);
        TOptimizeOptions options;
        options.Bounds = DefaultDesignBounds(in);
        const TOptimizeResult r = OptimizeDesign(in, options);
        ASSERT_FALSE(r.Best.empty());
        const TDesignCandidate& best = r.Best.front();

        // Through the project file, as `optimize --write` and "Primijeni" leave it.
        TVornakInput back;
        LoadProjectFromBytes(back, ProjectFileText(WithDimensions(in, best.B, best.L, best.H)));
        EXPECT_EQ(back.B, best.B);
        EXPECT_EQ(back.H, best.H);
        TReport report;
        const TJudgement j = JudgeDesign(back, report);
        EXPECT_EQ(j.Verdict, TVerdict::Passes) << VerdictReason(j);
        EXPECT_EQ(DescribeDesign(back, j).Cost.Total, best.Cost.Total);
        if (in.Tip == shStepped) {
            EXPECT_NEAR(back.H1 / back.H, in.H1 / in.H, 0.01 / back.H);
        } else if (in.Tip == shPyramidal) {
            EXPECT_NEAR(back.H0 / back.H, in.H0 / in.H, 0.01 / back.H);
        }

        // The entered design costs at least as much when it passes and lies on the grid.
        const TJudgement own = JudgeDesign(in, report);
        if (own.Verdict == TVerdict::Passes) {
            EXPECT_LE(best.Cost.Total, DescribeDesign(in, own).Cost.Total);
        }
    }
}

TEST(OptimizeDesign, RefusesWhatCannotBeSearched) {
    TVornakInput in = ExampleInput();
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Bounds.HMax = 0.1;  // below HMin
    EXPECT_FALSE(OptimizeDesign(in, options).Error.empty());

    options.Bounds = DefaultDesignBounds(in);
    in.CijenaOplate = -1;
    EXPECT_FALSE(OptimizeDesign(in, options).Error.empty());

    // Refused whatever the dimensions: once, with the validation's message.
    in = ExampleInput();
    in.Cnom = 10;
    const TOptimizeResult r = OptimizeDesign(in, options);
    EXPECT_TRUE(r.InputRefused);
    EXPECT_NE(r.Error.find("Zaštitni sloj"), std::string::npos);
    EXPECT_EQ(r.Calculated, 0);
}

TEST(OptimizeDesign, CancelStopsTheSearch) {
    const TVornakInput in = ExampleInput();
    std::atomic<bool> cancel{true};
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Cancel = &cancel;
    const TOptimizeResult r = OptimizeDesign(in, options);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Calculated, 0);
}

// The screens skip calculations, so they must give the calculation's own ratios, and the steel
// bound must never exceed the steel the calculation chooses.
TEST(DesignScreens, AgreeWithTheCalculation) {
    const char* files[] = {"",
                           "golden/cases/example_stepped.vrk",
                           "golden/cases/example_pyramidal.vrk",
                           "golden/cases/full_30_combinations.vrk",
                           "golden/cases/soil_undrained.vrk",
                           "golden/cases/soil_given.vrk",
                           "golden/cases/full_qnet_negative.vrk"};
    for (const char* file : files) {
        const TVornakInput base = Project(file);
        for (const double b : {0.9, 1.6, 2.4, 3.5})
            for (const double h : {0.3, 0.55, 0.9}) {
                const TVornakInput in = WithDimensions(base, b, base.L * b / base.B, h);
                SCOPED_TRACE(std::string(file) + " B=" + std::to_string(b) + " H=" + std::to_string(h));
                TCalcResult res;
                TReport rep;
                Calculate(in, res, rep);
                if (res.NumChecks < 2) continue;
                const TSoilScreen s = ScreenSoil(in);
                EXPECT_EQ(s.Bearing, res.Checks[0].Ratio);
                EXPECT_EQ(s.Eccentricity, res.Checks[1].Ratio);
                const TPlanBound plan = PlanBound(in, true);
                EXPECT_EQ(plan.Placeable, Succeeded(res));
                if (!Succeeded(res)) continue;
                EXPECT_EQ(s.Uplift, res.Checks[7].Ratio);
                EXPECT_EQ(s.Settlement, res.Checks[8].Ratio);
                EXPECT_EQ(PunchingScreenRatio(in, plan.Pressures), res.Checks[3].Ratio);
                if (res.Checks[2].Ok) {
                    EXPECT_LE(LeastSteelMass(in, plan), res.MassRebar);
                }
            }
    }
}

}  // namespace
}  // namespace vornak

// The design assistant's search: the pruned search finds what the exhaustive one finds, its designs
// pass when calculated on their own, and the screens agree with the calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/calculate.h"
#include "design/bounds.h"
#include "design/dimensions.h"
#include "design/feasibility.h"
#include "design/optimize.h"
#include "design/pool.h"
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
    bool Robust = false;
};

// A random project around the example: loads, moments, column, depth and soil method vary.
void RandomProject(TVornakInput& in, unsigned seed) {
    std::mt19937 gen(seed);
    const auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    in.Bc = std::nearbyint(u(0.25, 0.5) * 100) / 100;
    in.Lc = std::nearbyint(u(0.25, 0.5) * 100) / 100;
    in.Df = std::nearbyint(u(0.6, 1.6) * 100) / 100;
    in.Metoda = static_cast<std::uint8_t>(gen() % 3);
    in.NumLC = 1 + static_cast<int>(gen() % 4);
    for (int k = 0; k < in.NumLC; ++k) {
        TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        lc.Naziv = "K" + std::to_string(k + 1);
        lc.N = std::nearbyint(u(400, 1400));
        lc.Mx = std::nearbyint(u(-120, 120));
        lc.My = std::nearbyint(u(-120, 120));
    }
}

// A square column under loads without moments.
void ConcentricOnSquareColumn(TVornakInput& in) {
    in.Bc = in.Lc = 0.4;
    for (int k = 0; k < in.NumLC; ++k)
        in.LC[static_cast<std::size_t>(k)].Mx = in.LC[static_cast<std::size_t>(k)].My = 0;
}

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
    {"random 1",
     "",
     TShapeRatio::Free,
     {1.4, 2.4, 1.4, 2.4, 0.4, 0.7},
     [](TVornakInput& in) { RandomProject(in, 11); }},
    {"random 2",
     "",
     TShapeRatio::Fixed,
     {1.0, 3.5, 1.0, 3.5, 0.35, 0.9},
     [](TVornakInput& in) { RandomProject(in, 29); }},
    {"square column, concentric load",
     "",
     TShapeRatio::Free,
     {1.3, 2.0, 1.3, 2.0, 0.35, 0.6},
     [](TVornakInput& in) { ConcentricOnSquareColumn(in); }},
    {"resultant outside every plan",
     "",
     TShapeRatio::Free,
     {1.5, 1.8, 1.5, 1.8, 0.3, 0.5},
     [](TVornakInput& in) {
         in.NumLC = 1;
         in.LC[0].N = 100;
         in.LC[0].My = 100;
     }},
    {"example robust", "", TShapeRatio::Free, {1.5, 2.2, 1.5, 2.2, 0.4, 0.65}, nullptr, true},
    {"stepped robust",
     "golden/cases/example_stepped.vrk",
     TShapeRatio::Free,
     {1.6, 2.3, 1.4, 2.1, 0.5, 0.75},
     nullptr,
     true},
    {"pyramidal robust",
     "golden/cases/example_pyramidal.vrk",
     TShapeRatio::Square,
     {1.8, 3.0, 1.8, 3.0, 0.5, 0.9},
     nullptr,
     true},
};

TEST(OptimizeDesign, PrunedSearchEqualsExhaustiveSearch) {
    for (const TSearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in = Project(c.File);
        if (c.Change) c.Change(in);
        TOptimizeOptions options;
        options.Bounds = c.Bounds;
        options.Ratio = c.Ratio;
        options.Robust = c.Robust;
        options.PlainPad = true;
        const TOptimizeResult pruned = OptimizeDesign(in, options);
        options.Exhaustive = true;
        const TOptimizeResult full = OptimizeDesign(in, options);
        ASSERT_TRUE(pruned.Error.empty()) << pruned.Error;
        EXPECT_EQ(full.Calculated, full.GridSize);
        EXPECT_LE(pruned.Calculated, full.Calculated);
        if (std::string(c.Name) != "nothing passes" &&
            std::string(c.Name) != "resultant outside every plan") {
            EXPECT_EQ(full.Best.size(), std::size_t(kDesignKeep));
        }
        // More shares of the plans than the pool has threads: the shares left over are searched
        // by the threads that finish first, and the answer is the same.
        options.Exhaustive = false;
        options.Threads = 5;
        const TOptimizeResult shared_out = OptimizeDesign(in, options);
        for (const TOptimizeResult* r : {&pruned, &shared_out}) {
            ASSERT_EQ(r->Best.size(), full.Best.size());
            for (std::size_t i = 0; i < full.Best.size(); ++i) {
                EXPECT_EQ(r->Best[i].B, full.Best[i].B) << i;
                EXPECT_EQ(r->Best[i].L, full.Best[i].L) << i;
                EXPECT_EQ(r->Best[i].H, full.Best[i].H) << i;
                EXPECT_EQ(r->Best[i].Cost.Total, full.Best[i].Cost.Total) << i;
                EXPECT_EQ(r->Best[i].PreferredSquare, full.Best[i].PreferredSquare) << i;
            }
        }
        // A preferred square footing stands first; the rest are in the order of their cost.
        for (std::size_t i = 1; i < full.Best.size(); ++i)
            if (i > 1 || !full.Best[0].PreferredSquare) {
                EXPECT_LE(full.Best[i - 1].Cost.Total, full.Best[i].Cost.Total);
            }
        ASSERT_EQ(pruned.PlainPad.has_value(), full.PlainPad.has_value());
        if (full.PlainPad) {
            EXPECT_EQ(pruned.PlainPad->B, full.PlainPad->B);
            EXPECT_EQ(pruned.PlainPad->L, full.PlainPad->L);
            EXPECT_EQ(pruned.PlainPad->H, full.PlainPad->H);
            EXPECT_LT(full.PlainPad->Cost.Total, full.Best.front().Cost.Total);
        }
        for (const TDesignCandidate& d : full.Best) {
            if (c.Robust) {
                EXPECT_EQ(d.Cliff, "") << d.B << " " << d.L << " " << d.H;
            }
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

TEST(OptimizeDesign, RefusesWhatCannotBeSearchedNamingTheValue) {
    struct Case {
        const char* Name;
        void (*Change)(TVornakInput&, TDesignBounds&);
        const char* Message;  // a part of the message
    } cases[] = {
        {"H max below H min", [](TVornakInput&, TDesignBounds& b) { b.HMax = 0.1; }, "(0,1 m) za H"},
        {"B max below the column", [](TVornakInput&, TDesignBounds& b) { b.BMin = 0.3; },
         "B = 0,3 m mora biti veća od stupa"},
        {"L min at the column", [](TVornakInput& in, TDesignBounds& b) { b.LMin = in.Lc; },
         "L = 0,4 m mora biti veća od stupa"},
        {"B max beyond the field table", [](TVornakInput&, TDesignBounds& b) { b.BMax = 120; },
         "gornja granica B = 120 m"},
        {"H max not a number", [](TVornakInput&, TDesignBounds& b) { b.HMax = NAN; },
         "gornja granica H = nan m"},
        {"step not whole centimetres", [](TVornakInput&, TDesignBounds& b) { b.Step = 0.033; }, "0,033 m"},
        {"grid too large",
         [](TVornakInput&, TDesignBounds& b) {
             b.BMax = b.LMax = b.HMax = 60;
             b.Step = 0.01;
         },
         "preveliko"},
        {"negative price", [](TVornakInput& in, TDesignBounds&) { in.CijenaOplate = -1; },
         "oplate (CijenaOplate) = -1 "},
        {"price not a number", [](TVornakInput& in, TDesignBounds&) { in.CijenaArmature = NAN; },
         "(CijenaArmature) = nan "},
        {"infinite price", [](TVornakInput& in, TDesignBounds&) { in.CijenaIskopa = HUGE_VAL; },
         "(CijenaIskopa) = inf "},
        {"price beyond reason", [](TVornakInput& in, TDesignBounds&) { in.CijenaBetona = 250000; },
         "(CijenaBetona) = 250000 "},
        {"all prices 0",
         [](TVornakInput& in, TDesignBounds&) {
             in.CijenaBetona = in.CijenaPodloznog = in.CijenaArmature = in.CijenaOplate = in.CijenaIskopa = 0;
         },
         "Sve jedinične cijene su 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in = ExampleInput();
        TOptimizeOptions options;
        options.Bounds = DefaultDesignBounds(in);
        c.Change(in, options.Bounds);
        const TOptimizeResult r = OptimizeDesign(in, options);
        EXPECT_NE(r.Error.find(c.Message), std::string::npos) << r.Error;
        EXPECT_EQ(r.Calculated, 0);
        EXPECT_TRUE(r.Best.empty());
    }
    // One price above 0 is enough, and the step may be coarser than 5 cm.
    TVornakInput in = ExampleInput();
    in.CijenaBetona = in.CijenaPodloznog = in.CijenaOplate = in.CijenaIskopa = 0;
    EXPECT_EQ(CheckUnitPrices(in), "");
    TDesignBounds b = DefaultDesignBounds(in);
    b.Step = 0.1;
    EXPECT_EQ(CheckDesignBounds(in, b, TShapeRatio::Free), "");
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);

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

// The column face of a heavy load on a small column needs a stronger concrete than any height up to
// the bound gives: said at once, without a calculation, and the exhaustive search agrees.
TEST(OptimizeDesign, NothingCanPassIsAnsweredBeforeTheSearch) {
    TVornakInput in = ExampleInput();
    in.Bc = in.Lc = 0.25;
    in.LC[0].N = 3000;
    in.Beton = 0;
    TOptimizeOptions options;
    options.Bounds = {1.5, 1.8, 1.5, 1.8, 0.3, 0.8};
    const TOptimizeResult r = OptimizeDesign(in, options);
    EXPECT_TRUE(r.Error.empty()) << r.Error;
    EXPECT_TRUE(r.Best.empty());
    EXPECT_EQ(r.Examined, 0);
    EXPECT_EQ(r.Calculated, 0);
    EXPECT_NE(r.Blocking.find("GSN - proboj (lice stupa)"), std::string::npos) << r.Blocking;
    EXPECT_NE(r.Blocking.find("H = 0,80 m"), std::string::npos) << r.Blocking;
    EXPECT_NE(r.Blocking.find("jačim betonom (barem C"), std::string::npos) << "[" << r.Blocking << "]";
    EXPECT_NE(r.Blocking.find("gornjom granicom H (barem "), std::string::npos) << r.Blocking;

    options.Exhaustive = true;
    const TOptimizeResult full = OptimizeDesign(in, options);
    EXPECT_TRUE(full.Best.empty());
    EXPECT_EQ(full.Calculated, full.GridSize);
}

// Nothing can pass because of the soil: the resultant lies outside even the largest plan, or the
// eccentricity or the uplift fail even at the largest and heaviest footing. Answered before the
// search with the larger bound that would help, and the exhaustive search agrees.
TEST(OptimizeDesign, SoilThatNoFootingSatisfiesIsAnsweredBeforeTheSearch) {
    struct Case {
        const char* Name;
        std::string File;
        double N, Mx, My;  // one combination; N = 0 keeps the project's
        TDesignBounds Bounds;
        const char* Blocking;
        const char* Unblock;
        bool Exhaustive;
    } cases[] = {
        {"resultant outside",
         "",
         100,
         0,
         100,
         {1.5, 1.8, 1.5, 1.8, 0.3, 0.5},
         "rezultanta opterećenja stupa je izvan temelja",
         "gornjom granicom B (barem 2,05 m)",
         true},
        {"eccentricity",
         "",
         300,
         0,
         250,
         {1.5, 1.8, 1.5, 1.8, 0.3, 0.5},
         "provjeru GSN - ekscentricitet",
         "gornjom granicom B (barem ",
         true},
        {"all combinations outside, default bounds",
         "golden/cases/soil_all_over.vrk",
         0,
         0,
         0,
         {},
         "rezultanta opterećenja stupa je izvan temelja",
         "granicama B i L (barem 8,05 m i 12,05 m)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in = Project(c.File);
        if (c.N > 0) {
            in.NumLC = 1;
            in.LC[0].N = c.N;
            in.LC[0].Mx = c.Mx;
            in.LC[0].My = c.My;
        }
        TOptimizeOptions options;
        options.Bounds = c.Bounds.BMax > 0 ? c.Bounds : DefaultDesignBounds(in);
        const TOptimizeResult r = OptimizeDesign(in, options);
        EXPECT_TRUE(r.Error.empty()) << r.Error;
        EXPECT_TRUE(r.Best.empty());
        EXPECT_EQ(r.Examined, 0);
        EXPECT_NE(r.Blocking.find(c.Blocking), std::string::npos) << r.Blocking;
        EXPECT_NE(r.Blocking.find(c.Unblock), std::string::npos) << r.Blocking;
        if (c.Exhaustive) {
            options.Exhaustive = true;
            EXPECT_TRUE(OptimizeDesign(in, options).Best.empty());
        }
    }
}

// Nothing passes for a reason no screen decides before the search (the bearing of the soil): the
// answer names the check that fails the largest footing and the larger plan that would pass.
TEST(OptimizeDesign, NothingPassedNamesTheCheckAndWhatWouldUnblockIt) {
    TVornakInput in = ExampleInput();
    in.Bc = in.Lc = 1.0;
    in.Beton = 6;
    in.Metoda = smGiven;
    in.SigmaRd = 100;
    in.NumLC = 1;
    in.LC[0] = {};
    in.LC[0].N = 1500;
    TOptimizeOptions options;
    options.Bounds = {1.5, 3.0, 1.5, 3.0, 0.3, 0.8};
    const TOptimizeResult r = OptimizeDesign(in, options);
    EXPECT_TRUE(r.Error.empty()) << r.Error;
    EXPECT_TRUE(r.Best.empty());
    EXPECT_NE(r.Blocking.find("najveći temelj 3,00 x 3,00 m"), std::string::npos) << r.Blocking;
    EXPECT_NE(r.Blocking.find("ne zadovoljava GSN - nosivost tla"), std::string::npos) << r.Blocking;
    EXPECT_NE(r.Blocking.find("s većim gornjim granicama B i L (barem "), std::string::npos) << r.Blocking;

    options.Exhaustive = true;
    EXPECT_TRUE(OptimizeDesign(in, options).Best.empty());
    // The larger plan named passes.
    const std::size_t at = r.Blocking.find("(barem ") + 7;
    const double b = std::stod(r.Blocking.substr(at, 5).replace(1, 1, "."));
    options.Exhaustive = false;
    options.Bounds.BMax = options.Bounds.LMax = b;
    EXPECT_FALSE(OptimizeDesign(in, options).Best.empty()) << b;
}

// Nothing passes because no bars at the least spacing hold the bending (a heavy column on rock,
// bars at least 200 mm apart): the bending design stops every footing before its calculation, and
// the answer names the steel check and the spacing that would let the nearest footing pass.
TEST(OptimizeDesign, BendingThatNoBarsHoldStopsEveryFootingBeforeItsCalculation) {
    TVornakInput in = ExampleInput();
    in.Bc = in.Lc = 1.0;
    in.Beton = 7;
    in.Fyk = 400;
    in.SMin = 200;
    in.Metoda = smGiven;
    in.SigmaRd = 3000;
    in.Es = 500;
    in.SDop = 200;
    in.NumLC = 1;
    in.LC[0] = {};
    in.LC[0].N = 18000;
    TOptimizeOptions options;
    options.Bounds = {3.0, 4.5, 3.0, 4.5, 1.5, 2.0};
    const TOptimizeResult r = OptimizeDesign(in, options);
    EXPECT_TRUE(r.Error.empty()) << r.Error;
    EXPECT_TRUE(r.Best.empty());
    EXPECT_EQ(r.Calculated, 0);
    // The footing nearest to passing fails for its steel: the bending or the service stress.
    EXPECT_TRUE(r.Blocking.find("ne zadovoljava GSN - savijanje") != std::string::npos ||
                r.Blocking.find("ne zadovoljava GSU - pukotine") != std::string::npos)
        << r.Blocking;
    const std::string denser = "s manjim najmanjim razmakom šipki (najviše ";
    const std::size_t at = r.Blocking.find(denser);
    ASSERT_NE(at, std::string::npos) << r.Blocking;

    options.Exhaustive = true;
    EXPECT_TRUE(OptimizeDesign(in, options).Best.empty());
    // The spacing named lets the search find a design.
    in.SMin = std::stod(r.Blocking.substr(at + denser.size()));
    options.Exhaustive = false;
    EXPECT_FALSE(OptimizeDesign(in, options).Best.empty()) << in.SMin;
}

// Under a square column and a concentric load the square footing comes first when it costs less
// than one bar more than the cheapest.
TEST(OptimizeDesign, SquareColumnUnderConcentricLoadPrefersTheSquareFooting) {
    TVornakInput in = ExampleInput();
    ConcentricOnSquareColumn(in);
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    const TOptimizeResult r = OptimizeDesign(in, options);
    ASSERT_FALSE(r.Best.empty());
    EXPECT_EQ(r.Best[0].B, r.Best[0].L);
    double cheapest = HUGE_VAL;
    for (const TDesignCandidate& d : r.Best)
        cheapest = std::min(cheapest, d.Cost.Total);
    const TBarSet& bar = r.Best[0].BarX.Length > r.Best[0].BarY.Length ? r.Best[0].BarX : r.Best[0].BarY;
    const double one_bar = 3.14159265 / 4 * bar.Dia * bar.Dia * bar.Length * 7850e-9 * in.CijenaArmature;
    EXPECT_LT(r.Best[0].Cost.Total - cheapest, one_bar * 1.0001);
    // With a moment the cheapest design stays first, square or not.
    in.LC[0].My = 40;
    const TOptimizeResult m = OptimizeDesign(in, options);
    ASSERT_FALSE(m.Best.empty());
    EXPECT_FALSE(m.Best[0].PreferredSquare);
    for (const TDesignCandidate& d : m.Best)
        EXPECT_LE(m.Best[0].Cost.Total, d.Cost.Total);
}

// A stepped footing is compared with the plain pad: when one is cheaper it is offered, it passes
// as a plain pad and costs less than every stepped design.
TEST(OptimizeDesign, PlainPadIsOfferedWhenCheaper) {
    for (const char* file : {"golden/cases/example_stepped.vrk", "golden/cases/example_pyramidal.vrk"}) {
        SCOPED_TRACE(file);
        const TVornakInput in = Project(file);
        TOptimizeOptions options;
        options.Bounds = DefaultDesignBounds(in);
        options.PlainPad = true;
        const TOptimizeResult r = OptimizeDesign(in, options);
        ASSERT_FALSE(r.Best.empty());
        TOptimizeOptions without = options;
        without.PlainPad = false;
        EXPECT_FALSE(OptimizeDesign(in, without).PlainPad.has_value());
        TVornakInput plain = in;
        plain.Tip = shPrismatic;
        const TOptimizeResult p = OptimizeDesign(plain, options);
        ASSERT_FALSE(p.Best.empty());
        double cheapest = HUGE_VAL;
        for (const TDesignCandidate& d : r.Best)
            cheapest = std::min(cheapest, d.Cost.Total);
        // The plain pad offered is the cheapest plain pad, exactly when it is cheaper.
        ASSERT_EQ(r.PlainPad.has_value(), p.Best[0].Cost.Total < cheapest);
        if (r.PlainPad) {
            EXPECT_EQ(r.PlainPad->B, p.Best[0].B);
            EXPECT_EQ(r.PlainPad->H, p.Best[0].H);
            EXPECT_NE(PlainPadText(in, r).find("prizmatični"), std::string::npos);
        }
    }
}

// The face screen never fails a design that the calculation passes, and agrees with its ratio.
TEST(DesignScreens, ColumnFaceBoundIsBelowTheCalculation) {
    for (const char* file : {"", "golden/cases/example_stepped.vrk", "golden/cases/example_pyramidal.vrk",
                             "golden/cases/full_30_combinations.vrk"}) {
        const TVornakInput base = Project(file);
        for (const double h : {0.3, 0.45, 0.7, 1.2}) {
            const TVornakInput in = WithDimensions(base, base.B, base.L, h);
            TCalcResult res;
            TReport rep;
            Calculate(in, res, rep);
            if (!Succeeded(res)) continue;
            SCOPED_TRACE(std::string(file) + " H=" + std::to_string(h));
            const double d_face = (res.BarX.DFace + res.BarY.DFace) / 2 / 1000;
            EXPECT_NEAR(ColumnFaceRatio(in, d_face), res.Checks[4].Ratio, 1e-12);
            EXPECT_LE(ColumnFaceRatio(in, h - in.Cnom / 1000), res.Checks[4].Ratio);
            if (res.Checks[4].Ok) {
                EXPECT_FALSE(FaceCannotPass(in, h));
            }
        }
    }
}

// The search takes the heights of a plan one after another: the first bound must never fall as
// the height grows.
TEST(DesignScreens, FirstCostBoundRisesWithTheHeight) {
    for (const char* file : {"", "golden/cases/example_stepped.vrk", "golden/cases/example_pyramidal.vrk"}) {
        const TVornakInput base = Project(file);
        for (const double b : {1.0, 1.65, 2.5, 4.0})
            for (const double l : {1.1, 2.0, 3.35}) {
                double last = 0;
                for (int kh = 6; kh <= 40; ++kh) {
                    const TVornakInput in = WithDimensions(base, b, l, GridValue(kh));
                    const double bound =
                        PriceQuantities(in, FootingQuantities(in, LeastSteelMass(in, PlanBound(in, false))))
                            .Total;
                    EXPECT_GE(bound, last) << file << " " << b << " x " << l << " H=" << GridValue(kh);
                    last = bound;
                }
            }
    }
}

// Two designs of the example and the stepped example whose one 5 cm step up fails, and the robust
// search, which keeps none such.
TEST(OptimizeDesign, CliffsAreFlaggedAndTheRobustSearchAvoidsThem) {
    struct Case {
        const char* File;
        double B, L, H;
        const char* Cliff;
    } cases[] = {
        {"", 1.85, 1.7, 0.5, "uz B + 5 cm: GSN - poprečna sila 103,1 %"},
        {"golden/cases/example_stepped.vrk", 1.7, 1.7, 0.6,
         "uz B + 5 cm: GSN - proboj (kontrolni opseg) 103,2 %; uz L + 5 cm: GSN - proboj (kontrolni opseg) "
         "102,2 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const TVornakInput base = Project(c.File);
        TReport report;
        EXPECT_EQ(JudgeDesign(WithDimensions(base, c.B, c.L, c.H), report).Verdict, TVerdict::Passes);
        EXPECT_EQ(CliffText(base, c.B, c.L, c.H), c.Cliff);

        TOptimizeOptions options;
        options.Bounds = {1.5, 2.0, 1.5, 2.0, 0.45, 0.7};
        const TOptimizeResult plain = OptimizeDesign(base, options);
        bool flagged = false;
        for (const TDesignCandidate& d : plain.Best)
            flagged = flagged || (d.B == c.B && d.L == c.L && d.H == c.H && d.Cliff == c.Cliff);
        EXPECT_TRUE(flagged);
        options.Robust = true;
        const TOptimizeResult robust = OptimizeDesign(base, options);
        ASSERT_FALSE(robust.Best.empty());
        for (const TDesignCandidate& d : robust.Best)
            EXPECT_EQ(d.Cliff, "") << d.B << " x " << d.L << " x " << d.H;
    }
}

TEST(OptimizeDesign, UtilisationCapKeepsAReserve) {
    const TVornakInput in = ExampleInput();
    TOptimizeOptions options;
    options.Bounds = {1.5, 2.2, 1.5, 2.2, 0.4, 0.65};
    options.MaxRatio = 0.95;
    const TOptimizeResult r = OptimizeDesign(in, options);
    ASSERT_FALSE(r.Best.empty());
    for (const TDesignCandidate& d : r.Best)
        EXPECT_LE(d.GoverningRatio, 0.95);
    options.MaxRatio = 0;
    EXPECT_FALSE(OptimizeDesign(in, options).Error.empty());
}

TEST(DesignPool, RunsTheWorkOnSeveralThreadsAndWaits) {
    std::atomic<int> runs{0}, items{0};
    std::atomic<int> next{0};
    RunOnPool(3, [&] {
        ++runs;
        for (int i; (i = next.fetch_add(1)) < 1000;)
            ++items;
        // A call from inside a job runs too (on the free helpers or on its own thread).
        RunOnPool(2, [&] {});
    });
    EXPECT_EQ(items.load(), 1000);
    EXPECT_GE(runs.load(), 1);
    EXPECT_LE(runs.load(), std::max(3, HardwareThreads()));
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
                EXPECT_EQ(BendingScreenRatio(in, plan.Pressures), res.Checks[2].Ratio);
                EXPECT_EQ(PunchingScreenRatio(in, plan.Pressures), res.Checks[3].Ratio);
                if (res.Checks[2].Ok) {
                    EXPECT_LE(LeastSteelMass(in, plan), res.MassRebar);
                }
            }
    }
}

}  // namespace
}  // namespace vornak

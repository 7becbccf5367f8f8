// "Zašto ove dimenzije?": each value the advisor names passes, the step below it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "design/advice.h"
#include "design/dimensions.h"
#include "design/feasibility.h"
#include "model/project_file.h"
#include "text/number_text.h"

namespace vornak {
namespace {

// Runs the full judgement on one input and keeps only whether the verdict is a pass; the report it
// fills is thrown away.
bool Passes(const TVornakInput& in) {
    TReport report;
    return JudgeDesign(in, report).Verdict == TVerdict::Passes;
}

// The next smaller value of a parameter: 5 cm less, or the next weaker class.
double Smaller(const TAdviceItem& item, double value) {
    // For B, L and H the result is rounded to four decimals, so a value one step below lies on the
    // same grid as the advisor's own values and compares exactly with StopValue.
    if (item.Param != TAdviceParam::Concrete) return std::nearbyint((value - kDesignStep) * 10000) / 10000;
    // A concrete value is a class number; the next weaker class is the one before it in this
    // order.
    const std::vector<int> order = ConcreteClassesByStrength();
    const auto at = std::find(order.begin(), order.end(), static_cast<int>(value));
    // Returns -1 when the class is already the weakest, which the test below treats as having no
    // step to try.
    return at == order.begin() ? -1 : *(at - 1);
}

// Each case changes the example and then checks every advice item: a named value must pass when
// applied alone, and its neighbour must fail.
TEST(AdviseDesign, NamedValuePassesAndTheStepBelowFails) {
    struct Case {
        const char* Name;
        void (*Change)(TVornakInput&);
        bool Passing;
    } cases[] = {
        {"example passes", nullptr, true},
        {"too small for the soil", [](TVornakInput& in) { in.B = 1.4; }, false},
        {"too thin", [](TVornakInput& in) { in.H = 0.35; }, false},
        {"weak concrete",
         [](TVornakInput& in) {
             // Weak concrete together with a small plan and height, so that the example no longer
             // passes.
             in.Beton = 8;
             in.H = 0.45;
             in.B = 1.8;
             in.L = 1.7;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in = ExampleInput();
        if (c.Change) c.Change(in);
        // The bounds come from the changed input, so the advice and the lower limits used below
        // both rest on that input.
        const TDesignBounds bounds = DefaultDesignBounds(in);
        const TAdvice advice = AdviseDesign(in, bounds);
        EXPECT_EQ(advice.Verdict == TVerdict::Passes, c.Passing);
        EXPECT_FALSE(advice.GoverningCheck.empty());
        // The L item is read at index 1 in a later test, so the order of items is fixed.
        ASSERT_EQ(advice.Items.size(), 4u);
        for (const TAdviceItem& item : advice.Items) {
            SCOPED_TRACE(item.Name);
            EXPECT_FALSE(item.Text.empty());
            // An item without a value must say that none exists within the bounds.
            if (!item.Found) {
                EXPECT_NE(item.Text.find("nije moguće u granicama"), std::string::npos);
                continue;
            }
            EXPECT_TRUE(Passes(WithAdviceValue(in, item.Param, item.Value)));
            const double below = Smaller(item, item.Value);
            // Holds the lower bound of the dimension being changed; it is never used for the
            // concrete item, which the next condition excludes.
            const double lo = item.Param == TAdviceParam::B   ? bounds.BMin
                              : item.Param == TAdviceParam::L ? bounds.LMin
                                                              : bounds.HMin;
            // There is no step below to check when the value sits on a bound, there is no weaker
            // class, or one step down leaves the bounds.
            if (item.AtBound || below < 0 || (item.Param != TAdviceParam::Concrete && below < lo - 1e-9))
                continue;
            // A passing design gets its least passing value: one step smaller fails, and that step
            // is reported as StopValue.
            if (c.Passing) {
                EXPECT_FALSE(Passes(WithAdviceValue(in, item.Param, below)));
                if (item.Param != TAdviceParam::Concrete) {
                    EXPECT_LE(item.Value, item.Current + 1e-12);
                }
                EXPECT_EQ(item.StopValue, below);
            } else if (item.Param != TAdviceParam::Concrete) {
                // The nearest passing value: nothing closer to the current one, on either side.
                const double dist = std::fabs(item.Value - item.Current);
                // This tries every grid value strictly closer than the advised one, on both sides.
                // For example, with current 1.80, advice 1.65 and a 0.05 step, it tests 1.75,
                // 1.85, 1.70 and 1.90.
                for (int k = 1; k * kDesignStep < dist - 1e-9; ++k)
                    for (const int sign : {-1, 1}) {
                        const double v =
                            std::nearbyint((item.Current + sign * k * kDesignStep) * 10000) / 10000;
                        if (v < lo - 1e-9) continue;
                        EXPECT_FALSE(Passes(WithAdviceValue(in, item.Param, v))) << v;
                    }
                EXPECT_NE(item.Text.find("uz ostalo nepromijenjeno"), std::string::npos);
            }
        }
    }
}

// A failing design may pass with a smaller value: punching grows with the plan at a fixed height.
TEST(AdviseDesign, LooksDownAsWellAsUp) {
    TVornakInput in;
    // This is the stepped example with a 1.75 m square plan at 0.6 m. Its punching resistance
    // fails there, even though a smaller plan can pass.
    LoadProject(in, std::string(VORNAK_TEST_DIR) + "/golden/cases/example_stepped.vrk");
    in = WithDimensions(in, 1.75, 1.75, 0.6);
    ASSERT_FALSE(Passes(in));
    const TAdvice advice = AdviseDesign(in, DefaultDesignBounds(in));
    const TAdviceItem& l = advice.Items[1];
    ASSERT_TRUE(l.Found) << l.Text;
    // The advised 1.65 is below the current 1.75, and 1.80 above fails, so the search must look
    // downward.
    EXPECT_EQ(l.Value, 1.65);
    EXPECT_TRUE(Passes(WithAdviceValue(in, TAdviceParam::L, 1.65)));
    EXPECT_FALSE(Passes(WithAdviceValue(in, TAdviceParam::L, 1.8)));
    EXPECT_NE(l.Text.find("zadovoljava s 1,65 m (uz ostalo nepromijenjeno)"), std::string::npos) << l.Text;
}

// Two changes that pass one at a time but fail together are named, never silently combined (the
// stepped example at 3,40 x 1,80 m: B = 2,25 m passes, L = 2,80 m passes, both fail shear).
TEST(AdviseDesign, CombinedChangesThatFailAreNamed) {
    TVornakInput in;
    LoadProject(in, std::string(VORNAK_TEST_DIR) + "/golden/cases/example_stepped.vrk");
    in.B = 3.4;
    in.L = 1.8;
    in.H = 0.55;
    const TAdvice advice = AdviseDesign(in, DefaultDesignBounds(in));
    // This visits each unordered pair among the first three items.
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = a + 1; b < 3; ++b) {
            const TAdviceItem& x = advice.Items[a];
            const TAdviceItem& y = advice.Items[b];
            if (!x.Found || !y.Found) continue;
            const bool both =
                Passes(WithAdviceValue(WithAdviceValue(in, x.Param, x.Value), y.Param, y.Value));
            const std::string pair = x.Name + " = ";
            bool named = false;
            for (const std::string& c : advice.Combined)
                named = named || (c.starts_with(pair) && c.find(" i " + y.Name + " = ") != std::string::npos);
            EXPECT_EQ(named, !both) << x.Name << " " << y.Name;
        }
    // Then one proposal that changes them together, from the optimiser's ten cheapest, and it passes.
    EXPECT_FALSE(advice.Combined.empty());
    // The advisor gives a proposal exactly when it names at least one failing combination.
    ASSERT_EQ(advice.Proposal.empty(), advice.Combined.empty()) << advice.Proposal;
    ASSERT_TRUE(advice.ProposalDesign.has_value());
    const TDesignCandidate& p = *advice.ProposalDesign;
    EXPECT_TRUE(Passes(WithDimensions(in, p.B, p.L, p.H)));
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    bool among = false;
    // The proposal must be one of the optimiser's kept cheapest designs.
    for (const TDesignCandidate& d : OptimizeDesign(in, options).Best)
        among = among || (d.B == p.B && d.L == p.L && d.H == p.H);
    EXPECT_TRUE(among);
    EXPECT_NE(advice.Proposal.find("B = " + FloatToTextComma(2, p.B) + " m"), std::string::npos)
        << advice.Proposal;
}

TEST(AdviseDesign, StopsWhenCancelled) {
    TVornakInput in = ExampleInput();
    in.H = 0.3;
    in.LC[0].N = 9000;
    // The flag is already set before the call, so the advisor must report cancellation rather than
    // finish.
    const std::atomic<bool> cancel{true};
    const TAdvice advice = AdviseDesign(in, DefaultDesignBounds(in), &cancel);
    EXPECT_TRUE(advice.Cancelled);
}

TEST(AdviseDesign, ImpossibleWithinTheBounds) {
    TVornakInput in = ExampleInput();
    in.H = 0.3;
    in.LC[0].N = 9000;  // no plan up to 2,80 m carries it
    TDesignBounds bounds = DefaultDesignBounds(in);
    // Limiting B and L to 2.8 m leaves no plan that carries 9000, so every item must report that
    // it is impossible.
    bounds.BMax = bounds.LMax = 2.8;
    const TAdvice advice = AdviseDesign(in, bounds);
    EXPECT_NE(advice.Verdict, TVerdict::Passes);
    for (const TAdviceItem& item : advice.Items) {
        EXPECT_FALSE(item.Found) << item.Name;
        EXPECT_NE(item.Text.find("nije moguće u granicama"), std::string::npos) << item.Text;
    }
}

}  // namespace
}  // namespace vornak

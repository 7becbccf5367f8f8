// Combinations from load cases: count, order, names, values, duplicates, the limit.
#include <gtest/gtest.h>

#include "calc/calculate.h"
#include "loads/combinations.h"

namespace vornak {
namespace {

const std::string kDot = "\xC2\xB7";

TVornakInput WithActions(std::vector<TAction> actions) {
    TVornakInput in = ExampleInput();
    in.Djelovanja = std::move(actions);
    return in;
}

struct Expected {
    std::string Name;
    double N, Mx, My;     // design
    double Nk, Mxk, Myk;  // characteristic
};

void ExpectList(const TCombinationSet& set, const std::vector<Expected>& expected) {
    ASSERT_EQ(set.List.size(), expected.size());
    EXPECT_FALSE(set.TooMany);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TCombination& c = set.List[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.Design.Naziv, e.Name) << i;
        EXPECT_NEAR(c.Design.N, e.N, 1e-9) << i;
        EXPECT_NEAR(c.Design.Mx, e.Mx, 1e-9) << i;
        EXPECT_NEAR(c.Design.My, e.My, 1e-9) << i;
        EXPECT_NEAR(c.Char.N, e.Nk, 1e-9) << i;
        EXPECT_NEAR(c.Char.Mx, e.Mxk, 1e-9) << i;
        EXPECT_NEAR(c.Char.My, e.Myk, 1e-9) << i;
    }
}

TEST(GenerateCombinations, OnePermanentAndOneVariable) {
    const TVornakInput in =
        WithActions({PermanentAction("G", 1000, 10, 20), VariableAction("Q", "B", 500, 0, 100)});
    ExpectList(GenerateCombinations(in),
               {
                   {"1,35" + kDot + "G", 1350, 13.5, 27, 1000, 10, 20},
                   {"1,00" + kDot + "G", 1000, 10, 20, 1000, 10, 20},
                   {"1,35" + kDot + "G + 1,50" + kDot + "Q", 2100, 13.5, 177, 1500, 10, 120},
                   {"1,00" + kDot + "G + 1,50" + kDot + "Q", 1750, 10, 170, 1500, 10, 120},
               });
}

TEST(GenerateCombinations, WindDirectionsNeverActTogether) {
    // G, imposed, snow and wind in four directions as one group: 2 x 2 x 5 choices.
    const TVornakInput in = WithActions({
        PermanentAction("G", 1000, 0, 0),
        VariableAction("Korisno", "B", 300, 0, 0),
        VariableAction("Snijeg", "Snijeg", 100, 0, 0),
        VariableAction("Vjetar +x", "Vjetar", 10, 0, 50, "W"),
        VariableAction("Vjetar -x", "Vjetar", 10, 0, -50, "W"),
        VariableAction("Vjetar +y", "Vjetar", 20, 40, 0, "W"),
        VariableAction("Vjetar -y", "Vjetar", 20, -40, 0, "W"),
    });
    const TCombinationSet set = GenerateCombinations(in);
    // Permanent pair; 4 wind alone x 2; snow x 2; snow with each wind: 2 leads x 2 x 4; imposed x 2;
    // imposed with each wind 16; imposed with snow 4; all three with each wind: 3 leads x 2 x 4.
    EXPECT_EQ(set.List.size(), 2u + 8u + 2u + 16u + 2u + 16u + 4u + 24u);
    EXPECT_FALSE(set.TooMany);
    const std::vector<std::string> first = {
        "1,35" + kDot + "G",
        "1,00" + kDot + "G",
        "1,35" + kDot + "G + 1,50" + kDot + "Vjetar +x",
        "1,00" + kDot + "G + 1,50" + kDot + "Vjetar +x",
        "1,35" + kDot + "G + 1,50" + kDot + "Vjetar -x",
    };
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(set.List[i].Design.Naziv, first[i]) << i;
    // Snow alone follows the four wind directions, then snow leading with wind +x accompanying.
    EXPECT_EQ(set.List[10].Design.Naziv, "1,35" + kDot + "G + 1,50" + kDot + "Snijeg");
    EXPECT_EQ(set.List[12].Design.Naziv,
              "1,35" + kDot + "G + 1,50" + kDot + "Snijeg + 0,90" + kDot + "Vjetar +x");
    EXPECT_NEAR(set.List[12].Design.N, 1350 + 150 + 9, 1e-9);
    EXPECT_NEAR(set.List[12].Char.N, 1000 + 100 + 6, 1e-9);
    EXPECT_NEAR(set.List[12].Char.My, 30, 1e-9);
    EXPECT_EQ(set.List[14].Design.Naziv,
              "1,35" + kDot + "G + 1,50" + kDot + "Vjetar +x + 0,75" + kDot + "Snijeg");
    // The last: everything with wind -y leading at gamma_G,inf, the others at gamma_Q psi_0.
    EXPECT_EQ(set.List.back().Design.Naziv, "1,00" + kDot + "G + 1,50" + kDot + "Vjetar -y + 1,05" + kDot +
                                                "Korisno + 0,75" + kDot + "Snijeg");
    EXPECT_NEAR(set.List.back().Design.N, 1000 + 30 + 315 + 75, 1e-9);
    EXPECT_NEAR(set.List.back().Design.Mx, -60, 1e-9);
    EXPECT_NEAR(set.List.back().Char.N, 1000 + 20 + 210 + 50, 1e-9);
    // No two wind directions ever in one name.
    for (const TCombination& c : set.List) {
        const std::string& n = c.Design.Naziv;
        const auto first_wind = n.find("Vjetar");
        EXPECT_TRUE(first_wind == std::string::npos || n.find("Vjetar", first_wind + 1) == std::string::npos)
            << n;
    }
}

TEST(GenerateCombinations, ZeroPsiAccompanimentDuplicatesAreLeftOut) {
    // The roof load (psi_0 = 0) accompanying adds nothing: those combinations repeat earlier ones.
    const TVornakInput in = WithActions({
        PermanentAction("G", 800, 0, 10),
        VariableAction("Krov", "H", 50, 0, 5),
        VariableAction("Korisno", "B", 200, 0, 30),
    });
    ExpectList(
        GenerateCombinations(in),
        {
            {"1,35" + kDot + "G", 1080, 0, 13.5, 800, 0, 10},
            {"1,00" + kDot + "G", 800, 0, 10, 800, 0, 10},
            {"1,35" + kDot + "G + 1,50" + kDot + "Korisno", 1380, 0, 58.5, 1000, 0, 40},
            {"1,00" + kDot + "G + 1,50" + kDot + "Korisno", 1100, 0, 55, 1000, 0, 40},
            {"1,35" + kDot + "G + 1,50" + kDot + "Krov", 1155, 0, 21, 850, 0, 15},
            {"1,00" + kDot + "G + 1,50" + kDot + "Krov", 875, 0, 17.5, 850, 0, 15},
            {"1,35" + kDot + "G + 1,50" + kDot + "Krov + 1,05" + kDot + "Korisno", 1365, 0, 52.5, 990, 0, 36},
            {"1,00" + kDot + "G + 1,50" + kDot + "Krov + 1,05" + kDot + "Korisno", 1085, 0, 49, 990, 0, 36},
            // "Korisno" leading with "0,00·Krov" equals the third and fourth: left out.
        });
}

TEST(GenerateCombinations, EditedFactorsAndNoPermanentCase) {
    TVornakInput in =
        WithActions({VariableAction("Q1", "A", 100, 0, 0), VariableAction("Q2", "E", 10, 0, 0)});
    in.GamaQ = 1.4;
    in.Djelovanja[1].Psi0 = 0.5;  // edited from E's 1,0
    // No permanent pair; Q1, Q2, then both with each leading.
    ExpectList(GenerateCombinations(in),
               {
                   {"1,40" + kDot + "Q2", 14, 0, 0, 10, 0, 0},
                   {"1,40" + kDot + "Q1", 140, 0, 0, 100, 0, 0},
                   {"1,40" + kDot + "Q1 + 0,70" + kDot + "Q2", 147, 0, 0, 105, 0, 0},
                   {"1,40" + kDot + "Q2 + 0,98" + kDot + "Q1", 112, 0, 0, 80, 0, 0},
               });
}

TEST(GenerateCombinations, FourLoadCasesCanGoBeyondTheThirtyOfTheGrid) {
    // Four independent variable cases without a permanent one: every non-empty choice (15) with each
    // of its cases leading, 32 in all (gamma_G,sup and gamma_G,inf give the same forces without a
    // permanent case, so each is formed once). One permanent case among four gives 2 + 2 x 12 = 26.
    const TVornakInput in = WithActions({
        VariableAction("Kat 1", "B", 400, 0, 20),
        VariableAction("Kat 2", "C", 300, 10, 0),
        VariableAction("Snijeg", "Snijeg", 120, 0, 0),
        VariableAction("Vjetar", "Vjetar", 80, 0, 8),
    });
    const TCombinationSet set = GenerateCombinations(in);
    EXPECT_EQ(set.List.size(), 32u);
    EXPECT_FALSE(set.TooMany);
    TVornakInput with_g = in;
    with_g.Djelovanja[0] = PermanentAction("G", 400, 0, 20);
    EXPECT_EQ(GenerateCombinations(with_g).List.size(), 26u);

    // The calculation takes all 32, beyond the 30 of the hand-entered grid.
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    EXPECT_TRUE(res.ErrorText.empty()) << res.ErrorText;
    EXPECT_GT(res.NumChecks, 0);
    EXPECT_NE(rep.AsText().find("1,50" + kDot + "Vjetar + 1,05" + kDot + "Kat 1 + 1,05" + kDot +
                                "Kat 2 + 0,75" + kDot + "Snijeg"),
              std::string::npos);
}

TEST(GenerateCombinations, MoreThanFiveHundredAreRefusedByTheCalculation) {
    std::vector<TAction> actions = {PermanentAction("G", 2000, 0, 0)};
    for (int i = 1; i <= 8; ++i)
        actions.push_back(VariableAction("Q" + std::to_string(i), "B", 10.0 * i, 1.0 * i, 0));
    const TVornakInput in = WithActions(actions);
    const TCombinationSet set = GenerateCombinations(in);
    EXPECT_TRUE(set.TooMany);
    EXPECT_EQ(set.List.size(), 500u);

    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    EXPECT_EQ(res.NumChecks, 0);
    EXPECT_NE(res.ErrorText.find("više od 500 kombinacija"), std::string::npos) << res.ErrorText;
}

TEST(WithGeneratedCombinations, ReplacesTheHandEnteredOnlyWithLoadCases) {
    const TVornakInput hand = ExampleInput();
    EXPECT_EQ(WithGeneratedCombinations(hand), hand);

    const TVornakInput in =
        WithActions({PermanentAction("G", 1000, 10, 20), VariableAction("Q", "B", 500, 0, 100)});
    const TVornakInput used = WithGeneratedCombinations(in);
    ASSERT_EQ(used.NumLC, 4);
    ASSERT_EQ(used.LC.size(), 4u);
    ASSERT_EQ(used.LCk.size(), 4u);
    EXPECT_EQ(used.LC[2].Naziv, "1,35" + kDot + "G + 1,50" + kDot + "Q");
    EXPECT_DOUBLE_EQ(used.LCk[2].N, 1500);
}

}  // namespace
}  // namespace vornak

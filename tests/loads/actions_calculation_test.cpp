// The calculation with combinations from load cases: serviceability from the characteristic
// combinations in place of the division by gamma_F.
#include <gtest/gtest.h>

#include "calc/calculate.h"
#include "cli/result_json.h"
#include "loads/combinations.h"
#include "support/report_query.h"
#include "text/number_text.h"

namespace vornak {
namespace {

int HeadingIndex(const TReport& rep, const std::string& start) {
    for (int i = 0; i < rep.Count(); ++i)
        if (rep.Item(i).Kind == rkHeading && rep.Item(i).Text.rfind(start, 0) == 0) return i;
    return -1;
}

bool IsGammaSentence(const TRepItem& item) {
    return item.Kind == rkText && item.Text.rfind("Karakteristična opterećenja:", 0) == 0;
}

TEST(ActionsCalculation, OneCaseAtUnitFactorsAgreesWithTheHandEnteredCombination) {
    // gamma_G,sup = gamma_G,inf = 1 gives one combination equal to the case; by hand with
    // gamma_F = 1 the characteristic values are the same numbers.
    TVornakInput hand = ExampleInput();
    hand.GamaF = 1.0;
    hand.NumLC = 1;
    hand.LC[0] = {"1,00\xC2\xB7G", 1200, 150, 260};
    TVornakInput cases = ExampleInput();
    cases.GamaF = 1.7;  // not used with load cases
    cases.Djelovanja = {PermanentAction("G", 1200, 150, 260)};
    cases.GamaGSup = 1.0;
    cases.GamaGInf = 1.0;

    TCalcResult rh, rc;
    TReport ph, pc;
    Calculate(hand, rh, ph);
    Calculate(cases, rc, pc);
    ASSERT_EQ(rh.NumChecks, 10) << rh.ErrorText;
    EXPECT_EQ(ResultToJson(rh).dump(1), ResultToJson(rc).dump(1));

    // From section 2 on the reports agree item by item, but for the sentence naming the source of
    // the characteristic loads.
    int ih = HeadingIndex(ph, "2.");
    int ic = HeadingIndex(pc, "2.");
    ASSERT_GE(ih, 0);
    ASSERT_GE(ic, 0);
    ASSERT_EQ(ph.Count() - ih, pc.Count() - ic);
    int sentences = 0;
    for (; ih < ph.Count(); ++ih, ++ic) {
        const TRepItem& a = ph.Item(ih);
        const TRepItem& b = pc.Item(ic);
        if (IsGammaSentence(a)) {
            ++sentences;
            EXPECT_NE(a.Text.find("\\gam_F"), std::string::npos);
            EXPECT_EQ(b.Text.find("\\gam_F"), std::string::npos) << b.Text;
            EXPECT_NE(b.Text.find("karakteristične kombinacije djelovanja"), std::string::npos);
            continue;
        }
        EXPECT_EQ(a.Kind, b.Kind) << a.Text;
        EXPECT_EQ(a.Text, b.Text);
        EXPECT_EQ(a.Rows, b.Rows) << a.Text;
        EXPECT_EQ(a.Ratio, b.Ratio) << a.Text;
    }
    EXPECT_EQ(sentences, 1);

    // Section 1.4 names the source of the serviceability values in place of gamma_F.
    const std::vector<std::string> hand_texts = test::SectionTexts(ph, "1.4");
    const std::vector<std::string> case_texts = test::SectionTexts(pc, "1.4");
    ASSERT_FALSE(hand_texts.empty());
    EXPECT_NE(hand_texts.back().find("\\gam_F = 1,00"), std::string::npos);
    for (const std::string& t : case_texts)
        EXPECT_EQ(t.find("\\gam_F"), std::string::npos) << t;
    EXPECT_NE(case_texts.back().find("karakteristične kombinacije"), std::string::npos);
}

TEST(ActionsCalculation, ServiceabilityTakesTheCharacteristicCombinations) {
    TVornakInput in = ExampleInput();
    in.Djelovanja = {PermanentAction("G", 700, 20, 40), VariableAction("Korisno", "B", 400, 30, 120),
                     VariableAction("Snijeg", "Snijeg", 100, 0, 0)};
    TCalcResult r1, r2;
    TReport p1, p2;
    Calculate(in, r1, p1);
    ASSERT_EQ(r1.NumChecks, 10) << r1.ErrorText;
    // gamma_F divides nothing any more.
    in.GamaF = 1.9;
    Calculate(in, r2, p2);
    EXPECT_EQ(ResultToJson(r1).dump(1), ResultToJson(r2).dump(1));
    EXPECT_EQ(p1.AsText(), p2.AsText());

    // The uplift table: N_k + G of each combination is its characteristic N plus the self-weight.
    const TVornakInput used = WithGeneratedCombinations(in);
    const std::vector<std::string> rows = test::SectionTable(p1, "4.1");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(used.NumLC) + 1);
    const double g = r1.Gt + r1.Gz;
    for (int k = 0; k < used.NumLC; ++k) {
        const std::string& row = rows[static_cast<std::size_t>(k) + 1];
        const std::string expected = FloatToTextComma(1, used.LCk[static_cast<std::size_t>(k)].N + g);
        EXPECT_EQ(row.substr(row.find('|') + 1, expected.size() + 1), expected + "|") << row;
    }
    // The combination table of 1.4 shows both value sets.
    const std::vector<std::string> combos = test::SectionTable(p1, "1.4");
    ASSERT_FALSE(combos.empty());
    EXPECT_EQ(combos.front(),
              "Djelovanje|vrsta|kategorija|psi_0|psi_1|psi_2|grupa|N_k [kN]|M_k,x [kNm]|M_k,y [kNm]");
}

}  // namespace
}  // namespace vornak

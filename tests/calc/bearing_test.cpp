// Bearing resistance (Annex D) and the report sections 3.1 and 3.2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "calc/bearing.h"
#include "calc/calculate.h"
#include "support/report_query.h"

namespace vornak {
namespace {

constexpr double kPi = std::numbers::pi;

// Published Annex D values for phi' = 30 deg: N_q = 18.40, N_c = 30.14, N_gamma = 20.09.
TEST(BearingResistance, DrainedFactorsForThirtyDegrees) {
    TVornakInput in = ExampleInput();
    in.Metoda = 1;
    in.FiK = 30;
    in.GamaFi = 1.0;
    TBearing b;
    BearingResistance(in, 2.0, 2.0, b);
    EXPECT_NEAR(b.PhiD, kPi / 6, 1e-12);
    EXPECT_NEAR(b.Nq, 18.40, 0.005);
    EXPECT_NEAR(b.Nc, 30.14, 0.005);
    EXPECT_NEAR(b.NGam, 20.09, 0.005);
}

TEST(BearingResistance, DrainedHandCalculation) {
    // phi'_k = 30 deg, c'_k = 10 kPa, gamma' = 19, q' = 19 x 1.2 = 22.8 kPa, B' = 2, L' = 3:
    // s_q = 1 + (2/3) 0.5 = 1.3333, s_gamma = 0.8, s_c = (1.3333 x 18.401 - 1) / 17.401 = 1.3525;
    // R/A' = 10 x 30.14 x 1.3525 + 22.8 x 18.40 x 1.3333 + 0.5 x 19 x 2 x 20.09 x 0.8 = 1272.7 kPa.
    TVornakInput in = ExampleInput();
    in.Metoda = 1;
    in.FiK = 30;
    in.Ck = 10;
    in.GamaFi = 1.0, in.GamaCef = 1.0, in.GamaRv = 1.4;
    in.GamaTla = 19, in.GamaZasip = 19, in.Df = 1.2;
    TBearing b;
    const double sig = BearingResistance(in, 3.0, 2.0, b);  // either order
    EXPECT_DOUBLE_EQ(b.BPrime, 2.0);
    EXPECT_DOUBLE_EQ(b.LPrime, 3.0);
    EXPECT_NEAR(b.Q, 22.8, 1e-12);
    EXPECT_NEAR(b.Sq, 4.0 / 3, 1e-12);
    EXPECT_NEAR(b.SGam, 0.8, 1e-12);
    EXPECT_NEAR(b.Sc, 1.3525, 5e-4);
    EXPECT_NEAR(b.RPerA, 1272.7, 0.5);
    EXPECT_NEAR(sig, b.RPerA / 1.4, 1e-9);
    EXPECT_DOUBLE_EQ(sig, b.SigmaRd);
}

TEST(BearingResistance, PartialFactorActsOnTanPhi) {
    TVornakInput in = ExampleInput();
    in.Metoda = 1;
    in.FiK = 30;
    in.Ck = 12.5;
    in.GamaFi = 1.25, in.GamaCef = 1.25;
    TBearing b;
    BearingResistance(in, 1.0, 1.0, b);
    // tan phi'_d = tan 30 / 1.25 = 0.46188: phi'_d = 24.79 deg.
    EXPECT_NEAR(b.PhiD * 180 / kPi, 24.79, 0.005);
    EXPECT_NEAR(b.Cd, 10.0, 1e-12);
}

// phi' = 0: N_q = 1, N_c = pi + 2, N_gamma = 0; the general s_c would divide by zero.
TEST(BearingResistance, DrainedWithoutFriction) {
    TVornakInput in = ExampleInput();
    in.Metoda = 1;
    in.FiK = 0;
    in.Ck = 50, in.GamaCef = 1.0;
    TBearing b;
    const double sig = BearingResistance(in, 1.0, 2.0, b);
    EXPECT_NEAR(b.Nq, 1, 1e-12);
    EXPECT_DOUBLE_EQ(b.Nc, kPi + 2);
    EXPECT_NEAR(b.NGam, 0, 1e-12);
    EXPECT_DOUBLE_EQ(b.Sc, 1.1);
    EXPECT_NEAR(b.Sq, 1, 1e-12);
    EXPECT_TRUE(std::isfinite(sig));
    EXPECT_NEAR(b.RPerA, 50 * (kPi + 2) * 1.1 + 22.8, 1e-9);
}

TEST(BearingResistance, UndrainedAndGivenValue) {
    TVornakInput in = ExampleInput();
    in.Metoda = 2;
    in.Cu = 100, in.GamaCu = 1.4, in.GamaRv = 1.0;
    TBearing b;
    // c_u,d = 71.43 kPa, s_c = 1.2 on a square: R/A' = 5.1416 x 71.43 x 1.2 + 22.8 = 463.5 kPa.
    double sig = BearingResistance(in, 2.0, 2.0, b);
    EXPECT_NEAR(b.Cd, 100 / 1.4, 1e-12);
    EXPECT_NEAR(b.Sc, 1.2, 1e-12);
    EXPECT_NEAR(sig, 463.5, 0.05);
    EXPECT_EQ(b.Nq, 0);  // the drained factors stay at their initial values
    EXPECT_EQ(b.Sq, 1);

    for (const int method : {0, 3}) {
        in.Metoda = static_cast<std::uint8_t>(method);
        in.SigmaRd = 275;
        sig = BearingResistance(in, 0.5, 7.0, b);
        EXPECT_EQ(sig, 275);
        EXPECT_EQ(b.RPerA, 275);
    }
}

// ---- Sections 3.1 and 3.2 ----

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts) {
        if (t.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(BearingSection, ExampleGovernedByTheFirstCombinationUnfavourable) {
    TCalcResult res;
    TReport rep;
    Calculate(ExampleInput(), res, rep);
    const auto rows = test::SectionTable(rep, "3.1");
    ASSERT_EQ(rows.size(), 7u);
    // V_d = 1500 + 1.35 (72.0 + 54.72) = 1671.1 kN, e_x = 120 / 1671.1 = 0.072 m.
    // B' is the smaller effective dimension (Annex D), so the 1,9 m side comes first.
    EXPECT_EQ(rows[1].substr(0, 35), "K1 max N|1,35|1671,1|0,072|0,036|1,");
    EXPECT_EQ(rows[2].substr(0, 14), "K1 max N|1,00|");
    EXPECT_EQ(res.LcBearing, 1);
    const auto texts = test::SectionTexts(rep, "3.1");
    EXPECT_TRUE(Contains(texts, "Mjerodavno: K1 max N, \\gam_G = 1,35:"));
    EXPECT_TRUE(Contains(texts, "N_q = e^(\\pi tan\\phi) tan\\^2(45\\deg + \\phi/2) = 18,40;"));
    ASSERT_GE(res.NumChecks, 2);
    EXPECT_EQ(res.Checks[0].Name, "GSN - nosivost tla");
    EXPECT_EQ(res.Checks[1].Name, "GSN - ekscentricitet");
}

TEST(BearingSection, TiesKeepTheFirstCaseAndTheUnfavourableFactor) {
    TVornakInput in = ExampleInput();
    in.GamaG = 1.0;
    in.NumLC = 2;
    in.LC[0] = {"P1", 800, 20, 50};
    in.LC[1] = {"P2", 800, 20, 50};
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    const auto rows = test::SectionTable(rep, "3.1");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], rows[2]);
    EXPECT_EQ(res.LcBearing, 1);
    EXPECT_TRUE(Contains(test::SectionTexts(rep, "3.1"), "Mjerodavno: P1, \\gam_G = 1,00:"));
    EXPECT_TRUE(Contains(test::SectionTexts(rep, "3.2"), "Mjerodavno P1:"));
}

TEST(BearingSection, FavourableSelfWeightCanGovern) {
    // A large moment on a light column: less vertical load means a smaller effective area.
    TVornakInput in = ExampleInput();
    in.Metoda = 0;
    in.SigmaRd = 300;
    in.NumLC = 1;
    in.LC[0] = {"M", 300, 0, 280};
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    const auto texts = test::SectionTexts(rep, "3.1");
    EXPECT_TRUE(Contains(texts, "Mjerodavno: M, \\gam_G = 1,00:"));
    EXPECT_TRUE(Contains(texts, "\\sig_Rd = 300,0 kPa (zadano)"));
    const auto rows = test::SectionTable(rep, "3.1");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1].find("|300,0|"), std::string::npos);  // the given value in every row
    EXPECT_NE(rows[2].find("|300,0|"), std::string::npos);
}

TEST(BearingSection, NoEffectiveAreaFailsWithRatio99) {
    TVornakInput in = ExampleInput();
    in.NumLC = 2;
    in.LC[0] = {"K1", 1000, 0, 0};
    in.LC[1] = {"K2", 100, 0, 400};  // |e_x| >= B/2 for both factors
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    const auto rows = test::SectionTable(rep, "3.1");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[3].ends_with("|-|-|-|-|> 1")) << rows[3];
    EXPECT_TRUE(rows[4].ends_with("|-|-|-|-|> 1")) << rows[4];
    ASSERT_GE(res.NumChecks, 1);
    EXPECT_EQ(res.Checks[0].Ratio, 99);
    EXPECT_FALSE(res.Checks[0].Ok);
    EXPECT_EQ(res.LcBearing, 2);
    const auto texts = test::SectionTexts(rep, "3.1");
    EXPECT_TRUE(Contains(texts, "Mjerodavno: K2, \\gam_G = 1,35:"));
    // No effective area: no B' and L' of the governing case (the section's opening names them only).
    EXPECT_FALSE(Contains(texts, "m (B' \\le L')"));
    EXPECT_FALSE(Contains(texts, "\\sig_Ed = V_d / A'"));
}

// A resistance that is not positive (here a negative given value) must not pass as a negative ratio:
// the validation refuses it before any section runs.
TEST(BearingSection, NonPositiveResistanceFails) {
    TVornakInput in = ExampleInput();
    in.Metoda = 0;
    in.SigmaRd = -50;
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    EXPECT_EQ(res.ErrorText, "\\sig_Rd (tlo): mora biti konačan broj između 10 i 10000 kPa.\r\n");
    EXPECT_EQ(res.NumChecks, 0);
    EXPECT_FALSE(res.AllOk);
}

// A method code that is neither Annex D method (an old or edited file) is calculated with the given
// resistance, so that value is checked too: a NaN there once reached the bearing table.
TEST(BearingSection, UnknownMethodCodeChecksTheGivenResistance) {
    TVornakInput in = ExampleInput();
    in.Metoda = 7;
    in.SigmaRd = std::numeric_limits<double>::quiet_NaN();
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    EXPECT_EQ(res.ErrorText, "\\sig_Rd (tlo): mora biti konačan broj između 10 i 10000 kPa.\r\n");
    EXPECT_EQ(res.NumChecks, 0);
}

TEST(EccentricitySection, ResultantOnTheThirdPasses) {
    TVornakInput in = ExampleInput();
    in.NumLC = 2;
    in.LC[0] = {"K1", 1000, 0, 0};
    // e_x = My / (N + G) = B/3 exactly when My = 0.8 (N + Gt + Gz).
    TCalcResult probe;
    TReport probe_rep;
    Calculate(in, probe, probe_rep);
    const double v = 1000 + probe.Gt + probe.Gz;
    in.LC[1] = {"K2", 1000, 0, 0.8 * v};
    TCalcResult res;
    TReport rep;
    Calculate(in, res, rep);
    ASSERT_GE(res.NumChecks, 2);
    EXPECT_NEAR(res.Checks[1].Ratio, 1.0, 1e-12);
    EXPECT_TRUE(res.Checks[1].Ok);
    EXPECT_TRUE(Contains(test::SectionTexts(rep, "3.2"), "Mjerodavno K2: e_x = 0,800 m \\le B/3 = 0,800 m;"));
}

}  // namespace
}  // namespace vornak

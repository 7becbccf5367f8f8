// Serviceability: the influence factor I_p, the elastic settlement, steel stress and crack control.
#include <gtest/gtest.h>

#include "calc/calculate.h"
#include "calc/serviceability.h"
#include "calc/shear.h"

namespace vornak {
namespace {

TEST(SettlementIp, TableInterpolatedAndHeldBeyondTen) {
    struct Case {
        double ratio, ip;
    } cases[] = {{0.5, 0.82}, {1.0, 0.82}, {1.2, 0.892}, {1.5, 1.00},  {2.5, 1.24},
                 {4.0, 1.52}, {5.0, 1.68}, {10.0, 2.10}, {12.0, 2.10}, {1e6, 2.10}};
    for (const Case& c : cases)
        EXPECT_NEAR(SettlementIp(c.ratio), c.ip, 1e-12) << c.ratio;
}

TEST(ElasticSettlement, ShorterSideWhateverTheOrientation) {
    TVornakInput in = ExampleInput();
    struct Case {
        double b, l, q, ratio, ip, s;
    } cases[] = {
        // Example: 226.8 kPa on 2.4 x 2.0.
        {2.4, 2.0, 226.8, 1.2, 0.892, 226.8 * 2.0 * 0.91 * 0.892 / 30},
        {2.0, 2.4, 226.8, 1.2, 0.892, 226.8 * 2.0 * 0.91 * 0.892 / 30},
        {2.0, 2.0, 100, 1.0, 0.82, 100 * 2.0 * 0.91 * 0.82 / 30},
        {1.0, 4.0, 100, 4.0, 1.52, 100 * 1.0 * 0.91 * 1.52 / 30},
        {12.0, 1.0, 100, 12.0, 2.10, 100 * 1.0 * 0.91 * 2.10 / 30},
        // No net pressure: no settlement.
        {2.4, 2.0, -15.0, 1.2, 0.892, 0},
    };
    for (const Case& c : cases) {
        in.B = c.b;
        in.L = c.l;
        const TSettlement s = ElasticSettlement(in, c.q);
        EXPECT_NEAR(s.B, std::min(c.b, c.l), 1e-15);
        EXPECT_NEAR(s.Ratio, c.ratio, 1e-12);
        EXPECT_NEAR(s.Ip, c.ip, 1e-12);
        EXPECT_NEAR(s.Factor, 0.91, 1e-15);
        EXPECT_NEAR(s.S, c.s, 1e-9) << c.b << " x " << c.l;
        EXPECT_GE(s.QNet, 0);
    }
}

TEST(ElasticSettlement, NetPressureBelowZeroInAFullCalculation) {
    // Concrete lighter than the backfill: q_net = N_k/A + (gamma_b - gamma_z) H = 14.3/4.8 - 9 * 0.6.
    TVornakInput in = ExampleInput();
    in.GamaBet = 10;
    in.NumLC = 1;
    in.LC[0] = {"K1", 20, 0, 0};
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    ASSERT_EQ(r.ErrorText, "");
    EXPECT_EQ(r.Settlement, 0);
    ASSERT_EQ(r.NumChecks, 10);
    EXPECT_EQ(r.Checks[8].Name, "GSU - slijeganje");
    EXPECT_EQ(r.Checks[8].Ratio, 0);
}

TBarSet Bars(int dia, double spacing, double d, double as) {
    TBarSet b;
    b.Dia = dia;
    b.Spacing = spacing;
    b.DFace = d;
    b.AsProv = as;
    return b;
}

TEST(CrackCheck, StressAndTables) {
    // 0.9 d As = 0.9 * 500 * 1000 mm3: sigma_s = mk * 1e6 / 450000.
    const double per_mpa = 0.45;  // kNm per MPa
    struct Case {
        double wk, sigma;
        int dia;
        double spacing, s_max, phi_max, ratio;
    } cases[] = {
        // w_k = 0.2 at 330 MPa: no spacing in Table 7.3N, 6 to 5 mm in Table 7.2N; both fail,
        // the smaller exceedance min(12/5.75, 150/1) governs over 330/400.
        {0.2, 330, 12, 150, 0, 5.75, 12 / 5.75},
        // Spacing table satisfied, diameter table not.
        {0.3, 261.2, 25, 150, 173.5, 13.88, 261.2 / 400},
        // Diameter table satisfied, spacing table not.
        {0.4, 300, 10, 250, 175, 14, 300 / 400.0},
        // Exactly 0.8 f_yk with a satisfied table: ratio 1.
        {0.4, 400, 8, 50, 0, 8, 1.0},
        // Above every column: both tables 0, each taken as 1 mm.
        {0.4, 500, 10, 100, 0, 0, 10.0},
    };
    for (const Case& c : cases) {
        TVornakInput in = ExampleInput();
        in.Wk = c.wk;
        const TCrackCheck k = CrackCheck(in, Bars(c.dia, c.spacing, 500, 10), c.sigma * per_mpa);
        EXPECT_TRUE(k.HasStress);
        EXPECT_NEAR(k.SigmaS, c.sigma, 1e-9) << c.sigma;
        EXPECT_NEAR(k.SMax, c.s_max, 1e-9) << c.sigma;
        EXPECT_NEAR(k.PhiMax, c.phi_max, 1e-9) << c.sigma;
        EXPECT_NEAR(k.Ratio, c.ratio, 1e-12) << c.sigma;
    }
    TVornakInput in = ExampleInput();
    in.Wk = 0.4;
    EXPECT_EQ(VerdictText(CrackCheck(in, Bars(8, 50, 500, 10), 400 * per_mpa).Ratio), "zadovoljava");
}

TEST(CrackCheck, NoLeverArm) {
    const TVornakInput in = ExampleInput();
    const TCrackCheck loaded = CrackCheck(in, Bars(12, 150, -5, 10), 50);
    EXPECT_FALSE(loaded.HasStress);
    EXPECT_EQ(loaded.Ratio, kNoRatio);
    const TCrackCheck unloaded = CrackCheck(in, Bars(12, 150, 0, 10), 0);
    EXPECT_TRUE(unloaded.HasStress);
    EXPECT_EQ(unloaded.Ratio, 0);
}

TEST(ServiceabilitySections, ExampleSettlementAndCrackRows) {
    TCalcResult r;
    TReport rep;
    Calculate(ExampleInput(), r, rep);
    ASSERT_EQ(r.NumChecks, 10);
    // q_net,max of K1 max N: (N/gamma_F + G_t + G_z)/A - gamma_z Df.
    const double q = (1500 / 1.4 + 72 + 19 * 2.88) / 4.8 - 19 * 1.2;
    EXPECT_NEAR(r.Settlement, q * 2.0 * 0.91 * 0.892 / 30, 1e-9);
    const std::string text = rep.AsText();
    EXPECT_NE(
        text.find(
            "    s = q_net · B · (1 - ni2) · I_p / E_s = 226,8 · 2,00 · 0,910 · 0,892 / 30000 = 12,3 mm"),
        std::string::npos);
    EXPECT_NE(
        text.find(
            "| x     |     255,5 |    543 |         261,2 |            400 |    150 |        173 |      14 "
            "|          14 | zadovoljava |"),
        std::string::npos);
    EXPECT_EQ(r.Checks[8].Name, "GSU - slijeganje");
    EXPECT_NEAR(r.Checks[8].Ratio, r.Settlement / 25, 1e-15);
    EXPECT_EQ(r.Checks[9].Name, "GSU - pukotine / naprezanja");
}

}  // namespace
}  // namespace vornak

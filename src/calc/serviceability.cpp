// Settlement influence factor, elastic settlement, steel stress and crack control.
#include "calc/serviceability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/bending.h"
#include "calc/shear.h"

namespace vornak {

TLoadCase CharacteristicActions(const TVornakInput& in, int k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    if (!in.LCk.empty()) return in.LCk[i];
    const TLoadCase& lc = in.LC[i];
    TLoadCase ck = lc;
    ck.N = lc.N / in.GamaF;
    ck.Mx = lc.Mx / in.GamaF;
    ck.My = lc.My / in.GamaF;
    return ck;
}

TUpliftCase UpliftCase(const TVornakInput& in, int k, const TSelfWeight& w) {
    TUpliftCase c;
    const TLoadCase ck = CharacteristicActions(in, k);
    c.Mxk = ck.Mx;
    c.Myk = ck.My;
    c.V = ck.N + w.Gt + w.Gz;
    if (c.V > 0 && in.B > 0 && in.L > 0) c.U = std::fabs(c.Myk / c.V) / in.B + std::fabs(c.Mxk / c.V) / in.L;
    const double area = in.B * in.L;
    c.SigMin = c.V / area - 6 * std::fabs(c.Myk) / (in.B * in.B * in.L) -
               6 * std::fabs(c.Mxk) / (in.L * in.L * in.B);
    if (c.SigMin < 0) c.SigMin = 0;
    c.QNet = c.V / area - in.GamaZasip * in.Df;
    return c;
}

TUplift EvaluateUplift(const TVornakInput& in, const TSelfWeight& w, TCalcPolicy policy) {
    TUplift u;
    for (int k = 1; k <= in.NumLC; ++k) {
        TUpliftCase c = UpliftCase(in, k, w);
        c.Press = SolvePressure(in.B, in.L, c.V, c.Mxk, c.Myk, policy);
        if (c.U > u.UMax) {
            u.UMax = c.U;
            u.ULc = k;
        }
        if (c.QNet > u.QNetMax.Q) u.QNetMax = TNetMax{c.QNet, k};
        u.Cases.push_back(c);
    }
    return u;
}

double SettlementIp(double ratio) {
    static constexpr std::array<double, 6> kRatio = {1.0, 1.5, 2.0, 3.0, 5.0, 10.0};
    static constexpr std::array<double, 6> kIp = {0.82, 1.00, 1.12, 1.36, 1.68, 2.10};
    // The lookup gives 0 beyond its last point; a very long footing keeps the last value.
    if (ratio >= 10.0) return 2.10;
    return TableLookup(kRatio, kIp, ratio);
}

TSettlement ElasticSettlement(const TVornakInput& in, double q_net_max) {
    TSettlement s;
    s.QNet = std::max(q_net_max, 0.0);
    // The shorter side is B of the half-space formula whatever the footing's orientation.
    s.B = std::min(in.B, in.L);
    s.Ratio = std::max(in.B, in.L) / s.B;
    s.Ip = SettlementIp(s.Ratio);
    s.Factor = 1 - in.NiTla * in.NiTla;
    // kPa x m / kPa = m, then mm.
    s.S = s.QNet * s.B * s.Factor * s.Ip / (1000 * in.Es) * 1000;
    s.Eta = s.S / in.SDop;
    return s;
}

TCrackCheck CrackCheck(const TVornakInput& in, const TBarSet& bars, double mk) {
    TCrackCheck c;
    const double steel_limit = 0.8 * in.Fyk;  // 7.2 (5), characteristic combination
    // Lever arm 0.9 d in mm times the area in mm2.
    const double arm_area = 0.9 * bars.DFace * 100 * bars.AsProv;
    if (arm_area > 0) {
        c.SigmaS = mk * 1e6 / arm_area;
    } else if (mk > 0) {
        // The bars lie at or above the concrete surface: nothing carries the moment.
        c.Ratio = kNoRatio;
        return c;
    }
    c.HasStress = true;
    c.SMax = SpacingMax(in.Wk, c.SigmaS);
    c.PhiMax = DiameterMax(in.Wk, c.SigmaS);
    const double stress_ratio = c.SigmaS / steel_limit;
    // 7.3.3 (2): either table satisfied is enough; otherwise the smaller exceedance, each table
    // value taken as at least 1 mm, but never less than the stress ratio.
    if (bars.Spacing <= c.SMax + 1e-6 || bars.Dia <= c.PhiMax + 1e-6) {
        c.Ratio = stress_ratio;
    } else {
        c.Ratio = std::max(std::min(bars.Dia / std::max(1.0, c.PhiMax), bars.Spacing / std::max(1.0, c.SMax)),
                           stress_ratio);
    }
    return c;
}

}  // namespace vornak

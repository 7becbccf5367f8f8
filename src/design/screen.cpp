// The soil checks of a design without its report: the self-weight of footing and backfill, the
// bearing resistance on the effective area and the eccentricity limit.
#include "design/screen.h"

#include <algorithm>
#include <cmath>

#include "calc/bearing.h"
#include "calc/bending.h"
#include "calc/punching.h"
#include "calc/result.h"
#include "calc/serviceability.h"
#include "model/footing.h"
#include "text/report.h"

namespace vornak {

namespace {

// Footing and backfill: the soil inside the footprint up to ground level less the concrete; the
// column is not deducted. kN.
struct TSelfWeight {
    double Gt = 0, Gz = 0;
};
TSelfWeight SelfWeight(const TVornakInput& in) {
    const double area = in.B * in.L;
    const double hb = std::min(in.H, in.Df);
    double vz = std::max(area * hb - VolumeBelow(in, hb), 0.0);
    if (in.Df > in.H) vz += (in.Df - in.H) * area;
    return {FootingVolume(in) * in.GamaBet, vz * in.GamaZasip};
}

// The screen, stopping at the first ratio above `stop` when asked to.
TSoilScreen Screen(const TVornakInput& in, double stop) {
    // Summed in the calculation's order, so that the ratios agree to the last digit.
    const TSelfWeight g = SelfWeight(in);
    const double weight = g.Gt + g.Gz;
    const double area = in.B * in.L;
    TSoilScreen s;
    // The checks without transcendental functions first.
    double u_max = 0, q_net_max = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        // The resultant within B/3 and L/3, self-weight unfactored (HRN EN 1997-1, 6.5.4).
        const double v = lc.N + weight;
        s.Eccentricity = std::max(
            s.Eccentricity, std::max(std::fabs(lc.Mx / v) / (in.L / 3), std::fabs(lc.My / v) / (in.B / 3)));
        // Characteristic actions: the resultant within the kern, and the net pressure for the
        // settlement. The eccentricities are those of the pressure record, 0 without load.
        // Combinations from load cases carry their characteristic counterparts.
        const bool generated = static_cast<std::size_t>(k) <= in.LCk.size();
        const TLoadCase* ck = generated ? &in.LCk[static_cast<std::size_t>(k - 1)] : nullptr;
        const double vk = (generated ? ck->N : lc.N / in.GamaF) + g.Gt + g.Gz;
        if (vk > 0 && in.B > 0 && in.L > 0) {
            const double ex = (generated ? ck->My : lc.My / in.GamaF) / vk;
            const double ey = (generated ? ck->Mx : lc.Mx / in.GamaF) / vk;
            u_max = std::max(u_max, std::fabs(ex) / in.B + std::fabs(ey) / in.L);
        }
        q_net_max = std::max(q_net_max, vk / area - in.GamaZasip * in.Df);
    }
    s.Uplift = 6 * u_max;
    s.Settlement = ElasticSettlement(in, q_net_max).S / in.SDop;
    if (s.Eccentricity > stop || s.Uplift > stop || s.Settlement > stop) return s;

    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        // Effective area with the self-weight unfavourable, then favourable (6.5.2).
        for (const double gam : {in.GamaG, 1.0}) {
            const double vd = lc.N + gam * weight;
            const double bp = in.B - 2 * std::fabs(lc.My / vd);
            const double lp = in.L - 2 * std::fabs(lc.Mx / vd);
            double eta = kNoRatio;
            if (bp > 0 && lp > 0) {
                TBearing rec;
                const double sig_rd = BearingResistance(in, lp, bp, rec);
                if (sig_rd > 0 && std::isfinite(sig_rd)) eta = vd / (bp * lp) / sig_rd;
            }
            s.Bearing = std::max(s.Bearing, eta);
            if (s.Bearing > stop) return s;
        }
    }
    return s;
}

}  // namespace

TSoilScreen ScreenSoil(const TVornakInput& in) {
    return Screen(in, HUGE_VAL);
}

bool FailsSoilScreen(const TVornakInput& in) {
    // The margin keeps a ratio that might round the other way in the calculation's own sums.
    const double limit = kRatioTolerance * (1 + 1e-9);
    const TSoilScreen s = Screen(in, limit);
    return s.Bearing > limit || s.Eccentricity > limit || s.Uplift > limit || s.Settlement > limit;
}

double PunchingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press) {
    const TBendingDesign design = DesignBending(in, press);
    const TPunchBase base{design.X.DFace, design.Y.DFace, design.BarX.AsProv, design.BarY.AsProv};
    const double d = (base.DFaceX + base.DFaceY) / 2 / 1000;  // m, mean depth at the column face
    return SearchPunching(in, base, press, d).EtaMax;
}

bool FailsPunchingScreen(const TVornakInput& in, const std::vector<TPressure>& press) {
    return PunchingScreenRatio(in, press) > kRatioTolerance * (1 + 1e-9);
}

}  // namespace vornak

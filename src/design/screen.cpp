// The soil checks of a design without its report: the self-weight of footing and backfill, the
// bearing resistance on the effective area, the eccentricity limit, the uplift and the settlement,
// each by the function the calculation itself uses.
#include "design/screen.h"

#include <algorithm>
#include <cmath>

#include "calc/bearing.h"
#include "calc/bending.h"
#include "calc/punching.h"
#include "calc/result.h"
#include "calc/self_weight.h"
#include "calc/serviceability.h"
#include "text/report.h"

namespace vornak {

namespace {

// The screen, stopping at the first ratio above `stop` when asked to. `memo`, when given, names
// the bearing case to look at first and learns the one that stopped the screen.
TSoilScreen Screen(const TVornakInput& in, double stop, TSoilScreenMemo* memo) {
    const TSelfWeight w = SelfWeight(in);
    TSoilScreen s;
    // The checks without transcendental functions first; a combination past the limit ends the
    // screen there, as the caller only asks whether one is.
    double u_max = 0, q_net_max = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        s.Eccentricity = std::max(s.Eccentricity, EccentricityRatio(in, lc, w));
        if (s.Eccentricity > stop) return s;
        const TUpliftCase c = UpliftCase(in, k, w);
        u_max = std::max(u_max, c.U);
        q_net_max = std::max(q_net_max, c.QNet);
        s.Uplift = UpliftRatio(u_max);
        if (s.Uplift > stop) return s;
    }
    s.Settlement = ElasticSettlement(in, q_net_max).Eta;
    if (s.Settlement > stop) return s;

    // Neighbouring footings fail bearing mostly in the same combination: that one first.
    const double gams[] = {in.GamaG, 1.0};
    if (memo != nullptr && memo->Lc >= 1 && memo->Lc <= in.NumLC) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(memo->Lc - 1)];
        s.Bearing = BearingCase(in, lc, memo->Lc, gams[memo->Gam], w).Eta;
        if (s.Bearing > stop) return s;
    }
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        // Effective area with the self-weight unfavourable, then favourable.
        for (int g = 0; g < 2; ++g) {
            if (memo != nullptr && memo->Lc == k && memo->Gam == g) continue;
            s.Bearing = std::max(s.Bearing, BearingCase(in, lc, k, gams[g], w).Eta);
            if (s.Bearing > stop) {
                if (memo != nullptr) {
                    memo->Lc = k;
                    memo->Gam = g;
                }
                return s;
            }
        }
    }
    return s;
}

}  // namespace

TSoilScreen ScreenSoil(const TVornakInput& in) {
    return Screen(in, HUGE_VAL, nullptr);
}

bool FailsSoilScreen(const TVornakInput& in, TSoilScreenMemo* memo) {
    // The margin keeps a ratio that might round the other way in the calculation's own sums.
    const double limit = kRatioTolerance * (1 + 1e-9);
    const TSoilScreen s = Screen(in, limit, memo);
    return s.Bearing > limit || s.Eccentricity > limit || s.Uplift > limit || s.Settlement > limit;
}

double PunchingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press, TCalcPolicy policy) {
    const TPunchBase base = PunchBaseOf(DesignBending(in, press, policy));
    return SearchPunching(in, base, press, PunchDepth(base), policy).EtaMax;
}

double BendingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press, TCalcPolicy policy) {
    return BendingRatio(DesignBending(in, press, policy));
}

bool FailsBendingOrPunchingScreen(const TVornakInput& in, const std::vector<TPressure>& press,
                                  TCalcPolicy policy) {
    const double limit = kRatioTolerance * (1 + 1e-9);
    const TBendingDesign bending = DesignBending(in, press, policy);
    if (BendingRatio(bending) > limit) return true;
    const TPunchBase base = PunchBaseOf(bending);
    return SearchPunching(in, base, press, PunchDepth(base), policy).EtaMax > limit;
}

}  // namespace vornak

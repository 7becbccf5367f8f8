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

// The screen, stopping at the first ratio above `stop` when asked to.
TSoilScreen Screen(const TVornakInput& in, double stop) {
    const TSelfWeight w = SelfWeight(in);
    TSoilScreen s;
    // The checks without transcendental functions first.
    double u_max = 0, q_net_max = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        s.Eccentricity = std::max(s.Eccentricity, EccentricityRatio(in, lc, w));
        const TUpliftCase c = UpliftCase(in, k, w);
        u_max = std::max(u_max, c.U);
        q_net_max = std::max(q_net_max, c.QNet);
    }
    s.Uplift = UpliftRatio(u_max);
    s.Settlement = ElasticSettlement(in, q_net_max).Eta;
    if (s.Eccentricity > stop || s.Uplift > stop || s.Settlement > stop) return s;

    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        // Effective area with the self-weight unfavourable, then favourable.
        for (const double gam : {in.GamaG, 1.0}) {
            s.Bearing = std::max(s.Bearing, BearingCase(in, lc, k, gam, w).Eta);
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

double PunchingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press, TCalcPolicy policy) {
    const TPunchBase base = PunchBaseOf(DesignBending(in, press, policy));
    return SearchPunching(in, base, press, PunchDepth(base), policy).EtaMax;
}

bool FailsPunchingScreen(const TVornakInput& in, const std::vector<TPressure>& press, TCalcPolicy policy) {
    return PunchingScreenRatio(in, press, policy) > kRatioTolerance * (1 + 1e-9);
}

}  // namespace vornak

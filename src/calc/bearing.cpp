// Design bearing resistance of the soil: a given value or the Annex D formulas of HRN EN 1997-1.
#include "calc/bearing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornak {

double BearingResistance(const TVornakInput& in, double a, double b, TBearing& rec) {
    constexpr double pi = std::numbers::pi;
    rec = TBearing{};
    rec.BPrime = std::min(a, b);
    rec.LPrime = std::max(a, b);
    rec.Q = in.GamaZasip * in.Df;
    rec.Sq = rec.Sc = rec.SGam = 1;
    const double ratio = rec.BPrime / rec.LPrime;

    if (in.Metoda == smDrained) {
        // Annex D.4, drained conditions, with design values of phi' and c'.
        rec.PhiD = std::atan(std::tan(in.FiK * pi / 180) / in.GamaFi);
        rec.Cd = in.Ck / in.GamaCef;
        const double t = std::tan(pi / 4 + rec.PhiD / 2);
        rec.Nq = std::exp(pi * std::tan(rec.PhiD)) * (t * t);
        // N_c tends to pi + 2 as phi' goes to zero; the general formula would divide by zero there.
        rec.Nc = rec.PhiD <= 1e-6 ? pi + 2 : (rec.Nq - 1) / std::tan(rec.PhiD);
        rec.NGam = 2 * (rec.Nq - 1) * std::tan(rec.PhiD);
        rec.Sq = 1 + ratio * std::sin(rec.PhiD);
        rec.SGam = 1 - 0.3 * ratio;
        rec.Sc = rec.Nq <= 1.000000001 ? 1 + 0.2 * ratio : (rec.Sq * rec.Nq - 1) / (rec.Nq - 1);
        rec.RPerA = rec.Cd * rec.Nc * rec.Sc + rec.Q * rec.Nq * rec.Sq +
                    0.5 * in.GamaTla * rec.BPrime * rec.NGam * rec.SGam;
        rec.SigmaRd = rec.RPerA / in.GamaRv;
    } else if (in.Metoda == smUndrained) {
        // Annex D.3, undrained conditions.
        rec.Cd = in.Cu / in.GamaCu;
        rec.Nc = pi + 2;
        rec.Sc = 1 + 0.2 * ratio;
        rec.RPerA = (pi + 2) * rec.Cd * rec.Sc + rec.Q;
        rec.SigmaRd = rec.RPerA / in.GamaRv;
    } else {
        rec.RPerA = rec.SigmaRd = in.SigmaRd;
    }
    return rec.SigmaRd;
}

}  // namespace vornak

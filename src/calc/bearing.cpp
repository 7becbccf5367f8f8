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

TBearingCase BearingCase(const TVornakInput& in, const TLoadCase& lc, int k, double gam,
                         const TSelfWeight& w) {
    const double weight = w.Gt + w.Gz;
    TBearingCase c;
    c.Lc = k;
    c.Gam = gam;
    c.Vd = lc.N + gam * weight;
    c.Ex = lc.My / c.Vd;
    c.Ey = lc.Mx / c.Vd;
    c.BPrime = in.B - 2 * std::fabs(c.Ex);
    c.LPrime = in.L - 2 * std::fabs(c.Ey);
    c.HasArea = c.BPrime > 0 && c.LPrime > 0;
    if (c.HasArea) {
        c.SigEd = c.Vd / (c.BPrime * c.LPrime);
        c.SigRd = BearingResistance(in, c.LPrime, c.BPrime, c.Rec);
        // A resistance that is not positive (negative cohesion or overburden) or that overflowed
        // gives no meaningful ratio: it fails like a case without an effective area.
        c.HasRatio = c.SigRd > 0 && std::isfinite(c.SigRd);
        if (c.HasRatio) c.Eta = c.SigEd / c.SigRd;
    }
    return c;
}

TBearingCheck EvaluateBearing(const TVornakInput& in, const TSelfWeight& w) {
    TBearingCheck check;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        for (const double gam : {in.GamaG, 1.0}) {
            const TBearingCase c = BearingCase(in, lc, k, gam, w);
            if (c.Eta > check.EtaMax) {
                check.EtaMax = c.Eta;
                TBearingCase& g = check.Governing;
                g.Lc = c.Lc;
                g.Gam = c.Gam;
                g.Vd = c.Vd;
                g.Ex = c.Ex;
                g.Ey = c.Ey;
                if (c.Eta < kNoRatio) {
                    g.SigEd = c.SigEd;
                    g.Rec = c.Rec;
                }
            }
            check.Cases.push_back(c);
        }
    }
    return check;
}

double EccentricityRatio(const TVornakInput& in, const TLoadCase& lc, const TSelfWeight& w) {
    const double v = lc.N + (w.Gt + w.Gz);
    return std::max(std::fabs(lc.Mx / v) / (in.L / 3), std::fabs(lc.My / v) / (in.B / 3));
}

TEccentricity EvaluateEccentricity(const TVornakInput& in, const TSelfWeight& w) {
    TEccentricity e;
    for (int k = 1; k <= in.NumLC; ++k) {
        const double r = EccentricityRatio(in, in.LC[static_cast<std::size_t>(k - 1)], w);
        if (r > e.RMax) {
            e.RMax = r;
            e.Lc = k;
        }
    }
    const TLoadCase& lc = in.LC[static_cast<std::size_t>(e.Lc - 1)];
    const double v = lc.N + (w.Gt + w.Gz);
    e.Ex = std::fabs(lc.My / v);
    e.Ey = std::fabs(lc.Mx / v);
    return e;
}

}  // namespace vornak

// One-way shear resistance and search, anchorage points and search.
#include "calc/shear.h"

#include <algorithm>
#include <cmath>

#include "calc/grid_sums.h"
#include "model/footing.h"

namespace vornak {

namespace {

// Distance from the footing edge to the point 0.15 c inside the column face where N_Ed is taken
// to act (the strut-and-tie model of 9.8.2.2 (3)), m.
double AnchorXe(const TVornakInput& in, TAxis axis) {
    const double dim = Span(in, axis);
    const double col = ColumnSpan(in, axis);
    return dim / 2 - 0.35 * col;
}

}  // namespace

TShearResistance ShearResistance(double fck, double gama_c, double d, double rho, double bw) {
    TShearResistance r;
    // Size factor with d in mm; a section without depth gets the cap of 2 like a thin one.
    r.K = d > 0 ? std::min(2.0, 1 + std::sqrt(200 / d)) : 2.0;
    r.VMin = 0.035 * std::pow(r.K, 1.5) * std::sqrt(fck);
    r.VRdc = std::max(r.VMin, (0.18 / gama_c) * r.K * std::pow(100 * rho * fck, 1.0 / 3.0));
    r.Force = r.VRdc * 1000 * bw * d / 1000;
    return r;
}

double ShearCutPosition(const TVornakInput& in, TAxis axis, double d_face) {
    return ColumnSpan(in, axis) / 2 + d_face / 1000;
}

bool ShearCutInside(const TVornakInput& in, TAxis axis, double s) {
    return Span(in, axis) / 2 > s;
}

TShearCut EvaluateShearCut(const TVornakInput& in, const TPressure& p, TAxis axis, double s, double d_face,
                           double as_prov, TCalcPolicy policy) {
    TShearCut c;
    c.S = s;
    // The depth follows the top surface at the cut; the bars stay where they are at the face.
    c.D = 1000 * SectionAt(in, axis, s).Z - (1000 * in.H - d_face);
    c.VEd = CutActions(p, axis, s, policy).R;
    const double w = axis == axX ? in.L : in.B;
    // Areas in cm2, widths and depths in mm; capped like the punching ratio, 6.2.2 (1).
    if (c.D > 0) c.Rho = std::min(0.02, 100 * as_prov / (1000 * w * c.D));
    c.Rd = ShearResistance(ConcreteFck(in), in.GamaC, c.D, c.Rho, w);
    if (c.Rd.Force > 0) {
        c.Eta = c.VEd / c.Rd.Force;
    } else {
        c.Eta = c.VEd > 0 ? kNoRatio : 0;
    }
    return c;
}

TShearDirection SearchShear(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                            double d_face, double as_prov, TCalcPolicy policy) {
    TShearDirection r;
    const double s = ShearCutPosition(in, axis, d_face);
    r.Cut.S = s;
    r.Inside = ShearCutInside(in, axis, s);
    if (!r.Inside) return r;
    const TCalcPolicy search = policy.InSearch();
    // A near tie of the run sums is ordered by the cell-by-cell sums.
    TLiteralPressures literal_press(press);
    auto literal_eta = [&](std::size_t k) {
        return EvaluateShearCut(in, literal_press[k], axis, s, d_face, as_prov,
                                search.With(TGridKernels::Replay))
            .Eta;
    };
    for (std::size_t k = 0; k < press.size(); ++k) {
        const TShearCut c = EvaluateShearCut(in, press[k], axis, s, d_face, as_prov, search);
        const auto best = static_cast<std::size_t>(r.Lc - 1);
        const bool larger = policy.Fast() && k > 0 && NearTie(c.Eta, r.Eta)
                                ? literal_eta(k) > literal_eta(best)
                                : c.Eta > r.Eta;
        if (larger) {
            r.Eta = c.Eta;
            r.Lc = static_cast<int>(k) + 1;
        }
    }
    // The governing cut as it is printed; combination 1 stands for the direction when no
    // combination loads the cut. V_Ed is printed with one decimal and the ratio with three: near the
    // middle between two printed values they are taken from the plane of the cell-by-cell iteration
    // (a no-tension plane of the run sums may differ from it in the last bits), summed in its order.
    const auto gov = static_cast<std::size_t>(r.Lc - 1);
    r.Cut = EvaluateShearCut(in, press[gov], axis, s, d_face, as_prov, policy);
    if (policy.Fast() && (NearPrintBoundary(r.Cut.VEd, 1) || NearPrintBoundary(r.Cut.Eta, 3)))
        r.Cut = EvaluateShearCut(in, literal_press[gov], axis, s, d_face, as_prov,
                                 policy.With(TGridKernels::Replay));
    r.Eta = r.Cut.Eta;
    return r;
}

double BondStrength(const TVornakInput& in) {
    return 2.25 * ConcreteFctd(in);
}

namespace {

TAnchorPoint AnchorPointOf(const TVornakInput& in, const TPressure& p, TAxis axis, const TBarSet& bars,
                           double d_face, double x, TCalcPolicy policy);

// A value of the anchorage table's row so near the middle between two printed values that the last
// bits of the sums could decide its digit: R, F_s and sigma_sd with one decimal, z_e and the ratio
// with three, the lengths with none.
bool NearPrinted(const TAnchorPoint& pt) {
    return pt.Loaded &&
           (NearPrintBoundary(pt.R, 1) || NearPrintBoundary(pt.Ze, 3) || NearPrintBoundary(pt.Fs, 1) ||
            NearPrintBoundary(pt.SigmaSd, 1) || NearPrintBoundary(pt.LbRqd, 0) ||
            NearPrintBoundary(pt.Lbd, 0) || NearPrintBoundary(pt.Eta, 3));
}

}  // namespace

TAnchorPoint EvaluateAnchorPoint(const TVornakInput& in, const TPressure& p, TAxis axis, const TBarSet& bars,
                                 double d_face, double x, TCalcPolicy policy) {
    const TAnchorPoint pt = AnchorPointOf(in, p, axis, bars, d_face, x, policy);
    if (policy.Fast() && !policy.Search && NearPrinted(pt))
        return AnchorPointOf(in, p, axis, bars, d_face, x, policy.With(TGridKernels::Replay));
    return pt;
}

namespace {

TAnchorPoint AnchorPointOf(const TVornakInput& in, const TPressure& p, TAxis axis, const TBarSet& bars,
                           double d_face, double x, TCalcPolicy policy) {
    TAnchorPoint pt;
    pt.X = x;
    const double half = Span(in, axis) / 2;
    const double xe = AnchorXe(in, axis);
    const TCutForce plus = CutResultant(p, axis, +1, half - x, policy);
    const TCutForce minus = CutResultant(p, axis, -1, half - x, policy);
    const TCutForce& f = minus.R > plus.R ? minus : plus;
    pt.R = f.R;
    pt.Loaded = f.R > 0;
    if (!pt.Loaded) return pt;

    const double x_r = x - f.M / f.R;  // m, position of R from the edge
    pt.Ze = xe - x_r;
    const double zi = 0.9 * d_face / 1000;  // m, internal lever arm
    const double fyd = SteelFyd(in);
    if (zi > 0) {
        pt.Fs = f.R * pt.Ze / zi;
        pt.SigmaSd = std::min(fyd, 10 * pt.Fs / bars.AsProv);  // kN over cm2 -> MPa
    } else {
        // Without a lever arm the bars cannot be relied on below yield: anchor the yield force.
        pt.SigmaSd = fyd;
        pt.Fs = fyd * bars.AsProv / 10;
    }
    const double fbd = BondStrength(in);
    // 8.4.3 (8.3) and (8.6); the leg counts fully (alpha_1 = 1.0, on the safe side).
    pt.LbRqd = (bars.Dia / 4.0) * pt.SigmaSd / fbd;
    const double lb_min = std::max({100.0, 10.0 * bars.Dia, 0.3 * pt.LbRqd});
    pt.Lbd = std::max(lb_min, pt.LbRqd);
    pt.LAv = 1000 * x - in.Cnom + bars.ShapeA;
    pt.Usable = pt.LAv > 1;
    if (pt.Usable) pt.Eta = pt.Lbd / pt.LAv;
    return pt;
}

}  // namespace

TAnchorage SearchAnchorage(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                           const TBarSet& bars, double d_face, TCalcPolicy policy) {
    TAnchorage r;
    r.Xe = AnchorXe(in, axis);
    const bool fast = policy.Fast();
    const TCalcPolicy search = policy.InSearch();
    TLiteralPressures literal_press(press);
    auto literal_eta = [&](std::size_t k, double x) {
        const TAnchorPoint pt = EvaluateAnchorPoint(in, literal_press[k], axis, bars, d_face, x,
                                                    search.With(TGridKernels::Replay));
        return pt.Usable ? pt.Eta : 0.0;
    };
    // A ratio whose anchorage length does not depend on the reaction (the stress capped at f_yd,
    // or the fixed minimum length governing) is the same under any order of summation.
    const double fyd = SteelFyd(in);
    auto fixed = [&](const TAnchorPoint& pt) {
        return pt.SigmaSd == fyd || pt.Lbd == std::max(100.0, 10.0 * bars.Dia);
    };
    // The stress never exceeds f_yd, so the anchorage length at f_yd over the length available
    // bounds the ratio of a point whatever the reaction: a point whose bound stays clearly below
    // the largest ratio so far is not summed.
    const double lb_yield = (bars.Dia / 4.0) * fyd / BondStrength(in);
    const double lbd_bound = std::max(std::max({100.0, 10.0 * bars.Dia, 0.3 * lb_yield}), lb_yield);
    std::size_t worst_k = 0;
    for (std::size_t k = 0; k < press.size(); ++k) {
        for (int i = 1; i <= 8; ++i) {
            const double x = (i / 8.0) * r.Xe;
            const double l_av = 1000 * x - in.Cnom + bars.ShapeA;
            if (fast && r.Found && l_av > 1 && lbd_bound / l_av < r.Eta * (1 - kBoundMargin)) continue;
            const TAnchorPoint pt = EvaluateAnchorPoint(in, press[k], axis, bars, d_face, x, search);
            if (!pt.Usable) continue;
            const bool larger = fast && r.Found && NearTie(pt.Eta, r.Eta) && !(fixed(pt) && fixed(r.Worst))
                                    ? literal_eta(k, x) > literal_eta(worst_k, r.Worst.X)
                                    : pt.Eta > r.Eta;
            if (larger) {
                r.Eta = pt.Eta;
                r.Worst = pt;
                r.Found = true;
                worst_k = k;
            }
        }
    }
    if (r.Found) {
        // The worst point as it is printed; near the middle between two printed values its numbers
        // are taken from the plane of the cell-by-cell iteration (a no-tension plane of the run sums
        // may differ from it in the last bits), summed in its order.
        r.Worst = EvaluateAnchorPoint(in, press[worst_k], axis, bars, d_face, r.Worst.X, policy);
        if (fast && NearPrinted(r.Worst))
            r.Worst = EvaluateAnchorPoint(in, literal_press[worst_k], axis, bars, d_face, r.Worst.X,
                                          policy.With(TGridKernels::Replay));
        r.Eta = r.Worst.Eta;
    }
    return r;
}

}  // namespace vornak

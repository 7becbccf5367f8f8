// Bending design: cuts, required areas by the rectangular stress block, bar selection, U shapes.
#include "calc/bending.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "calc/grid_sums.h"
#include "model/footing.h"

namespace vornak {

namespace {

// Rows of the crack-control tables, in the order w_k >= 0.35, 0.25 <= w_k < 0.35, w_k < 0.25.
// A stored 0 stands for a value the standard does not give.
constexpr std::array<double, 6> kSpacingStress = {160, 200, 240, 280, 320, 360};
constexpr std::array<std::array<double, 6>, 3> kSpacingRows = {{
    {300, 300, 250, 200, 150, 100},
    {300, 250, 200, 150, 100, 50},
    {200, 150, 100, 50, 0, 0},
}};

constexpr std::array<double, 8> kDiameterStress = {160, 200, 240, 280, 320, 360, 400, 450};
constexpr std::array<std::array<double, 8>, 3> kDiameterRows = {{
    {40, 32, 20, 16, 12, 10, 8, 6},
    {32, 25, 16, 12, 10, 8, 6, 5},
    {25, 16, 12, 8, 6, 5, 4, 0},
}};

std::size_t CrackRow(double wk) {
    if (wk < 0.25) return 2;
    if (wk < 0.35) return 1;
    return 0;
}

// Bars spread over the clear width between the other direction's legs, at least two. The
// division cannot give a usable count when the spacing is not positive; the bound keeps the
// conversion to an integer defined.
int BarCount(double clear_width, double spacing) {
    double n = std::trunc(clear_width / spacing + 1e-9) + 1;
    if (!(n >= 2)) n = 2;
    if (n > 1e9) n = 1e9;
    return static_cast<int>(n);
}

}  // namespace

TCutDesign DesignSection(const TSection& sec, double m, double a, double fcd, double fyd) {
    TCutDesign c;
    c.H = sec.Z;
    c.W = sec.W;
    c.D = 1000 * c.H - a;
    c.M = m;
    const double resistance = 1000 * c.W * c.D * c.D * fcd;  // N mm
    if (resistance > 0) {
        c.Mu = c.M * 1e6 / resistance;
    } else {
        // A section without depth carries nothing: flag it like an overloaded one.
        c.Mu = c.M > 0 ? 1.0 : 0.0;
    }
    c.Omega = c.Mu >= 0.5 ? 1.0 : 1 - std::sqrt(1 - 2 * c.Mu);
    c.As = c.Omega * 1000 * c.W * c.D * fcd / fyd;
    return c;
}

namespace {

// The sections and the moments of every combination at the cuts of one direction: they do not
// change from pass to pass, only the depth of the bars does.
struct TCutTable {
    std::vector<TSection> Sections;  // per cut
    // [k * cuts + i]: as the search compares them, and (NaN until needed) as they are printed and
    // kept, summed again in the cell-by-cell order near a print boundary.
    std::vector<double> Moments;
    std::vector<double> Printed;
};

TCutTable BuildCutTable(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                        const std::vector<double>& cuts, TCalcPolicy policy) {
    TCutTable t;
    for (double s : cuts)
        t.Sections.push_back(SectionAt(in, axis, s));
    t.Moments.reserve(press.size() * cuts.size());
    const TCalcPolicy search = policy.InSearch();
    for (const TPressure& p : press) {
        for (double s : cuts)
            t.Moments.push_back(CutMoment(p, axis, s, search));
    }
    t.Printed.assign(t.Moments.size(), std::numeric_limits<double>::quiet_NaN());
    return t;
}

double PrintedMoment(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                     const std::vector<double>& cuts, TCutTable& t, TLiteralPressures& literal_press,
                     std::size_t k, std::size_t i, TCalcPolicy policy) {
    double& m = t.Printed[k * cuts.size() + i];
    if (std::isnan(m)) {
        m = CutActions(press[k], axis, cuts[i], policy).M;
        // M and, at the face, the service moment M / gamma_F are printed with one decimal. Near the
        // middle between two printed values the moment is taken from the plane of the cell-by-cell
        // iteration (a no-tension plane of the run sums may differ from it in the last bits), summed
        // in the cell-by-cell order.
        if (NearPrintBoundary(m, 1) || (i == 0 && NearPrintBoundary(m / in.GamaF, 1)))
            m = CutActions(literal_press[k], axis, cuts[i], policy.With(TGridKernels::Replay)).M;
    }
    return m;
}

// Design of one direction in one pass: largest required area over every combination and cut,
// and the face moment and depth. With a table the sections and moments come from it.
void DesignDirection(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                     const std::vector<double>& cuts, TCutTable* table, TLiteralPressures& literal_press,
                     double a, TCalcPolicy policy, TBendDirection& dir) {
    dir.AsReq = 0;
    dir.MFace = 0;
    dir.Lc = 1;
    dir.HasCuts = !cuts.empty();
    if (!dir.HasCuts) {
        // No cantilever: no moment, but a face depth for the minimum area and the later checks.
        const double face = ColumnSpan(in, axis) / 2;
        dir.DFace = 1000 * SectionAt(in, axis, face).Z - a;
        return;
    }
    const double fcd = ConcreteFcd(in);
    const double fyd = SteelFyd(in);
    // The cut that set AsReq so far, for ordering a near tie by the cell-by-cell sums.
    std::size_t best_k = 0, best_i = 0;
    bool have_best = false;
    auto literal_as = [&](std::size_t k, std::size_t i) {
        return DesignCut(in, literal_press[k], axis, cuts[i], a, policy.With(TGridKernels::Replay)).As;
    };
    for (std::size_t k = 0; k < press.size(); ++k) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const TCutDesign c =
                table != nullptr
                    ? DesignSection(table->Sections[i], table->Moments[k * cuts.size() + i], a, fcd, fyd)
                    : DesignCut(in, press[k], axis, cuts[i], a, policy);
            if (i == 0) {
                dir.MFace = std::max(dir.MFace, c.M);
                dir.DFace = c.D;
            }
            const bool larger = table != nullptr && have_best && NearTie(c.As, dir.AsReq)
                                    ? literal_as(k, i) > literal_as(best_k, best_i)
                                    : c.As > dir.AsReq;
            if (larger) {
                dir.AsReq = c.As;
                dir.Lc = static_cast<int>(k) + 1;
                best_k = k;
                best_i = i;
                have_best = true;
            }
        }
    }
    if (table == nullptr) return;
    // What is kept comes from the moments as they are printed: the governing area, and the
    // largest face moment among the combinations that come near it.
    if (have_best) {
        dir.AsReq =
            DesignSection(table->Sections[best_i],
                          PrintedMoment(in, press, axis, cuts, *table, literal_press, best_k, best_i, policy),
                          a, fcd, fyd)
                .As;
    }
    const double searched = dir.MFace;
    dir.MFace = 0;
    for (std::size_t k = 0; k < press.size(); ++k) {
        const double m = table->Moments[k * cuts.size()];
        if (m == searched || NearTie(m, searched))
            dir.MFace = std::max(dir.MFace,
                                 PrintedMoment(in, press, axis, cuts, *table, literal_press, k, 0, policy));
    }
}

}  // namespace

double TableLookup(std::span<const double> xs, std::span<const double> ys, double x) {
    if (xs.empty() || ys.size() < xs.size()) return 0;
    if (x <= xs[0]) return ys[0];
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (x <= xs[i + 1]) return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]);
    }
    return 0;
}

double SpacingMax(double wk, double sigma_s) {
    return TableLookup(kSpacingStress, kSpacingRows[CrackRow(wk)], sigma_s);
}

double DiameterMax(double wk, double sigma_s) {
    return TableLookup(kDiameterStress, kDiameterRows[CrackRow(wk)], sigma_s);
}

std::vector<double> CutPositions(const TVornakInput& in, TAxis axis) {
    const bool along_x = axis == axX;
    const double start = (along_x ? in.Bc : in.Lc) / 2;
    const double end = (along_x ? in.B : in.L) / 2;
    double edge = 0;
    if (in.Tip == shStepped) edge = (along_x ? in.B1 : in.L1) / 2;
    if (in.Tip == shPyramidal) edge = (along_x ? in.Bt : in.Lt) / 2;

    // Second member: the cut just outside a step, which the merging below never drops, so that
    // the lower section beside the step is examined as well as the one at it.
    std::vector<std::pair<double, bool>> candidates;
    candidates.emplace_back(start, false);
    for (int i = 1; i <= 7; ++i)
        candidates.emplace_back(start + (end - start) * i / 8, false);
    if (edge > 0) {
        candidates.emplace_back(edge, false);
        candidates.emplace_back(edge + 0.001, true);
    }

    std::vector<std::pair<double, bool>> inside;
    for (const auto& c : candidates) {
        if (c.first >= start - 1e-9 && c.first < end - 0.01) inside.push_back(c);
    }
    std::stable_sort(inside.begin(), inside.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });

    std::vector<double> cuts;
    for (const auto& c : inside) {
        if (!c.second && !cuts.empty() && c.first - cuts.back() < 0.004) continue;
        cuts.push_back(c.first);
    }
    return cuts;
}

bool XLowerLayer(const TVornakInput& in) {
    return (in.L - in.Lc) <= (in.B - in.Bc);
}

TBarCentres BarCentres(const TVornakInput& in, bool x_lower, int phi_x, int phi_y) {
    TBarCentres c;
    if (x_lower) {
        c.Ax = in.Cnom + phi_x / 2.0;
        c.Ay = in.Cnom + phi_x + phi_y / 2.0;
    } else {
        c.Ay = in.Cnom + phi_y / 2.0;
        c.Ax = in.Cnom + phi_y + phi_x / 2.0;
    }
    return c;
}

// The rows of the report's cut tables: their moments are printed, not kept.
TCutDesign DesignCut(const TVornakInput& in, const TPressure& p, TAxis axis, double s, double a,
                     TCalcPolicy policy) {
    return DesignSection(SectionAt(in, axis, s), CutMoment(p, axis, s, policy), a, ConcreteFcd(in),
                         SteelFyd(in));
}

bool SelectBars(const TVornakInput& in, int phi_other, TBarSet& bars, double mk, double d, double w,
                double as_target) {
    double best_area = 1e30;
    int best_count = 0;
    int best_dia = 0;
    double best_spacing = 0;
    const double clear = w - 2 * in.Cnom - 2 * phi_other;  // between the other direction's legs

    for (int phi : BarDiameters) {
        if (phi < in.MinFi) continue;
        for (double s = in.SMax; s >= in.SMin - 1e-6; s -= 25) {
            // The outer bar centres lie phi/2 inside the other direction's legs.
            const int n = BarCount(clear - phi, s);
            const double area = n * BarArea(phi);
            if (area < as_target) continue;
            // Steel stress under the service moment with a lever arm of 0.9 d (MPa).
            const double sigma = mk * 1e6 / (0.9 * d * area);
            const bool admissible = sigma <= 0.8 * in.Fyk && (s <= SpacingMax(in.Wk, sigma) + 1e-6 ||
                                                              phi <= DiameterMax(in.Wk, sigma) + 1e-6);
            if (!admissible) continue;
            if (area < 0.995 * best_area || (area < 1.005 * best_area && n < best_count)) {
                best_area = area;
                best_count = n;
                best_dia = phi;
                best_spacing = s;
            }
            break;
        }
    }

    if (best_count > 0) {
        bars.Dia = best_dia;
        bars.Spacing = best_spacing;
        bars.NumBars = best_count;
        bars.AsProv = best_area / 100;
        return true;
    }
    // Fall-back: the largest bars at the smallest spacing, with the same floor of two bars as
    // above so that the provided area never vanishes.
    bars.Dia = kFallbackDiameter;
    bars.Spacing = in.SMin;
    bars.NumBars = BarCount(clear - kFallbackDiameter, in.SMin);
    bars.AsProv = bars.NumBars * BarArea(kFallbackDiameter) / 100;
    return false;
}

void ShapeBars(const TVornakInput& in, TBarSet& bars, int phi_below, double he, double dim) {
    bars.ShapeB = 1000 * dim - 2 * in.Cnom;
    // Legs in whole centimetres, rounded down; never shorter than ten bar diameters.
    bars.ShapeA = std::floor((1000 * he - 2 * in.Cnom - phi_below) / 10) * 10;
    if (10.0 * bars.Dia > bars.ShapeA) bars.ShapeA = 10.0 * bars.Dia;
    bars.Length = std::ceil((bars.ShapeB + 2 * bars.ShapeA) / 10) * 10;
}

namespace {

// The service moments at the column faces (x, y) from the characteristic combinations: the largest
// face moment of their net pressures, found as the design's face moments are.
std::pair<double, double> ServiceFaceMoments(const TVornakInput& in, const std::vector<double>& cuts_x,
                                             const std::vector<double>& cuts_y, TCalcPolicy policy) {
    double mx = 0, my = 0;
    const std::size_t n = std::min(in.LCk.size(), static_cast<std::size_t>(std::max(in.NumLC, 0)));
    for (std::size_t k = 0; k < n; ++k) {
        const TLoadCase& c = in.LCk[k];
        const TPressure p = SolvePressure(in.B, in.L, c.N, c.Mx, c.My, policy);
        if (!cuts_x.empty()) mx = std::max(mx, CutActions(p, axX, cuts_x[0], policy).M);
        if (!cuts_y.empty()) my = std::max(my, CutActions(p, axY, cuts_y[0], policy).M);
    }
    return {mx, my};
}

}  // namespace

double BendingRatio(const TBarSet& bars) {
    return std::max(bars.AsMin, bars.AsReq) / bars.AsProv;
}

double BendingRatio(const TBendingDesign& design) {
    return std::max(BendingRatio(design.BarX), BendingRatio(design.BarY));
}

TBendingDesign DesignBending(const TVornakInput& in, const std::vector<TPressure>& press,
                             TCalcPolicy policy) {
    TBendingDesign r;
    r.XLower = XLowerLayer(in);
    const std::vector<double> cuts_x = CutPositions(in, axX);
    const std::vector<double> cuts_y = CutPositions(in, axY);
    // Minimum reinforcement, HRN EN 1992-1-1, 9.2.1.1 (1).
    const double rho_min = std::max(0.0013, 0.26 * ConcreteFctm(in) / in.Fyk);

    // The effective depths depend on the chosen diameters and the chosen diameters on the depths:
    // three passes, each starting from the diameters of the one before.
    int phi_x = std::max(14, in.MinFi);
    int phi_y = phi_x;
    // The literal kernels recompute every cut in every pass, as the reference of the timing.
    const bool reuse = policy.Fast();
    TCutTable table_x = reuse ? BuildCutTable(in, press, axX, cuts_x, policy) : TCutTable{};
    TCutTable table_y = reuse ? BuildCutTable(in, press, axY, cuts_y, policy) : TCutTable{};
    TLiteralPressures literal_press(press);
    const std::pair<double, double> service =
        in.LCk.empty() ? std::pair<double, double>{} : ServiceFaceMoments(in, cuts_x, cuts_y, policy);
    for (int pass = 0; pass < kDesignPasses; ++pass) {
        const TBarCentres a = BarCentres(in, r.XLower, phi_x, phi_y);
        DesignDirection(in, press, axX, cuts_x, reuse ? &table_x : nullptr, literal_press, a.Ax, policy, r.X);
        DesignDirection(in, press, axY, cuts_y, reuse ? &table_y : nullptr, literal_press, a.Ay, policy, r.Y);
        r.X.AsMin = rho_min * 1000 * in.L * r.X.DFace;
        r.Y.AsMin = rho_min * 1000 * in.B * r.Y.DFace;
        if (in.LCk.empty()) {
            r.X.Mk = r.X.MFace / in.GamaF;
            r.Y.Mk = r.Y.MFace / in.GamaF;
        } else {
            r.X.Mk = service.first;
            r.Y.Mk = service.second;
        }
        r.BarX.Dir = 'x';
        r.BarY.Dir = 'y';
        r.X.Ok =
            SelectBars(in, phi_y, r.BarX, r.X.Mk, r.X.DFace, 1000 * in.L, std::max(r.X.AsMin, r.X.AsReq));
        r.Y.Ok =
            SelectBars(in, phi_x, r.BarY, r.Y.Mk, r.Y.DFace, 1000 * in.B, std::max(r.Y.AsMin, r.Y.AsReq));
        phi_x = r.BarX.Dia;
        phi_y = r.BarY.Dia;
        r.PassDiameters.push_back({phi_x, phi_y});
    }

    auto finish = [](TBarSet& bars, const TBendDirection& dir, bool lower) {
        bars.AsReq = dir.AsReq / 100;
        bars.AsMin = dir.AsMin / 100;
        bars.DFace = dir.DFace;
        bars.BarsOk = dir.Ok;
        bars.Lower = lower;
        bars.Mark = lower ? 1 : 2;
    };
    finish(r.BarX, r.X, r.XLower);
    finish(r.BarY, r.Y, !r.XLower);

    const double he = EdgeHeight(in);
    if (r.XLower) {
        ShapeBars(in, r.BarX, 0, he, in.B);
        ShapeBars(in, r.BarY, r.BarX.Dia, he, in.L);
    } else {
        ShapeBars(in, r.BarY, 0, he, in.L);
        ShapeBars(in, r.BarX, r.BarY.Dia, he, in.B);
    }
    return r;
}

}  // namespace vornak

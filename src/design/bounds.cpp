// Lower bounds of the reinforcement of a design from the geometry and the face moments.
#include "design/bounds.h"

#include <algorithm>
#include <cmath>

#include "calc/bending.h"
#include "calc/pressure.h"
#include "model/footing.h"
#include "text/report.h"

namespace vornak {

namespace {

// Steel density per mm3: mm2 of area times mm of length gives kg.
constexpr double kSteelKgPerMm3 = 7850e-9;

// The bar centres of either layer lie between half the thinnest and one and a half of the
// thickest candidate bar above the cover.
double ThickestBar() {
    return std::max<double>(BarDiameters.back(), kFallbackDiameter);
}
double ThinnestBar() {
    return BarDiameters.front();
}

// The least area (mm2) of one direction.
double LeastArea(const TVornakInput& in, TAxis axis, double width, double moment, bool has_moment) {
    const double a_low = in.Cnom + ThinnestBar() / 2;
    const double a_high = in.Cnom + 1.5 * ThickestBar();
    // Minimum area 9.2.1.1 over the smallest face depth; rho_min as the calculation takes it.
    double rho_min = 0.0013;
    if (in.Fyk > 0) rho_min = std::max(rho_min, 0.26 * ConcreteFctm(in) / in.Fyk);
    double area = rho_min * 1000 * width * std::max(1000 * in.H - a_high, 0.0);
    if (has_moment) {
        // The area at the column face for its largest moment grows with the depth while the
        // stress block is saturated and shrinks beyond: its least value over the possible depths
        // is at one of their ends.
        const TSection face = SectionAt(in, axis, ColumnSpan(in, axis) / 2);
        const double fcd = ConcreteFcd(in), fyd = SteelFyd(in);
        const double need = std::min(DesignSection(face, moment, a_low, fcd, fyd).As,
                                     DesignSection(face, moment, a_high, fcd, fyd).As);
        // The calculation sums the same moment in another order: a margin for its last digits.
        if (std::isfinite(need)) area = std::max(area, need * (1 - 1e-4));
    }
    return area;
}

// The least mass of the bars along `axis`: `span` along the bars, `width` across them (m).
double LeastDirectionMass(const TVornakInput& in, TAxis axis, double span, double width, double moment,
                          bool has_moment) {
    // The straight part between the covers and two legs up to the edge height less the covers and
    // the thickest bar below, in whole centimetres, and never shorter than ten thinnest bars.
    const double reach = std::floor((1000 * EdgeHeight(in) - 2 * in.Cnom - ThickestBar()) / 10) * 10;
    const double leg = std::max(reach, 10 * ThinnestBar());
    const double length = 1000 * span - 2 * in.Cnom + 2 * leg;
    // A passing bending check may lack a hair of the area (its tolerance).
    const double area = LeastArea(in, axis, width, moment, has_moment) / kRatioTolerance;
    return area * std::max(length, 0.0) * kSteelKgPerMm3;
}

}  // namespace

TPlanBound PlanBound(const TVornakInput& in, bool moments) {
    TPlanBound plan;
    plan.CutsX = !CutPositions(in, axX).empty();
    plan.CutsY = !CutPositions(in, axY).empty();
    if (!moments) return plan;
    plan.HasMoments = true;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        const TPressure& p = plan.Pressures.emplace_back(SolvePressure(in.B, in.L, lc.N, lc.Mx, lc.My));
        if (!p.Valid) {
            plan.Placeable = false;
            return plan;
        }
        if (plan.CutsX) plan.MomentX = std::max(plan.MomentX, CutActions(p, axX, in.Bc / 2).M);
        if (plan.CutsY) plan.MomentY = std::max(plan.MomentY, CutActions(p, axY, in.Lc / 2).M);
    }
    return plan;
}

double LeastSteelMass(const TVornakInput& in, const TPlanBound& plan) {
    if (!(in.Cnom >= 0) || !(in.H > 0)) return 0;
    double mass = 0;
    if (plan.CutsX) mass += LeastDirectionMass(in, axX, in.B, in.L, plan.MomentX, plan.HasMoments);
    if (plan.CutsY) mass += LeastDirectionMass(in, axY, in.L, in.B, plan.MomentY, plan.HasMoments);
    return mass;
}

}  // namespace vornak

// The column face check as a screen of the whole search: its ratio falls with the depth alone.
#include "design/feasibility.h"

#include <algorithm>
#include <cmath>

#include "calc/bearing.h"
#include "calc/checks.h"
#include "calc/pressure.h"
#include "calc/punching.h"
#include "calc/result.h"
#include "calc/self_weight.h"
#include "calc/serviceability.h"
#include "design/dimensions.h"
#include "model/input_fields.h"
#include "text/number_text.h"
#include "text/report.h"
#include "text/units.h"

namespace vornak {

namespace {

// A screen fails a design only beyond the calculation's tolerance and a margin for the last digits
// of its own sums.
constexpr double kScreenLimit = kRatioTolerance * (1 + 1e-6);

// The deepest face the calculation can give for a height of `h` m: the bars' centres lie above the
// cover. m.
double DeepestFace(const TVornakInput& in, double h) {
    return (1000 * h - in.Cnom) / 1000;
}

}  // namespace

std::vector<int> ConcreteClassesByStrength() {
    std::vector<int> order(ConcreteClasses.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return ConcreteClasses[static_cast<std::size_t>(a)].Fck <
               ConcreteClasses[static_cast<std::size_t>(b)].Fck;
    });
    return order;
}

double ColumnFaceRatio(const TVornakInput& in, double d) {
    return PunchAtColumnFace(in, d).Eta;
}

bool FaceCannotPass(const TVornakInput& in, double h) {
    const double d = DeepestFace(in, h);
    if (!(d > 0) || !(in.Bc > 0) || !(in.Lc > 0)) return false;
    const double eta = ColumnFaceRatio(in, d);
    return std::isfinite(eta) && eta > kScreenLimit;
}

std::string FaceBlockingText(const TVornakInput& in, double h_max, double step) {
    if (!FaceCannotPass(in, h_max)) return {};
    const double eta = ColumnFaceRatio(in, DeepestFace(in, h_max));
    std::string text = "Nijedan temelj u granicama ne može zadovoljiti provjeru " +
                       std::string(CheckInfo(TCheckId::PunchingFace).Name) +
                       ": i uz H = " + unit::QuantityText(2, h_max, unit::Metre) +
                       " iskoristivost je najmanje " + FloatToTextComma(1, 100 * eta) + " %.";
    // What would unblock it: a stronger class at the largest height, or a larger height.
    std::string cls;
    for (const int c : ConcreteClassesByStrength()) {
        TVornakInput stronger = in;
        stronger.Beton = c;
        if (ConcreteFck(stronger) > ConcreteFck(in) && !FaceCannotPass(stronger, h_max)) {
            cls = std::string(ConcreteClasses[static_cast<std::size_t>(c)].Name);
            break;
        }
    }
    double h_need = 0;
    for (int k = 1; k <= 2000; ++k) {
        const double h = std::nearbyint((h_max + k * step) * 10000) / 10000;
        if (!FaceCannotPass(in, h)) {
            h_need = h;
            break;
        }
    }
    if (!cls.empty()) text += " Mogući su tek s jačim betonom (barem " + cls + ")";
    if (h_need > 0)
        text += std::string(cls.empty() ? " Mogući su tek" : " ili") + " s većom gornjom granicom H (barem " +
                unit::QuantityText(2, h_need, unit::Metre) + ")";
    if (!cls.empty() || h_need > 0) text += ".";
    return text;
}

namespace {

// The input with the plan b x l and the height h, the rest as in `in`; H1 or H0 as the search scales
// them.
TVornakInput Corner(const TVornakInput& in, double b, double l, double h) {
    return WithDimensions(in, b, l, h);
}

// Every combination's resultant of the column forces lies inside the plan b x l.
bool Placeable(const TVornakInput& in, double b, double l) {
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        if (!SolvePressure(b, l, lc.N, lc.Mx, lc.My).Valid) return false;
    }
    return true;
}

// The least eccentricity and uplift ratios of the footing b x l x h.
struct TCornerSoil {
    double Eccentricity = 0;
    double Uplift = 0;
};
TCornerSoil CornerSoil(const TVornakInput& in, double b, double l, double h) {
    const TVornakInput c = Corner(in, b, l, h);
    const TSelfWeight w = SelfWeight(c);
    TCornerSoil r;
    double u_max = 0;
    for (int k = 1; k <= c.NumLC; ++k) {
        const TLoadCase& lc = c.LC[static_cast<std::size_t>(k - 1)];
        r.Eccentricity = std::max(r.Eccentricity, EccentricityRatio(c, lc, w));
        u_max = std::max(u_max, UpliftCase(c, k, w).U);
    }
    r.Uplift = UpliftRatio(u_max);
    return r;
}

// The smallest bounds beyond b_max x l_max (B alone, L alone, or both, in steps) at which `passes`
// holds, as the sentence's end: " Mogući su tek s većom gornjom granicom B (barem 8,50 m)."
template <typename Passes>
std::string LargerBoundText(double b_max, double l_max, double step, bool square, Passes passes) {
    const auto grown = [&](double v, int k) { return std::nearbyint((v + k * step) * 10000) / 10000; };
    const int most = static_cast<int>(std::ceil(kMaxDimension / step));
    const auto first = [&](bool grow_b, bool grow_l) {
        for (int k = 1; k <= most; ++k) {
            const double b = grow_b ? grown(b_max, k) : b_max;
            const double l = grow_l ? grown(l_max, k) : l_max;
            if (b > kMaxDimension || l > kMaxDimension) break;
            if (passes(b, l)) return k;
        }
        return 0;
    };
    if (!square) {
        if (const int k = first(true, false))
            return " Mogući su tek s većom gornjom granicom B (barem " +
                   unit::QuantityText(2, grown(b_max, k), unit::Metre) + ").";
        if (const int k = first(false, true))
            return " Mogući su tek s većom gornjom granicom L (barem " +
                   unit::QuantityText(2, grown(l_max, k), unit::Metre) + ").";
    }
    if (const int k = first(true, true)) {
        // Both grown together first, then each taken back as far as the pair still passes.
        int kb = k, kl = k;
        while (kb > 1 && passes(grown(b_max, kb - 1), grown(l_max, kl)))
            --kb;
        while (kl > 1 && passes(grown(b_max, kb), grown(l_max, kl - 1)))
            --kl;
        if (square) kb = kl = std::max(kb, kl);
        return " Mogući su tek s većim gornjim granicama B i L (barem " +
               unit::QuantityText(2, grown(b_max, kb), unit::Metre) + " i " +
               unit::QuantityText(2, grown(l_max, kl), unit::Metre) + ").";
    }
    return "";
}

std::string PlanText(double b, double l) {
    return FloatToTextComma(2, b) + " x " + unit::QuantityText(2, l, unit::Metre);
}

}  // namespace

std::string SoilBlockingText(const TVornakInput& in, double b_max, double l_max, double h_max, double step,
                             bool square) {
    if (!(b_max > 0) || !(l_max > 0) || !(h_max > 0) || !(step > 0)) return {};
    for (int k = 1; k <= in.NumLC; ++k)
        if (!(in.LC[static_cast<std::size_t>(k - 1)].N > 0)) return {};
    // A resultant outside the largest plan is outside every plan.
    if (!Placeable(in, b_max, l_max))
        return "Nijedan temelj u granicama nije moguć: i uz najveći tlocrt " + PlanText(b_max, l_max) +
               " rezultanta opterećenja stupa je izvan temelja." +
               LargerBoundText(b_max, l_max, step, square,
                               [&](double b, double l) { return Placeable(in, b, l); });
    // The self-weight grows with the dimensions only when the backfill is no heavier than the
    // concrete; otherwise the corner proves nothing.
    if (!(in.GamaZasip <= in.GamaBet) || !(in.Df >= 0)) return {};
    const double limit = kRatioTolerance * (1 + 1e-6);
    const TCornerSoil best = CornerSoil(in, b_max, l_max, h_max);
    const auto text = [&](const char* check, double ratio, auto ratio_of) {
        return std::string("Nijedan temelj u granicama ne može zadovoljiti provjeru ") + check +
               ": i uz najveći temelj " + PlanText(b_max, l_max) +
               ", H = " + unit::QuantityText(2, h_max, unit::Metre) + " iskoristivost je najmanje " +
               FloatToTextComma(1, 100 * ratio) + " %." +
               LargerBoundText(b_max, l_max, step, square, [&](double b, double l) {
                   return ratio_of(CornerSoil(in, b, l, h_max)) <= limit;
               });
    };
    if (best.Eccentricity > limit)
        return text("GSN - ekscentricitet", best.Eccentricity,
                    [](const TCornerSoil& c) { return c.Eccentricity; });
    if (best.Uplift > limit)
        return text("GSU - odizanje temelja", best.Uplift, [](const TCornerSoil& c) { return c.Uplift; });
    return {};
}

}  // namespace vornak

// The column face check as a screen of the whole search: its ratio falls with the depth alone.
#include "design/feasibility.h"

#include <algorithm>
#include <cmath>

#include "calc/checks.h"
#include "calc/punching.h"
#include "calc/result.h"
#include "text/number_text.h"
#include "text/report.h"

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
    // The terms as the report's section on punching forms them.
    const double nu = 0.6 * (1 - ConcreteFck(in) / 250);
    const double v_rd_max = 0.4 * nu * ConcreteFcd(in);
    const double u0 = 2 * (in.Bc + in.Lc);
    const double kx = PunchK(in.Lc, in.Bc);
    const double wx0 = PunchW(0, in.Lc, in.Bc);
    const double ky = PunchK(in.Bc, in.Lc);
    const double wy0 = PunchW(0, in.Bc, in.Lc);
    double eta = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& c = in.LC[static_cast<std::size_t>(k - 1)];
        const double beta0 =
            1 + kx * (std::fabs(c.My) / c.N) * (u0 / wx0) + ky * (std::fabs(c.Mx) / c.N) * (u0 / wy0);
        const double v_ed0 = beta0 * c.N / (u0 * d) / 1000;
        eta = std::max(eta, v_ed0 / v_rd_max);
    }
    return eta;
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
                       ": i uz H = " + FloatToTextComma(2, h_max) + " m iskoristivost je najmanje " +
                       FloatToTextComma(1, 100 * eta) + " %.";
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
                FloatToTextComma(2, h_need) + " m)";
    if (!cls.empty() || h_need > 0) text += ".";
    return text;
}

}  // namespace vornak

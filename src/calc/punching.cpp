// Punching shear: Table 6.1 factor, W_1, the reaction inside a perimeter and the perimeter search.
#include "calc/punching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/bending.h"
#include "model/footing.h"

namespace vornak {

double PunchK(double c2, double c1) {
    static constexpr std::array<double, 4> kRatio = {0.5, 1.0, 2.0, 3.0};
    static constexpr std::array<double, 4> kFactor = {0.45, 0.60, 0.70, 0.80};
    const double r = c1 / c2;
    if (r >= 3) return 0.8;
    return TableLookup(kRatio, kFactor, r);
}

double PunchW(double a, double c2, double c1) {
    return c1 * c1 / 2 + c1 * c2 + 2 * c2 * a + std::numbers::pi * c1 * a + 4 * a * a;
}

double PunchReaction(const TPressure& p, double a, double cy, double cx) {
    constexpr int kCells = 120;
    const double dx = p.B / kCells;
    const double dy = p.L / kCells;
    double sum = 0;
    for (int i = 0; i < kCells; ++i) {
        const double x = (i + 0.5) * dx - p.B / 2;
        const double tx = std::max(0.0, std::fabs(x) - cx);
        for (int j = 0; j < kCells; ++j) {
            const double y = (j + 0.5) * dy - p.L / 2;
            const double ty = std::max(0.0, std::fabs(y) - cy);
            if (tx * tx + ty * ty <= a * a) sum += PressureAt(p, x, y) * dx * dy;
        }
    }
    return sum;
}

bool PerimeterInside(const TVornakInput& in, double a) {
    return in.B / 2 > a + in.Bc / 2 && in.L / 2 > a + in.Lc / 2;
}

std::vector<double> PerimeterDistances(const TVornakInput& in, double d, double step) {
    std::vector<double> list;
    // Without a positive depth the steps would not advance.
    if (!(d > 0) || !(step > 0)) return list;
    for (double a = step * d; a <= 2 * d + 1e-9 && PerimeterInside(in, a); a = a + step * d)
        list.push_back(a);
    return list;
}

double PunchRhoL(const TVornakInput& in, const TPunchBase& base) {
    // A section too thin for its cover and bars has no depth and no ratio to speak of.
    if (!(base.DFaceX > 0 && base.DFaceY > 0)) return 0;
    // Areas in cm2, widths and depths in mm.
    const double rho_x = 100 * base.AsProvX / (1000 * in.L * base.DFaceX);
    const double rho_y = 100 * base.AsProvY / (1000 * in.B * base.DFaceY);
    double rho = std::sqrt(rho_x * rho_y);
    if (rho > 0.02) rho = 0.02;
    return rho;
}

TPerimeter EvaluatePerimeter(const TVornakInput& in, const TPunchBase& base, const TPressure& p, double n,
                             double mx, double my, double a) {
    TPerimeter r;
    r.A = a;
    // The depth follows the top surface on a slope or step; the distance from the top of the
    // full section down to the bars stays that of the column face.
    const double zx = SectionAt(in, axX, in.Bc / 2 + a).Z;
    const double zy = SectionAt(in, axY, in.Lc / 2 + a).Z;
    const double dx = 1000 * zx - (1000 * in.H - base.DFaceX);
    const double dy = 1000 * zy - (1000 * in.H - base.DFaceY);
    r.D = (dx + dy) / 2;
    r.U = 2 * (in.Bc + in.Lc) + 2 * std::numbers::pi * a;
    r.DeltaV = PunchReaction(p, a, in.Lc / 2, in.Bc / 2);
    r.VRed = n - r.DeltaV;
    r.Loaded = r.VRed > 0;
    if (!r.Loaded) return r;

    // 6.4.3 (6.39) with the moments about both axes.
    const double kx = PunchK(in.Lc, in.Bc);
    const double wx = PunchW(a, in.Lc, in.Bc);
    const double ky = PunchK(in.Bc, in.Lc);
    const double wy = PunchW(a, in.Bc, in.Lc);
    r.Beta = 1 + kx * (std::fabs(my) / r.VRed) * (r.U / wx) + ky * (std::fabs(mx) / r.VRed) * (r.U / wy);
    const double d_m = r.D / 1000;
    r.VEd = r.Beta * r.VRed / (r.U * d_m) / 1000;

    // 6.4.4 (6.50): the size factor with d in mm, v_min of (6.3N).
    const double fck = ConcreteFck(in);
    const double k = std::min(2.0, 1 + std::sqrt(200 / r.D));
    const double v_min = 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
    const double rho = PunchRhoL(in, base);
    const double v_rdc = std::max(v_min, (0.18 / in.GamaC) * k * std::pow(100 * rho * fck, 1.0 / 3.0));
    r.VRd = v_rdc * 2 * d_m / a;
    r.Eta = r.VEd / r.VRd;
    return r;
}

TPunchSearch SearchPunching(const TVornakInput& in, const TPunchBase& base,
                            const std::vector<TPressure>& press, double d) {
    TPunchSearch s;
    const std::vector<double> distances = PerimeterDistances(in, d, 0.05);
    for (std::size_t k = 0; k < press.size(); ++k) {
        const TLoadCase& lc = in.LC[k];
        for (double a : distances) {
            const TPerimeter per = EvaluatePerimeter(in, base, press[k], lc.N, lc.Mx, lc.My, a);
            if (per.Loaded && per.Eta > s.EtaMax) {
                s.EtaMax = per.Eta;
                s.Lc = static_cast<int>(k) + 1;
                s.ACrit = a;
            }
        }
    }
    return s;
}

}  // namespace vornak

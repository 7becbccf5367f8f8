// Contact pressure under the footing base: linear, without tension, or uniform on the effective area.
#include "calc/pressure.h"

#include <cmath>
#include <initializer_list>

namespace vornak {

namespace {

// The no-tension plane and the contact ratio share one midpoint grid, so that the share of the
// base in contact is counted on the cells the plane was fitted to.
constexpr int kGrid = 80;
constexpr int kMaxIterations = 300;
// From this iteration on the Newton step is halved: a plane whose zero line jumps between two
// rows of cells would otherwise oscillate for ever.
constexpr int kFullSteps = 80;
constexpr int kCutGrid = 60;
constexpr double kEdgeTolerance = 1e-9;  // m

double PlaneAt(double a0, double ax, double ay, double x, double y) {
    return a0 + ax * x + ay * y;
}

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Newton iteration for the plane that, cut off at zero, carries N, Mx and My on the 80 x 80 grid.
// Returns false when it does not converge, the system is singular or fewer than 4 cells carry load.
bool SolveNoTension(double B, double L, double N, double Mx, double My, double& a0, double& ax, double& ay) {
    const double dx = B / kGrid;
    const double dy = L / kGrid;
    const double dA = dx * dy;
    for (int i = 1; i <= kMaxIterations; ++i) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, sp = 0, sxp = 0, syp = 0;
        for (int j = 0; j < kGrid; ++j) {
            const double x = (j + 0.5) * dx - B / 2;
            for (int k = 0; k < kGrid; ++k) {
                const double y = (k + 0.5) * dy - L / 2;
                const double p = PlaneAt(a0, ax, ay, x, y);
                if (!(p > 0)) continue;
                n += 1;
                sx += x;
                sy += y;
                sxx += x * x;
                sxy += x * y;
                syy += y * y;
                sp += p;
                sxp += x * p;
                syp += y * p;
            }
        }
        const double r0 = dA * sp - N;
        const double r1 = dA * sxp - My;
        const double r2 = dA * syp - Mx;
        if (std::fabs(r0) < 1e-6 * N && std::fabs(r1) < 1e-6 * N * B && std::fabs(r2) < 1e-6 * N * L)
            return true;
        if (n < 4) return false;

        const double j3[3][3] = {
            {dA * n, dA * sx, dA * sy}, {dA * sx, dA * sxx, dA * sxy}, {dA * sy, dA * sxy, dA * syy}};
        const double rhs[3] = {-r0, -r1, -r2};
        const double det = Det3(j3);
        // Written so that a NaN determinant also counts as singular.
        if (!(std::fabs(det) > 1e-30)) return false;
        double delta[3];
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int r = 0; r < 3; ++r) {
                for (int q = 0; q < 3; ++q)
                    m[r][q] = q == c ? rhs[r] : j3[r][q];
            }
            delta[c] = Det3(m) / det;
        }
        const double f = i <= kFullSteps ? 1.0 : 0.5;
        a0 += f * delta[0];
        ax += f * delta[1];
        ay += f * delta[2];
    }
    return false;
}

}  // namespace

TPressure SolvePressure(double B, double L, double N, double Mx, double My) {
    TPressure p;
    p.B = B;
    p.L = L;
    p.N = N;
    p.Mx = Mx;
    p.My = My;
    p.Valid = false;
    p.Mode = pmLinear;
    if (N <= 0 || B <= 0 || L <= 0) return p;

    p.Ex = My / N;
    p.Ey = Mx / N;
    p.Bef = B - 2 * std::fabs(p.Ex);
    p.Lef = L - 2 * std::fabs(p.Ey);
    if (p.Bef > 0 && p.Lef > 0) p.PUni = N / (p.Bef * p.Lef);

    p.P0 = N / (B * L);
    p.GradX = 12 * My / (L * B * B * B);
    p.GradY = 12 * Mx / (B * L * L * L);

    // Resultant inside the kern: full contact.
    if (std::fabs(p.Ex) / B + std::fabs(p.Ey) / L <= 1.0 / 6 + 1e-9) {
        p.Mode = pmLinear;
        p.Valid = true;
        return p;
    }
    // Resultant outside the footing: no distribution can carry it.
    if (p.Bef <= 0 || p.Lef <= 0) {
        p.Mode = pmUniform;
        return p;
    }

    double a0 = p.P0, ax = p.GradX, ay = p.GradY;
    if (SolveNoTension(B, L, N, Mx, My, a0, ax, ay)) {
        p.Mode = pmNoTension;
        p.P0 = a0;
        p.GradX = ax;
        p.GradY = ay;
    } else {
        // The plane fields keep the linear values; the pressure is PUni on Bef x Lef.
        p.Mode = pmUniform;
    }
    p.Valid = true;
    return p;
}

double PressureAt(const TPressure& p, double x, double y) {
    if (!p.Valid) return 0;
    if (std::fabs(x) > p.B / 2 + kEdgeTolerance || std::fabs(y) > p.L / 2 + kEdgeTolerance) return 0;
    if (p.Mode != pmUniform) {
        const double v = PlaneAt(p.P0, p.GradX, p.GradY, x, y);
        return v >= 0 ? v : 0;
    }
    if (std::fabs(x - p.Ex) <= p.Bef / 2 + kEdgeTolerance &&
        std::fabs(y - p.Ey) <= p.Lef / 2 + kEdgeTolerance)
        return p.PUni;
    return 0;
}

double MaxPressure(const TPressure& p) {
    if (!p.Valid) return 0;
    if (p.Mode == pmUniform) return p.PUni;
    double best = 0;
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            const double v = PressureAt(p, sx * p.B / 2, sy * p.L / 2);
            if (v > best) best = v;
        }
    }
    return best;
}

double ContactRatio(const TPressure& p) {
    if (!p.Valid) return 0;
    if (p.Mode == pmLinear) return 1;
    if (p.Mode == pmUniform) return p.Bef * p.Lef / (p.B * p.L);
    const double dx = p.B / kGrid;
    const double dy = p.L / kGrid;
    int count = 0;
    for (int j = 0; j < kGrid; ++j) {
        const double x = (j + 0.5) * dx - p.B / 2;
        for (int k = 0; k < kGrid; ++k) {
            const double y = (k + 0.5) * dy - p.L / 2;
            if (PlaneAt(p.P0, p.GradX, p.GradY, x, y) > 0) ++count;
        }
    }
    return count / static_cast<double>(kGrid * kGrid);
}

TCutForce CutResultant(const TPressure& p, TAxis axis, int side, double a) {
    TCutForce f;
    const double half = axis == 'x' ? p.B / 2 : p.L / 2;
    const double w = axis == 'x' ? p.L : p.B;
    if (a >= half) return f;
    // Midpoint sums over the strip beyond the cut: s runs away from the cut, t across the strip.
    const double ds = (half - a) / kCutGrid;
    const double dw = w / kCutGrid;
    for (int i = 0; i < kCutGrid; ++i) {
        const double s = a + (i + 0.5) * ds;
        for (int j = 0; j < kCutGrid; ++j) {
            const double t = (j + 0.5) * dw - w / 2;
            const double q = axis == 'x' ? PressureAt(p, side * s, t) : PressureAt(p, t, side * s);
            f.R += q * ds * dw;
            f.M += (s - a) * q * ds * dw;
        }
    }
    return f;
}

TCutForce CutActions(const TPressure& p, TAxis axis, double a) {
    const TCutForce plus = CutResultant(p, axis, +1, a);
    const TCutForce minus = CutResultant(p, axis, -1, a);
    TCutForce f;
    f.R = plus.R > minus.R ? plus.R : minus.R;
    f.M = plus.M > minus.M ? plus.M : minus.M;
    return f;
}

}  // namespace vornak

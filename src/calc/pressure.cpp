// Contact pressure under the footing base: linear, without tension, or uniform on the effective area.
#include "calc/pressure.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "calc/grid_sums.h"

namespace vornak {

namespace {

// Beyond this share of the footing (|e_x|/B + |e_y|/L, 0.5 at the edge) only a sliver of the base
// carries load: the Newton path there turns on single cells, so it is always iterated with the
// sums over every cell.
constexpr double kRunSumEccentricityLimit = 0.48;
// A residual this close to its tolerance (relative to the tolerance) could pass with one order of
// summation and fail with the other: such an iteration is repeated with the sums over every cell.
constexpr double kResidualMargin = 1e-7;

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool NearTolerance(double residual, double tolerance) {
    return std::fabs(std::fabs(residual) - tolerance) <= kResidualMargin * tolerance;
}

// Newton iteration for the plane that, cut off at zero, carries N, Mx and My on the 80 x 80 grid,
// with the sums over the loaded cells from every cell (literal) or from the runs of each row.
// Converged; NotConverged when it does not converge, the system is singular or fewer than 4 cells
// carry load; Undecided (runs only) when the run sums cannot follow the literal path for certain.
TNoTensionOutcome IterateNoTension(double B, double L, double N, double Mx, double My, double& a0, double& ax,
                                   double& ay, bool literal) {
    const double dx = B / kPressureGrid;
    const double dy = L / kPressureGrid;
    const double dA = dx * dy;
    for (int i = 1; i <= kMaxNoTensionIterations; ++i) {
        TPlaneSums s;
        if (literal) {
            s = PlaneSumsLiteral(B, L, a0, ax, ay);
        } else if (!PlaneSumsRuns(B, L, a0, ax, ay, s, i > 1)) {  // the first plane is the linear one
            return TNoTensionOutcome::Undecided;
        }
        const double r0 = dA * s.P - N;
        const double r1 = dA * s.XP - My;
        const double r2 = dA * s.YP - Mx;
        if (!literal && (NearTolerance(r0, 1e-6 * N) || NearTolerance(r1, 1e-6 * N * B) ||
                         NearTolerance(r2, 1e-6 * N * L)))
            return TNoTensionOutcome::Undecided;
        if (std::fabs(r0) < 1e-6 * N && std::fabs(r1) < 1e-6 * N * B && std::fabs(r2) < 1e-6 * N * L)
            return TNoTensionOutcome::Converged;
        if (s.N < 4) return TNoTensionOutcome::NotConverged;

        const double j3[3][3] = {{dA * s.N, dA * s.X, dA * s.Y},
                                 {dA * s.X, dA * s.XX, dA * s.XY},
                                 {dA * s.Y, dA * s.XY, dA * s.YY}};
        const double rhs[3] = {-r0, -r1, -r2};
        const double det = Det3(j3);
        // Written so that a NaN determinant also counts as singular.
        if (!(std::fabs(det) > 1e-30)) {
            // Near the limit the other order of summation might still have gone on.
            if (!literal && std::fabs(det) > 1e-40) return TNoTensionOutcome::Undecided;
            return TNoTensionOutcome::NotConverged;
        }
        double delta[3];
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int r = 0; r < 3; ++r) {
                for (int q = 0; q < 3; ++q)
                    m[r][q] = q == c ? rhs[r] : j3[r][q];
            }
            delta[c] = Det3(m) / det;
        }
        const double f = i <= kNoTensionFullSteps ? 1.0 : 0.5;
        a0 += f * delta[0];
        ax += f * delta[1];
        ay += f * delta[2];
    }
    return TNoTensionOutcome::NotConverged;
}

bool SolveNoTension(double B, double L, double N, double Mx, double My, double& a0, double& ax, double& ay,
                    bool literal) {
    if (!literal) {
        double b0 = a0, bx = ax, by = ay;
        const TNoTensionOutcome outcome = IterateNoTension(B, L, N, Mx, My, b0, bx, by, false);
        if (outcome != TNoTensionOutcome::Undecided) {
            a0 = b0;
            ax = bx;
            ay = by;
            return outcome == TNoTensionOutcome::Converged;
        }
    }
    return IterateNoTension(B, L, N, Mx, My, a0, ax, ay, true) == TNoTensionOutcome::Converged;
}

TPressure Solve(double B, double L, double N, double Mx, double My, bool literal) {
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
    const bool near_edge = std::fabs(p.Ex) / B + std::fabs(p.Ey) / L > kRunSumEccentricityLimit;
    if (SolveNoTension(B, L, N, Mx, My, a0, ax, ay, literal || near_edge)) {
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

}  // namespace

TPressure SolvePressure(double B, double L, double N, double Mx, double My, TCalcPolicy policy) {
    return Solve(B, L, N, Mx, My, policy.Literal());
}

TPressure SolvePressureLiteral(double B, double L, double N, double Mx, double My) {
    return Solve(B, L, N, Mx, My, true);
}

double PressureAt(const TPressure& p, double x, double y) {
    if (!p.Valid) return 0;
    if (std::fabs(x) > p.B / 2 + kPressureEdgeTolerance || std::fabs(y) > p.L / 2 + kPressureEdgeTolerance)
        return 0;
    if (p.Mode != pmUniform) {
        const double v = PlaneAt(p.P0, p.GradX, p.GradY, x, y);
        return v >= 0 ? v : 0;
    }
    if (std::fabs(x - p.Ex) <= p.Bef / 2 + kPressureEdgeTolerance &&
        std::fabs(y - p.Ey) <= p.Lef / 2 + kPressureEdgeTolerance)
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

bool MaxPressureGreater(const TPressure& a, const TPressure& b, TCalcPolicy policy) {
    const double ma = MaxPressure(a), mb = MaxPressure(b);
    if (policy.Literal() || !NearTie(ma, mb)) return ma > mb;
    const std::vector<TPressure> both = {a, b};
    TLiteralPressures literal(both);
    return MaxPressure(literal[0]) > MaxPressure(literal[1]);
}

double ContactRatio(const TPressure& p, TCalcPolicy policy) {
    if (policy.Literal()) return ContactRatioLiteral(p);
    if (!p.Valid) return 0;
    if (p.Mode == pmLinear) return 1;
    if (p.Mode == pmUniform) return p.Bef * p.Lef / (p.B * p.L);
    int count = 0;
    if (!ContactCellsRuns(p, count)) return ContactRatioLiteral(p);
    return count / static_cast<double>(kPressureGrid * kPressureGrid);
}

double ContactRatioLiteral(const TPressure& p) {
    if (!p.Valid) return 0;
    if (p.Mode == pmLinear) return 1;
    if (p.Mode == pmUniform) return p.Bef * p.Lef / (p.B * p.L);
    const double dx = p.B / kPressureGrid;
    const double dy = p.L / kPressureGrid;
    int count = 0;
    for (int j = 0; j < kPressureGrid; ++j) {
        const double x = (j + 0.5) * dx - p.B / 2;
        for (int k = 0; k < kPressureGrid; ++k) {
            const double y = (k + 0.5) * dy - p.L / 2;
            if (PlaneAt(p.P0, p.GradX, p.GradY, x, y) > 0) ++count;
        }
    }
    return count / static_cast<double>(kPressureGrid * kPressureGrid);
}

TCutForce CutResultant(const TPressure& p, TAxis axis, int side, double a, TCalcPolicy policy) {
    TCutForce f;
    if (policy.Replay() && CutResultantRuns(p, axis, side, a, f, true)) return f;
    if (policy.Fast() && CutResultantRuns(p, axis, side, a, f)) {
        // R and M are printed with one decimal: near the middle between two printed values they
        // are added up in the order of the cell-by-cell sums.
        if (policy.Search || (!NearPrintBoundary(f.R, 1) && !NearPrintBoundary(f.M, 1))) return f;
        CutResultantRuns(p, axis, side, a, f, true);
        return f;
    }
    return CutResultantLiteral(p, axis, side, a);
}

TCutForce CutResultantLiteral(const TPressure& p, TAxis axis, int side, double a) {
    TCutForce f;
    const double half = axis == axX ? p.B / 2 : p.L / 2;
    const double w = axis == axX ? p.L : p.B;
    if (a >= half) return f;
    // Midpoint sums over the strip beyond the cut: s runs away from the cut, t across the strip.
    const double ds = (half - a) / kCutGrid;
    const double dw = w / kCutGrid;
    for (int i = 0; i < kCutGrid; ++i) {
        const double s = a + (i + 0.5) * ds;
        for (int j = 0; j < kCutGrid; ++j) {
            const double t = (j + 0.5) * dw - w / 2;
            const double q = axis == axX ? PressureAt(p, side * s, t) : PressureAt(p, t, side * s);
            f.R += q * ds * dw;
            f.M += (s - a) * q * ds * dw;
        }
    }
    return f;
}

double CutMoment(const TPressure& p, TAxis axis, double a, TCalcPolicy policy) {
    auto larger = [](const TCutForce& plus, const TCutForce& minus) {
        return plus.M > minus.M ? plus.M : minus.M;
    };
    TCutForce plus, minus;
    if (policy.Fast() && CutResultantRuns(p, axis, +1, a, plus) && CutResultantRuns(p, axis, -1, a, minus)) {
        const double m = larger(plus, minus);
        if (policy.Search || !NearPrintBoundary(m, 1)) return m;
        const TCalcPolicy replay = policy.With(TGridKernels::Replay);
        return larger(CutResultant(p, axis, +1, a, replay), CutResultant(p, axis, -1, a, replay));
    }
    return larger(CutResultant(p, axis, +1, a, policy), CutResultant(p, axis, -1, a, policy));
}

TCutForce CutActions(const TPressure& p, TAxis axis, double a, TCalcPolicy policy) {
    const TCutForce plus = CutResultant(p, axis, +1, a, policy);
    const TCutForce minus = CutResultant(p, axis, -1, a, policy);
    TCutForce f;
    f.R = plus.R > minus.R ? plus.R : minus.R;
    f.M = plus.M > minus.M ? plus.M : minus.M;
    return f;
}

const TPressure& TLiteralPressures::operator[](std::size_t k) {
    std::optional<TPressure>& s = solved_[k];
    if (!s) {
        const TPressure& p = press_[k];
        s = p.Mode == pmLinear || !p.Valid ? p : SolvePressureLiteral(p.B, p.L, p.N, p.Mx, p.My);
    }
    return *s;
}

}  // namespace vornak

// Run sums of the pressure integrals: the no-tension sums, the contact count and the reaction
// beyond a cut, one grid row at a time.
#include "calc/grid_sums.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vornak {

namespace {

// A cell whose plane value lies within this share of the plane's size of zero may be counted
// otherwise by an iteration whose plane differs in the last bits: the no-tension iteration then
// goes over to the sums over every cell.
constexpr double kCellMargin = 1e-9;

bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Sum over i = 0 ... n-1 of (i + 0.5) and of (i + 0.5)(i + 0.5 - n/2): the moments of a full
// strip about the cut and about its middle.
double FirstMoment(int n) {
    return 0.5 * n * n;
}
double CentredMoment(int n) {
    return n * (static_cast<double>(n) * n - 1) / 12;
}

}  // namespace

int CrossingGuess(const TGridAxis& axis, double base, double slope) {
    if (slope == 0) return 0;
    const double c = -base / slope;
    const double k = (axis.FromOffset ? (c - axis.Offset) : (c + axis.Offset)) / axis.Step - 0.5;
    if (!(k > -1)) return 0;
    if (!(k < axis.N)) return axis.N;
    return static_cast<int>(std::floor(k)) + 1;
}

TCellRun PositiveRun(double a0, double ax, double ay, const TGridAxis& axis, double fixed, bool vary_y) {
    auto holds = [&](int k) {
        const double c = axis.At(k);
        return vary_y ? PlaneAt(a0, ax, ay, fixed, c) > 0 : PlaneAt(a0, ax, ay, c, fixed) > 0;
    };
    const double slope = vary_y ? ay : ax;
    const double base = vary_y ? a0 + ax * fixed : a0 + ay * fixed;
    TCellRun run;
    if (slope > 0) {
        run.Lo = FirstTrue(axis.N, CrossingGuess(axis, base, slope), holds);
        run.Hi = axis.N - 1;
    } else if (slope < 0) {
        run.Lo = 0;
        run.Hi = FirstTrue(axis.N, CrossingGuess(axis, base, slope), [&](int k) { return !holds(k); }) - 1;
    } else if (axis.N > 0 && holds(0)) {
        // A zero slope adds a signed zero: every cell of the row has the same value.
        run.Lo = 0;
        run.Hi = axis.N - 1;
    }
    return run;
}

void PositiveRuns(double a0, double ax, double ay, const double* fixed, int rows, const TGridAxis& cols,
                  bool vary_y, TCellRun* runs) {
    // PlaneAt(a0, ax, ay, x, y) adds (a0 + ax x) and ay y: with the cells along y the first is the
    // row's term, along x the cell's.
    if (cols.N > kMaxRowCells) {
        for (int i = 0; i < rows; ++i)
            runs[i] = PositiveRun(a0, ax, ay, cols, fixed[i], vary_y);
        return;
    }
    const int n = cols.N;
    double cell[kMaxRowCells];
    for (int k = 0; k < n; ++k) {
        const double c = cols.At(k);
        cell[k] = vary_y ? ay * c : a0 + ax * c;
    }
    const double slope = vary_y ? ay : ax;
    // The cell terms step almost evenly along the row: the boundary of a row is guessed from the
    // first term and the mean step, and the walk of FirstTrue only confirms it (two tests, taken
    // the same way row after row) or corrects the rare guess that rounding puts one cell off.
    const double step = n > 1 ? (cell[n - 1] - cell[0]) / (n - 1) : 0;
    const double inv_step = step != 0 ? 1 / step : 0;
    auto guess = [&](double limit) {
        const double k = (limit - cell[0]) * inv_step;
        if (!(k >= 0)) return 0;  // also NaN
        if (!(k < n)) return n;
        return static_cast<int>(k) + 1;
    };
    for (int i = 0; i < rows; ++i) {
        const double f = fixed[i];
        const double limit = -(vary_y ? a0 + ax * f : ay * f);
        auto loaded = [&](int k) { return cell[k] > limit; };
        TCellRun& run = runs[i];
        if (slope > 0) {
            // Loaded from the boundary to the end of the row.
            run = {FirstTrue(n, guess(limit), loaded), n - 1};
        } else if (slope < 0) {
            // Loaded from the start of the row to the boundary.
            run = {0, FirstTrue(n, guess(limit), [&](int k) { return !loaded(k); }) - 1};
        } else {
            // A zero slope adds a signed zero: every cell of the row has the same value.
            run = n > 0 && loaded(0) ? TCellRun{0, n - 1} : TCellRun{};
        }
    }
}

double PlaneRunSum(double a0, double ax, double ay, const TGridAxis& axis, double fixed, bool vary_y,
                   const TCellRun& run) {
    const int count = run.Count();
    if (count == 0) return 0;
    const double mean = axis.MeanOf(run.Lo, run.Hi);
    return count * (vary_y ? PlaneAt(a0, ax, ay, fixed, mean) : PlaneAt(a0, ax, ay, mean, fixed));
}

TPlaneSums PlaneSumsLiteral(double B, double L, double a0, double ax, double ay) {
    const double dx = B / kPressureGrid;
    const double dy = L / kPressureGrid;
    TPlaneSums s;
    for (int j = 0; j < kPressureGrid; ++j) {
        const double x = (j + 0.5) * dx - B / 2;
        for (int k = 0; k < kPressureGrid; ++k) {
            const double y = (k + 0.5) * dy - L / 2;
            const double p = PlaneAt(a0, ax, ay, x, y);
            if (!(p > 0)) continue;
            s.N += 1;
            s.X += x;
            s.Y += y;
            s.XX += x * x;
            s.XY += x * y;
            s.YY += y * y;
            s.P += p;
            s.XP += x * p;
            s.YP += y * p;
        }
    }
    return s;
}

bool PlaneSumsRuns(double B, double L, double a0, double ax, double ay, TPlaneSums& out, bool check_margin) {
    if (!Finite({B, L, a0, ax, ay})) return false;
    const TGridAxis xs{kPressureGrid, B / kPressureGrid, B / 2, false};
    const TGridAxis ys{kPressureGrid, L / kPressureGrid, L / 2, false};
    const double margin = kCellMargin * (std::fabs(a0) + std::fabs(ax) * B / 2 + std::fabs(ay) * L / 2);
    const double dy = ys.Step;
    double fixed[kPressureGrid];
    for (int j = 0; j < kPressureGrid; ++j)
        fixed[j] = xs.At(j);
    TCellRun runs[kPressureGrid];
    PositiveRuns(a0, ax, ay, fixed, kPressureGrid, ys, true, runs);
    TPlaneSums s;
    for (int j = 0; j < kPressureGrid; ++j) {
        const double x = fixed[j];
        const TCellRun& run = runs[j];
        // The cells on both sides of the run's ends must be clear of the zero line.
        auto clear = [&](int k, bool loaded) {
            if (!check_margin || k < 0 || k >= kPressureGrid) return true;
            const double v = PlaneAt(a0, ax, ay, x, ys.At(k));
            return loaded ? v > margin : v < -margin;
        };
        if (run.Count() == 0) {
            if (!clear(0, false) || !clear(kPressureGrid - 1, false)) return false;
            continue;
        }
        if (!clear(run.Lo, true) || !clear(run.Hi, true) || !clear(run.Lo - 1, false) ||
            !clear(run.Hi + 1, false))
            return false;
        // The y of the run form an arithmetic progression about their mean.
        const double n = run.Count();
        const double ym = ys.MeanOf(run.Lo, run.Hi);
        const double sy = n * ym;
        const double syy = n * ym * ym + dy * dy * n * (n * n - 1) / 12;
        const double base = a0 + ax * x;
        const double sp = n * base + ay * sy;
        s.N += n;
        s.X += n * x;
        s.Y += sy;
        s.XX += n * x * x;
        s.XY += x * sy;
        s.YY += syy;
        s.P += sp;
        s.XP += x * sp;
        s.YP += base * sy + ay * syy;
    }
    out = s;
    return true;
}

bool ContactCellsRuns(const TPressure& p, int& count) {
    if (!Finite({p.B, p.L, p.P0, p.GradX, p.GradY})) return false;
    const TGridAxis xs{kPressureGrid, p.B / kPressureGrid, p.B / 2, false};
    const TGridAxis ys{kPressureGrid, p.L / kPressureGrid, p.L / 2, false};
    double fixed[kPressureGrid];
    for (int j = 0; j < kPressureGrid; ++j)
        fixed[j] = xs.At(j);
    TCellRun runs[kPressureGrid];
    PositiveRuns(p.P0, p.GradX, p.GradY, fixed, kPressureGrid, ys, true, runs);
    count = 0;
    for (const TCellRun& run : runs)
        count += run.Count();
    return true;
}

bool CutResultantRuns(const TPressure& p, TAxis axis, int side, double a, TCutForce& out, bool replay) {
    out = TCutForce{};
    const bool along_x = axis == axX;
    const double half = along_x ? p.B / 2 : p.L / 2;
    const double w = along_x ? p.L : p.B;
    if (a >= half || !p.Valid) return true;  // nothing beyond the cut, or no pressure: zeros
    const double ds = (half - a) / kCutGrid;
    const double dw = w / kCutGrid;
    if (!Finite({a, ds, dw, p.P0, p.GradX, p.GradY, p.PUni, p.Ex, p.Ey, p.Bef, p.Lef})) return false;
    // s runs away from the cut (the point lies at side * s), t across the strip.
    const TGridAxis ss{kCutGrid, ds, a, true};
    const TGridAxis ts{kCutGrid, dw, w / 2, false};

    // Every cell centre must lie inside the footing as PressureAt sees it; the coordinates are
    // monotone, so the end cells decide.
    const double s_first = side * ss.At(0), s_last = side * ss.At(kCutGrid - 1);
    const double t_first = ts.At(0), t_last = ts.At(kCutGrid - 1);
    const double s_bound = (along_x ? p.B : p.L) / 2 + kPressureEdgeTolerance;
    const double t_bound = (along_x ? p.L : p.B) / 2 + kPressureEdgeTolerance;
    if (std::fabs(s_first) > s_bound || std::fabs(s_last) > s_bound || std::fabs(t_first) > t_bound ||
        std::fabs(t_last) > t_bound)
        return false;
    const double cell = ds * dw;

    if (p.Mode == pmUniform) {
        // PUni on the effective rectangle: a band of rows times a band of columns.
        const double ex = along_x ? p.Ex : p.Ey, half_s = (along_x ? p.Bef : p.Lef) / 2;
        const double et = along_x ? p.Ey : p.Ex, half_t = (along_x ? p.Lef : p.Bef) / 2;
        const TCellRun rows = IntervalRun(
            ss, [&](double s) { return std::fabs(side * s - ex) <= half_s + kPressureEdgeTolerance; });
        const TCellRun cols =
            IntervalRun(ts, [&](double t) { return std::fabs(t - et) <= half_t + kPressureEdgeTolerance; });
        if (rows.Count() == 0 || cols.Count() == 0) return true;
        if (replay) {
            double r = 0, m = 0;
            for (int i = rows.Lo; i <= rows.Hi; ++i) {
                const double s = ss.At(i);
                for (int j = cols.Lo; j <= cols.Hi; ++j) {
                    r += p.PUni * ds * dw;
                    m += (s - a) * p.PUni * ds * dw;
                }
            }
            out.R = r;
            out.M = m;
            return true;
        }
        const double strip = p.PUni * cols.Count() * cell;
        out.R = strip * rows.Count();
        // Distances of the row centres from the cut: (i + 0.5) ds, summed over the band.
        out.M = strip * rows.Count() * ((rows.Lo + rows.Hi + 1) * 0.5) * ds;
        return true;
    }

    // The plane at a point of the strip, in the operations PressureAt makes.
    auto plane = [&](double s_signed, double t) {
        return along_x ? PlaneAt(p.P0, p.GradX, p.GradY, s_signed, t)
                       : PlaneAt(p.P0, p.GradX, p.GradY, t, s_signed);
    };
    const bool corners_loaded[4] = {plane(s_first, t_first) > 0, plane(s_first, t_last) > 0,
                                    plane(s_last, t_first) > 0, plane(s_last, t_last) > 0};
    if (!corners_loaded[0] && !corners_loaded[1] && !corners_loaded[2] && !corners_loaded[3]) {
        // The largest value of a plane over the grid lies at a corner cell: nothing is loaded.
        return true;
    }
    if (!replay && corners_loaded[0] && corners_loaded[1] && corners_loaded[2] && corners_loaded[3]) {
        // The plane is monotone along both grid axes, so positive at the four corner cells means
        // positive on every cell: the whole strip in closed form about its middle.
        const double s_mid = side * ss.MeanOf(0, kCutGrid - 1);
        const double t_mid = ts.MeanOf(0, kCutGrid - 1);
        const double v_mid = plane(s_mid, t_mid);
        const double slope = side * (along_x ? p.GradX : p.GradY);  // along s
        out.R = v_mid * kCutGrid * kCutGrid * cell;
        out.M = kCutGrid * cell * ds * (v_mid * FirstMoment(kCutGrid) + slope * ds * CentredMoment(kCutGrid));
        return true;
    }

    // Along a row the point moves across the strip: in y for a cut across x.
    double u[kCutGrid];
    for (int i = 0; i < kCutGrid; ++i)
        u[i] = side * ss.At(i);
    TCellRun runs[kCutGrid];
    PositiveRuns(p.P0, p.GradX, p.GradY, u, kCutGrid, ts, along_x, runs);
    double r = 0, m = 0;
    for (int i = 0; i < kCutGrid; ++i) {
        const TCellRun& run = runs[i];
        if (run.Count() == 0) continue;
        const double s = ss.At(i);
        if (replay) {
            // Local sums: the additions stay in registers, in the order of the literal sums.
            for (int j = run.Lo; j <= run.Hi; ++j) {
                const double q = plane(u[i], ts.At(j));
                r += q * ds * dw;
                m += (s - a) * q * ds * dw;
            }
            continue;
        }
        const double row = PlaneRunSum(p.P0, p.GradX, p.GradY, ts, u[i], along_x, run);
        r += row;
        m += (s - a) * row;
    }
    if (replay) {
        out.R = r;
        out.M = m;
        return true;
    }
    out.R = r * cell;
    out.M = m * cell;
    return true;
}

}  // namespace vornak

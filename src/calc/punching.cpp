// Punching shear: Table 6.1 factor, W_1, the reaction inside a perimeter and the perimeter search.
#include "calc/punching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/bending.h"
#include "calc/grid_sums.h"
#include "model/footing.h"

namespace vornak {

namespace {

constexpr int kPunchCells = 120;

// The 120 x 120 midpoint grid over the base around a column of half sizes cx, cy. The cells
// inside a perimeter form one run per row (the rounded rectangle is convex), and so do the loaded
// cells of a pressure: a perimeter is summed by intersecting the two runs of each row. The
// perimeters depend only on the geometry, so they are shared by every combination.
class TPunchGrid {
  public:
    TPunchGrid(double b, double l, double cx, double cy)
        : B_(b),
          L_(l),
          Cx_(cx),
          Cy_(cy),
          X_{kPunchCells, b / kPunchCells, b / 2, false},
          Y_{kPunchCells, l / kPunchCells, l / 2, false} {
        // Rows split where y changes sign: |y| falls before and rises after.
        Mid_ = FirstTrue(kPunchCells, kPunchCells / 2, [&](int j) { return Y_.At(j) >= 0; });
        // The squared distances of the cell centres from the column's sides, as the cell test
        // computes them.
        for (int i = 0; i < kPunchCells; ++i) {
            const double tx = std::max(0.0, std::fabs(X_.At(i)) - Cx_);
            const double ty = std::max(0.0, std::fabs(Y_.At(i)) - Cy_);
            Tx2_[static_cast<std::size_t>(i)] = tx * tx;
            Ty2_[static_cast<std::size_t>(i)] = ty * ty;
        }
    }

    // The cells of one perimeter, with their count and first moments.
    struct TCells {
        std::vector<TCellRun> Rows = std::vector<TCellRun>(kPunchCells);
        double Count = 0, SumX = 0, SumY = 0;
        int RowLo = kPunchCells, RowHi = -1;
    };

    TCells Cells(double a) const {
        TCells c;
        const double a2 = a * a;
        // The run of the row before is the first guess of each row's run.
        int lo = Mid_, hi = Mid_ - 1;
        for (int i = 0; i < kPunchCells; ++i) {
            const double tx2 = Tx2_[static_cast<std::size_t>(i)];
            // The cell test below never holds when tx alone exceeds a.
            if (!(tx2 <= a2)) continue;
            // tx^2 + ty^2 <= a^2, falling |y| below the middle row and rising |y| above it.
            auto inside = [&](int j) { return tx2 + Ty2_[static_cast<std::size_t>(j)] <= a2; };
            lo = FirstTrue(Mid_, lo, inside);
            hi = Mid_ +
                 FirstTrue(kPunchCells - Mid_, hi + 1 - Mid_, [&](int k) { return !inside(Mid_ + k); }) - 1;
            if (hi < lo) {
                lo = Mid_;
                hi = Mid_ - 1;
                continue;
            }
            const TCellRun run{lo, hi};
            const double n = run.Count();
            const double x = X_.At(i);
            c.Rows[static_cast<std::size_t>(i)] = run;
            c.Count += n;
            c.SumX += n * x;
            c.SumY += n * Y_.MeanOf(lo, hi);
            c.RowLo = std::min(c.RowLo, i);
            c.RowHi = std::max(c.RowHi, i);
        }
        return c;
    }

    // Where a pressure is positive on the grid.
    struct TLoad {
        enum TKind { kZero, kFull, kPartial, kUniform, kLiteral } Kind = kLiteral;
        std::vector<TCellRun> Rows;  // kPartial: the loaded run of each row
        TCellRun URows, UCols;       // kUniform: the band of rows and of columns in the rectangle
    };

    TLoad Load(const TPressure& p) const {
        TLoad load;
        if (!p.Valid) {
            load.Kind = TLoad::kZero;
            return load;
        }
        if (p.B != B_ || p.L != L_) return load;  // another grid: cell by cell
        const double x0 = X_.At(0), x1 = X_.At(kPunchCells - 1);
        const double y0 = Y_.At(0), y1 = Y_.At(kPunchCells - 1);
        // Every cell centre must lie inside the footing as PressureAt sees it.
        const double xb = p.B / 2 + kPressureEdgeTolerance, yb = p.L / 2 + kPressureEdgeTolerance;
        if (!(std::fabs(x0) <= xb && std::fabs(x1) <= xb && std::fabs(y0) <= yb && std::fabs(y1) <= yb))
            return load;
        for (double v : {p.P0, p.GradX, p.GradY, p.PUni, p.Ex, p.Ey, p.Bef, p.Lef}) {
            if (!std::isfinite(v)) return load;
        }
        if (p.Mode == pmUniform) {
            load.Kind = TLoad::kUniform;
            load.URows = IntervalRun(
                X_, [&](double x) { return std::fabs(x - p.Ex) <= p.Bef / 2 + kPressureEdgeTolerance; });
            load.UCols = IntervalRun(
                Y_, [&](double y) { return std::fabs(y - p.Ey) <= p.Lef / 2 + kPressureEdgeTolerance; });
            return load;
        }
        auto positive = [&](double x, double y) { return PlaneAt(p.P0, p.GradX, p.GradY, x, y) > 0; };
        // Monotone along both axes: positive at the corner cells means positive everywhere.
        if (positive(x0, y0) && positive(x0, y1) && positive(x1, y0) && positive(x1, y1)) {
            load.Kind = TLoad::kFull;
            return load;
        }
        load.Kind = TLoad::kPartial;
        load.Rows.resize(kPunchCells);
        double xs[kPunchCells];
        for (int i = 0; i < kPunchCells; ++i)
            xs[i] = X_.At(i);
        PositiveRuns(p.P0, p.GradX, p.GradY, xs, kPunchCells, Y_, true, load.Rows.data());
        return load;
    }

    // Reaction of p over the cells (kN); load from Load(p), not kLiteral. With replay the cells
    // are added one by one in the order of the cell-by-cell sum, which gives its result to the
    // last bit.
    double Reaction(const TPressure& p, const TLoad& load, const TCells& cells, bool replay = false) const {
        if (replay) return Replay(p, load, cells);
        double sum = 0;
        switch (load.Kind) {
            case TLoad::kZero:
            case TLoad::kLiteral:
                return 0;
            case TLoad::kFull:
                sum = p.P0 * cells.Count + p.GradX * cells.SumX + p.GradY * cells.SumY;
                break;
            case TLoad::kPartial:
                for (int i = cells.RowLo; i <= cells.RowHi; ++i) {
                    const TCellRun& g = cells.Rows[static_cast<std::size_t>(i)];
                    const TCellRun& q = load.Rows[static_cast<std::size_t>(i)];
                    const TCellRun both{std::max(g.Lo, q.Lo), std::min(g.Hi, q.Hi)};
                    sum += PlaneRunSum(p.P0, p.GradX, p.GradY, Y_, X_.At(i), true, both);
                }
                break;
            case TLoad::kUniform: {
                const int lo = std::max(cells.RowLo, load.URows.Lo),
                          hi = std::min(cells.RowHi, load.URows.Hi);
                double count = 0;
                for (int i = lo; i <= hi; ++i) {
                    const TCellRun& g = cells.Rows[static_cast<std::size_t>(i)];
                    count += TCellRun{std::max(g.Lo, load.UCols.Lo), std::min(g.Hi, load.UCols.Hi)}.Count();
                }
                sum = p.PUni * count;
                break;
            }
        }
        return sum * X_.Step * Y_.Step;
    }

  private:
    double Replay(const TPressure& p, const TLoad& load, const TCells& cells) const {
        const double dx = X_.Step, dy = Y_.Step;
        double sum = 0;
        if (load.Kind == TLoad::kZero || load.Kind == TLoad::kLiteral) return 0;
        for (int i = cells.RowLo; i <= cells.RowHi; ++i) {
            TCellRun run = cells.Rows[static_cast<std::size_t>(i)];
            if (load.Kind == TLoad::kPartial) {
                const TCellRun& q = load.Rows[static_cast<std::size_t>(i)];
                run = {std::max(run.Lo, q.Lo), std::min(run.Hi, q.Hi)};
            } else if (load.Kind == TLoad::kUniform) {
                if (i < load.URows.Lo || i > load.URows.Hi) continue;
                run = {std::max(run.Lo, load.UCols.Lo), std::min(run.Hi, load.UCols.Hi)};
            }
            const double x = X_.At(i);
            for (int j = run.Lo; j <= run.Hi; ++j) {
                const double q =
                    load.Kind == TLoad::kUniform ? p.PUni : PlaneAt(p.P0, p.GradX, p.GradY, x, Y_.At(j));
                sum += q * dx * dy;
            }
        }
        return sum;
    }

    double B_, L_, Cx_, Cy_;
    TGridAxis X_, Y_;
    int Mid_ = 0;
    std::array<double, kPunchCells> Tx2_{}, Ty2_{};
};

// The quantities of a perimeter that do not depend on the combination.
struct TPerimeterShape {
    double A = 0, D = 0, U = 0;
    double Kx = 0, Wx = 0, Ky = 0, Wy = 0;
    double VRd = 0;  // MPa
};

TPerimeterShape PerimeterShape(const TVornakInput& in, const TPunchBase& base, double a) {
    TPerimeterShape s;
    s.A = a;
    // The depth follows the top surface on a slope or step; the distance from the top of the
    // full section down to the bars stays that of the column face.
    const double zx = SectionAt(in, axX, in.Bc / 2 + a).Z;
    const double zy = SectionAt(in, axY, in.Lc / 2 + a).Z;
    const double dx = 1000 * zx - (1000 * in.H - base.DFaceX);
    const double dy = 1000 * zy - (1000 * in.H - base.DFaceY);
    s.D = (dx + dy) / 2;
    s.U = 2 * (in.Bc + in.Lc) + 2 * std::numbers::pi * a;
    s.Kx = PunchK(in.Lc, in.Bc);
    s.Wx = PunchW(a, in.Lc, in.Bc);
    s.Ky = PunchK(in.Bc, in.Lc);
    s.Wy = PunchW(a, in.Bc, in.Lc);

    // 6.4.4 (6.50): the size factor with d in mm, v_min of (6.3N).
    const double d_m = s.D / 1000;
    const double fck = ConcreteFck(in);
    const double k = std::min(2.0, 1 + std::sqrt(200 / s.D));
    const double v_min = 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
    const double rho = PunchRhoL(in, base);
    const double v_rdc = std::max(v_min, (0.18 / in.GamaC) * k * std::pow(100 * rho * fck, 1.0 / 3.0));
    s.VRd = v_rdc * 2 * d_m / a;
    return s;
}

TPerimeter PerimeterFor(const TPerimeterShape& s, double n, double mx, double my, double delta_v) {
    TPerimeter r;
    r.A = s.A;
    r.D = s.D;
    r.U = s.U;
    r.DeltaV = delta_v;
    r.VRed = n - r.DeltaV;
    r.Loaded = r.VRed > 0;
    if (!r.Loaded) return r;
    // 6.4.3 (6.39) with the moments about both axes.
    r.Beta =
        1 + s.Kx * (std::fabs(my) / r.VRed) * (r.U / s.Wx) + s.Ky * (std::fabs(mx) / r.VRed) * (r.U / s.Wy);
    r.VEd = r.Beta * r.VRed / (r.U * (r.D / 1000)) / 1000;
    r.VRd = s.VRd;
    r.Eta = r.VEd / r.VRd;
    return r;
}

}  // namespace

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

double PunchReaction(const TPressure& p, double a, double cy, double cx, TCalcPolicy policy) {
    if (!policy.Literal()) {
        const TPunchGrid grid(p.B, p.L, cx, cy);
        const TPunchGrid::TLoad load = grid.Load(p);
        if (load.Kind != TPunchGrid::TLoad::kLiteral) {
            const TPunchGrid::TCells cells = grid.Cells(a);
            const double sum = grid.Reaction(p, load, cells, policy.Replay());
            // Printed with one decimal: near the middle between two printed values it is added up
            // in the order of the cell-by-cell sum.
            if (policy.Replay() || !NearPrintBoundary(sum, 1)) return sum;
            return grid.Reaction(p, load, cells, true);
        }
    }
    return PunchReactionLiteral(p, a, cy, cx);
}

double PunchReactionLiteral(const TPressure& p, double a, double cy, double cx) {
    constexpr int kCells = kPunchCells;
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

TPunchBase PunchBaseOf(const TBendingDesign& design) {
    return TPunchBase{design.X.DFace, design.Y.DFace, design.BarX.AsProv, design.BarY.AsProv};
}

double PunchDepth(const TPunchBase& base) {
    return (base.DFaceX + base.DFaceY) / 2 / 1000;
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
                             double mx, double my, double a, TCalcPolicy policy) {
    const TPerimeterShape shape = PerimeterShape(in, base, a);
    double dv = PunchReaction(p, a, in.Lc / 2, in.Bc / 2, policy);
    // The reduced force is printed with one decimal.
    if (policy.Fast() && NearPrintBoundary(n - dv, 1))
        dv = PunchReaction(p, a, in.Lc / 2, in.Bc / 2, policy.With(TGridKernels::Replay));
    return PerimeterFor(shape, n, mx, my, dv);
}

bool PerimeterNearPrintBoundary(const TPerimeter& per) {
    return NearPrintBoundary(per.DeltaV, 1) || NearPrintBoundary(per.VRed, 1) ||
           (per.Loaded && (NearPrintBoundary(per.Beta, 3) || NearPrintBoundary(per.VEd, 3) ||
                           NearPrintBoundary(per.VEd / per.VRd, 3)));
}

namespace {

// Utilisation of a perimeter by the cell-by-cell sums (0 when the perimeter carries nothing), to
// order a near tie of the run sums.
double LiteralEta(const TVornakInput& in, const TPunchBase& base, TLiteralPressures& press, std::size_t k,
                  double a, TCalcPolicy policy) {
    const TPressure& p = press[k];
    const TLoadCase& lc = in.LC[k];
    const TPerimeter per =
        EvaluatePerimeter(in, base, p, lc.N, lc.Mx, lc.My, a, policy.With(TGridKernels::Replay));
    return per.Loaded ? per.Eta : 0.0;
}

}  // namespace

TPunchSearch SearchPunching(const TVornakInput& in, const TPunchBase& base,
                            const std::vector<TPressure>& press, double d, TCalcPolicy policy) {
    TPunchSearch s;
    const std::vector<double> distances = PerimeterDistances(in, d, 0.05);
    if (policy.Fast()) {
        // The perimeters, their cells and resistances are the same for every combination.
        const TPunchGrid grid(in.B, in.L, in.Bc / 2, in.Lc / 2);
        TLiteralPressures literal_press(press);
        std::vector<TPerimeterShape> shapes;
        std::vector<TPunchGrid::TCells> cells;
        for (double a : distances) {
            shapes.push_back(PerimeterShape(in, base, a));
            cells.push_back(grid.Cells(a));
        }
        // The reaction at the governing perimeter, summed again in the cell-by-cell order when it
        // or the reduced force lies near a print boundary (they are printed with one decimal).
        auto reaction = [&](std::size_t k, const TPunchGrid::TLoad& load, std::size_t i, bool exact) {
            if (load.Kind == TPunchGrid::TLoad::kLiteral)
                return PunchReactionLiteral(press[k], distances[i], in.Lc / 2, in.Bc / 2);
            const double dv = grid.Reaction(press[k], load, cells[i]);
            if (exact && (NearPrintBoundary(dv, 1) || NearPrintBoundary(in.LC[k].N - dv, 1)))
                return grid.Reaction(press[k], load, cells[i], true);
            return dv;
        };
        std::size_t best_k = 0, best_i = 0;
        TPunchGrid::TLoad best_load;
        for (std::size_t k = 0; k < press.size(); ++k) {
            const TLoadCase& lc = in.LC[k];
            TPunchGrid::TLoad load = grid.Load(press[k]);
            bool governs = false;
            // The perimeters nest and the pressure is never negative, so the reaction inside the
            // last perimeter summed bounds the next one's from below, and its utilisation from
            // above (it grows with the reduced force): a perimeter that cannot come near the
            // largest so far is not summed.
            double dv_below = 0;
            for (std::size_t i = 0; i < distances.size(); ++i) {
                const double a = distances[i];
                if (s.EtaMax > 0) {
                    const TPerimeter bound = PerimeterFor(shapes[i], lc.N, lc.Mx, lc.My, dv_below);
                    if (bound.Loaded ? bound.Eta < s.EtaMax * (1 - kBoundMargin)
                                     : bound.VRed < -kBoundMargin * lc.N)
                        continue;
                }
                const double dv = reaction(k, load, i, false);
                dv_below = dv;
                const TPerimeter per = PerimeterFor(shapes[i], lc.N, lc.Mx, lc.My, dv);
                if (!per.Loaded) continue;
                const bool larger = s.EtaMax > 0 && NearTie(per.Eta, s.EtaMax)
                                        ? LiteralEta(in, base, literal_press, k, a, policy) >
                                              LiteralEta(in, base, literal_press,
                                                         static_cast<std::size_t>(s.Lc - 1), s.ACrit, policy)
                                        : per.Eta > s.EtaMax;
                if (larger) {
                    s.EtaMax = per.Eta;
                    s.Lc = static_cast<int>(k) + 1;
                    s.ACrit = a;
                    best_k = k;
                    best_i = i;
                    governs = true;
                }
            }
            if (governs) best_load = std::move(load);
        }
        if (s.EtaMax > 0) {
            const TLoadCase& lc = in.LC[best_k];
            const TPerimeter per =
                PerimeterFor(shapes[best_i], lc.N, lc.Mx, lc.My, reaction(best_k, best_load, best_i, true));
            s.EtaMax = per.Eta;
            // Near a print boundary the ratio comes from the cell-by-cell iteration's plane.
            if (PerimeterNearPrintBoundary(per))
                s.EtaMax = EvaluatePerimeter(in, base, literal_press[best_k], lc.N, lc.Mx, lc.My,
                                             distances[best_i], policy.With(TGridKernels::Replay))
                               .Eta;
        }
        return s;
    }
    for (std::size_t k = 0; k < press.size(); ++k) {
        const TLoadCase& lc = in.LC[k];
        for (double a : distances) {
            const TPerimeter per = EvaluatePerimeter(in, base, press[k], lc.N, lc.Mx, lc.My, a, policy);
            if (per.Loaded && per.Eta > s.EtaMax) {
                s.EtaMax = per.Eta;
                s.Lc = static_cast<int>(k) + 1;
                s.ACrit = a;
            }
        }
    }
    return s;
}

TColumnFace PunchAtColumnFace(const TVornakInput& in, double d) {
    TColumnFace f;
    f.Nu = 0.6 * (1 - ConcreteFck(in) / 250);
    f.VRdMax = 0.4 * f.Nu * ConcreteFcd(in);
    f.U0 = 2 * (in.Bc + in.Lc);
    const double kx = PunchK(in.Lc, in.Bc);
    const double wx0 = PunchW(0, in.Lc, in.Bc);
    const double ky = PunchK(in.Bc, in.Lc);
    const double wy0 = PunchW(0, in.Bc, in.Lc);
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& c = in.LC[static_cast<std::size_t>(k - 1)];
        const double beta0 =
            1 + kx * (std::fabs(c.My) / c.N) * (f.U0 / wx0) + ky * (std::fabs(c.Mx) / c.N) * (f.U0 / wy0);
        const double v_ed0 = beta0 * c.N / (f.U0 * d) / 1000;
        const double ratio = v_ed0 / f.VRdMax;
        if (ratio > f.Eta) {
            f.Eta = ratio;
            f.Lc = k;
        }
    }
    return f;
}

}  // namespace vornak

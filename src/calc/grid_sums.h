// Run sums over the fixed midpoint grids of the pressure integrals: the same cells as a visit of
// every cell, found per grid row as one contiguous run, with the sums over a run in closed form.
//
// The loaded cells of a row are decided by the very test a cell-by-cell visit makes (evaluated in
// the same floating-point operations), only at the ends of the run: the tests are monotone along
// a row, so a walk from an estimate of the boundary to the first cell that passes finds the same
// cells. Only the order of the additions differs, which changes the last bits of a sum and nothing
// else. The cell-by-cell sums stay in the code as the reference (the ...Literal functions).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/contact_pressure.h"
#include "calc/policy.h"
#include "model/axis.h"

namespace vornak {

// The no-tension plane and the contact ratio share one midpoint grid, so that the share of the
// base in contact is counted on the cells the plane was fitted to.
inline constexpr int kPressureGrid = 80;
inline constexpr int kMaxNoTensionIterations = 300;
// From this iteration on the Newton step is halved: a plane whose zero line jumps between two
// rows of cells would otherwise oscillate for ever.
inline constexpr int kNoTensionFullSteps = 80;
// Cells per side of the grid beyond a cut.
inline constexpr int kCutGrid = 60;
// A point this far outside the footing (m) still belongs to it.
inline constexpr double kPressureEdgeTolerance = 1e-9;

// Two results of the run sums this close (relative) might stand in the other order under the
// cell-by-cell sums. Where the calculation keeps the strictly larger of two such values (the
// governing combination, the worst point), it orders them by the cell-by-cell sums instead.
inline bool NearTie(double a, double b) {
    return std::fabs(a - b) <= 1e-10 * std::max(std::fabs(a), std::fabs(b));
}

// A bound on a case's utilisation this close (relative) below the largest so far does not rule the
// case out: the rounding of the sums stays far below it, and a near tie needs the case itself.
inline constexpr double kBoundMargin = 1e-9;

// True when v lies so near the middle between two values printed with `decimals` decimals that
// the last bits of a sum could decide which way it is rounded (the run sums and the cell-by-cell
// sums differ by far less than 1e-12 of the value). Such a value arises from exact arithmetic on
// round input (a linear load of round forces on a footing of round size); the calculation then
// takes it from the cell-by-cell sums, so that the report prints what they print.
inline bool NearPrintBoundary(double v, int decimals) {
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double t =
        std::fabs(v) * (decimals >= 0 && decimals <= 6 ? kScale[decimals] : std::pow(10.0, decimals));
    return std::fabs(t - std::floor(t) - 0.5) <= 2e-12 * t;
}

// The plane a0 + ax x + ay y, evaluated in this one order everywhere: the run ends must be decided
// by exactly the operations a cell-by-cell visit makes.
inline double PlaneAt(double a0, double ax, double ay, double x, double y) {
    return a0 + ax * x + ay * y;
}

// Midpoint coordinates of one grid axis, computed as the cell-by-cell sums compute them:
// (k + 0.5) step - offset, or offset + (k + 0.5) step when the axis starts at the offset.
struct TGridAxis {
    int N = 0;
    double Step = 0;
    double Offset = 0;
    bool FromOffset = false;

    double At(int k) const { return FromOffset ? Offset + (k + 0.5) * Step : (k + 0.5) * Step - Offset; }
    // Mean coordinate of the cells lo ... hi (an arithmetic progression).
    double MeanOf(int lo, int hi) const {
        const double mid = (lo + hi + 1) * 0.5;
        return FromOffset ? Offset + mid * Step : mid * Step - Offset;
    }
};

// First index k of 0 ... n at which a predicate that is false and then true along the row holds
// (n when it never does). Exact for any guess; the walk is short when the guess is near.
template <class Pred>
int FirstTrue(int n, int guess, Pred holds) {
    int k = std::clamp(guess, 0, n);
    while (k > 0 && holds(k - 1))
        --k;
    while (k < n && !holds(k))
        ++k;
    return k;
}

// Index nearest to where the linear function base + slope * axis.At(k) changes sign, for the
// guess of FirstTrue; any finite value will do.
int CrossingGuess(const TGridAxis& axis, double base, double slope);

// Cells lo ... hi (hi < lo: none) of one row.
struct TCellRun {
    int Lo = 0;
    int Hi = -1;
    int Count() const { return Hi >= Lo ? Hi - Lo + 1 : 0; }
};

// Cells of the row where the clipped plane is positive. The row has the fixed coordinate `fixed`
// across `axis`; the varying coordinate is y when vary_y, otherwise x. Exactly the cells where
// PlaneAt(...) > 0.
TCellRun PositiveRun(double a0, double ax, double ay, const TGridAxis& axis, double fixed, bool vary_y);

// The positive run of every row at once: row i has the fixed coordinate fixed[i] (x when vary_y,
// otherwise y), its cells the coordinates of `cols`; exactly the cells PositiveRun finds. The
// plane's value at a cell is the floating sum of a row term and a cell term, whose sign is that
// of the exact sum: a cell is loaded when its term exceeds the negated row term. The terms are
// monotone along the row and the row terms across the rows, so each row's boundary is found by a
// short walk from the one before.
inline constexpr int kMaxRowCells = 128;
void PositiveRuns(double a0, double ax, double ay, const double* fixed, int rows, const TGridAxis& cols,
                  bool vary_y, TCellRun* runs);

// Sum of the plane a0 + ax x + ay y over the cells of a run (closed form: count times the value at
// the run's mean coordinate).
double PlaneRunSum(double a0, double ax, double ay, const TGridAxis& axis, double fixed, bool vary_y,
                   const TCellRun& run);

// Cells k of an axis where holds(coordinate) is true, for a predicate that holds on one contiguous stretch of
// the axis (found by visiting each coordinate once: the axes have at most a few hundred cells).
template <class Pred>
TCellRun IntervalRun(const TGridAxis& axis, Pred holds) {
    TCellRun r;
    r.Lo = 0;
    r.Hi = -1;
    bool found = false;
    for (int k = 0; k < axis.N; ++k) {
        if (holds(axis.At(k))) {
            if (!found) r.Lo = k;
            found = true;
            r.Hi = k;
        } else if (found) {
            break;
        }
    }
    return r;
}

// Outcome of the no-tension iteration.
enum class TNoTensionOutcome : std::uint8_t {
    Converged,
    NotConverged,
    // A loaded cell lay so near the zero line, or a residual so near its tolerance, that the last
    // bits of the sums could change the path: the caller must iterate with the literal sums.
    Undecided,
};

// Sums over the cells of the 80 x 80 grid where the plane a0 + ax x + ay y is positive, for one
// Newton step of the no-tension iteration.
struct TPlaneSums {
    double N = 0;  // number of cells
    double X = 0, Y = 0, XX = 0, XY = 0, YY = 0;
    double P = 0, XP = 0, YP = 0;  // of the plane's value p
};
TPlaneSums PlaneSumsLiteral(double B, double L, double a0, double ax, double ay);
// The same by runs; false when a loaded or unloaded cell lies so near the zero line that the
// slightly different plane of the cell-by-cell iteration might count it otherwise. Without
// check_margin (the plane is exactly the one the cell-by-cell iteration has, as at its start) the
// cells are the same whatever their distance from the zero line.
bool PlaneSumsRuns(double B, double L, double a0, double ax, double ay, TPlaneSums& out,
                   bool check_margin = true);

// Number of cell centres of the 80 x 80 grid where the plane of p is positive; false when the
// plane is not finite (the caller then counts cell by cell).
bool ContactCellsRuns(const TPressure& p, int& count);
// CutResultant by run sums; false when the grid cannot be summed by runs (the caller then visits
// every cell). With replay the loaded cells of each run are added one by one in the order of the
// cell-by-cell sums: the cells it skips add nothing there, so the result is theirs to the last bit.
bool CutResultantRuns(const TPressure& p, TAxis axis, int side, double a, TCutForce& out,
                      bool replay = false);

}  // namespace vornak

// One contact-pressure distribution under the footing base.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "calc/contact_pressure.h"
#include "calc/policy.h"
#include "model/axis.h"

namespace vornak {

// Linear while the resultant stays in the kern; otherwise the no-tension plane found by Newton
// iteration on an 80 x 80 grid; uniform on the effective area when that fails. Not Valid when
// N <= 0, a dimension <= 0 or the resultant lies outside the footing.
TPressure SolvePressure(double B, double L, double N, double Mx, double My, TCalcPolicy policy = {});
// The same, iterating with sums over every cell of the grid (the reference of the run sums).
TPressure SolvePressureLiteral(double B, double L, double N, double Mx, double My);

// The pressures of a list as the cell-by-cell iteration solves them (a linear or invalid record
// is the same either way), each solved on first use: near ties of the run sums are ordered on
// them, as the cell-by-cell calculation orders them.
class TLiteralPressures {
  public:
    explicit TLiteralPressures(const std::vector<TPressure>& press) : press_(press), solved_(press.size()) {}
    const TPressure& operator[](std::size_t k);

  private:
    const std::vector<TPressure>& press_;
    std::vector<std::optional<TPressure>> solved_;
};

double PressureAt(const TPressure& p, double x, double y);  // kPa, 0 outside the footing
double MaxPressure(const TPressure& p);                     // kPa
// MaxPressure(a) > MaxPressure(b), ordered on the planes of the cell-by-cell iteration when the
// two maxima are too close for the run sums to tell (the governing combination on ties).
bool MaxPressureGreater(const TPressure& a, const TPressure& b, TCalcPolicy policy = {});
// Share of the base in contact, 0..1.
double ContactRatio(const TPressure& p, TCalcPolicy policy = {});
// The same, counting cell by cell.
double ContactRatioLiteral(const TPressure& p);

// Reaction beyond the cut at distance a from the centre on one side (+1 or -1) of `axis`.
TCutForce CutResultant(const TPressure& p, TAxis axis, int side, double a, TCalcPolicy policy = {});
// The same, summed cell by cell over the 60 x 60 grid (the reference of the run sums).
TCutForce CutResultantLiteral(const TPressure& p, TAxis axis, int side, double a);
// The larger R and the larger M of the two sides, each taken separately.
TCutForce CutActions(const TPressure& p, TAxis axis, double a, TCalcPolicy policy = {});
// The larger M of the two sides alone, for a moment that is only printed: the fast kernels sum
// again in the cell-by-cell order only when it lies near a print boundary (one decimal), not when
// R does, as CutActions must for values that are also kept.
double CutMoment(const TPressure& p, TAxis axis, double a, TCalcPolicy policy = {});

}  // namespace vornak

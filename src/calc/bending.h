// Bending design of the footing as a cantilever from the column face, and the choice of U bars.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "calc/pressure.h"
#include "calc/result.h"
#include "model/footing.h"
#include "model/input.h"

namespace vornak {

// Candidate bar diameters in mm, smallest first; the last is also the fall-back diameter.
inline constexpr std::array<int, 8> BarDiameters = {10, 12, 14, 16, 18, 20, 22, 25};
inline constexpr int kFallbackDiameter = 25;
// Standard diameters beyond the candidates that an engineer may still name as the smallest bar: no
// candidate then qualifies and the selection falls back to 25 mm bars, reported as failing.
inline constexpr std::array<int, 3> LargerBarDiameters = {28, 32, 40};
// The smallest axis distance between bars of one layer, mm: the clear distance of HRN EN 1992-1-1,
// 8.2 (2), at least 20 mm, the bar diameter and the aggregate size plus 5 mm, with a 25 mm bar and
// 32 mm aggregate gives 37 + 25 = 62 mm; 50 mm holds for the smaller bars and aggregates.
inline constexpr double kMinBarSpacing = 50;
// Bars of one direction the drawings, the schedule and the IFC model are made for.
inline constexpr int kMaxBarsPerDirection = 1000;

// Piecewise-linear lookup over ascending points xs: ys[0] at or below xs[0], 0 beyond the last point.
double TableLookup(std::span<const double> xs, std::span<const double> ys, double x);

// Crack control without direct calculation, HRN EN 1992-1-1 Tables 7.3N and 7.2N, the row chosen
// by the limit crack width wk (mm); steel stress in MPa, result in mm, 0 above the last column.
double SpacingMax(double wk, double sigma_s);
double DiameterMax(double wk, double sigma_s);

// Ascending cut positions along `axis` ('x' or 'y'), m from the centre; the first is the column
// face. Empty when the cantilever is 10 mm or shorter.
std::vector<double> CutPositions(const TVornakInput& in, TAxis axis);

// The direction with the longer cantilever lies in the lower layer; x on equal cantilevers.
bool XLowerLayer(const TVornakInput& in);

// Distances from the footing base to the centres of the x and y bars, mm.
struct TBarCentres {
    double Ax = 0;
    double Ay = 0;
};
TBarCentres BarCentres(const TVornakInput& in, bool x_lower, int phi_x, int phi_y);

// Required reinforcement at one cut by the rectangular stress block (HRN EN 1992-1-1, 3.1.7).
struct TCutDesign {
    double H = 0;      // m, height of the section
    double W = 0;      // m, width at its top (compression zone)
    double D = 0;      // mm, effective depth
    double M = 0;      // kNm, moment of the reaction beyond the cut
    double Mu = 0;     // relative moment
    double Omega = 0;  // mechanical reinforcement ratio
    double As = 0;     // mm2
};
TCutDesign DesignCut(const TVornakInput& in, const TPressure& p, TAxis axis, double s, double a,
                     TCalcPolicy policy = {});

// The same for a section of height sec.Z and top width sec.W under the moment m (kNm), bars at a
// (mm) above the base.
TCutDesign DesignSection(const TSection& sec, double m, double a, double fcd, double fyd);

// Widest admissible spacing per diameter, smallest provided area across diameters. Fills Dia,
// Spacing, NumBars, AsProv; false (25 mm at SMin) when no arrangement is admissible.
// phi_other: diameter of the other direction (mm); mk: service moment (kNm); d: effective depth
// (mm); w: width across which the bars are spread (mm); as_target: required area (mm2).
bool SelectBars(const TVornakInput& in, int phi_other, TBarSet& bars, double mk, double d, double w,
                double as_target);

// U shape: straight part along `dim` (m), legs up to the edge height he (m) less the bars below
// (phi_below, mm), at least 10 diameters. Fills ShapeB, ShapeA, Length.
void ShapeBars(const TVornakInput& in, TBarSet& bars, int phi_below, double he, double dim);

// The design of one direction after the last pass.
struct TBendDirection {
    bool HasCuts = false;  // false: a cantilever of 10 mm or less, nothing to bend
    double AsReq = 0;      // mm2
    double AsMin = 0;      // mm2
    double MFace = 0;      // kNm, largest design moment at the column face
    double DFace = 0;      // mm, effective depth at the column face
    double Mk = 0;         // kNm, service moment at the face, MFace / GamaF
    int Lc = 1;            // governing combination, 1-based
    bool Ok = false;       // SelectBars found an admissible arrangement
};

struct TBendingDesign {
    bool XLower = false;
    TBendDirection X, Y;
    TBarSet BarX, BarY;  // Dir, Mark, Dia, Spacing, NumBars, As*, Lower, DFace, shapes; BarsOk = Ok
    std::vector<std::array<int, 2>> PassDiameters;  // phi_x, phi_y chosen by each pass
};

inline constexpr int kDesignPasses = 3;

// The bending check's ratio of one direction: the area it needs (at least the minimum) over the
// area its bars provide.
double BendingRatio(const TBarSet& bars);

// The bending check's ratio of the design: the larger of its two directions'.
double BendingRatio(const TBendingDesign& design);

// The three design passes over the net design pressures of every combination (index k - 1),
// then layer marks and bar shapes.
TBendingDesign DesignBending(const TVornakInput& in, const std::vector<TPressure>& press,
                             TCalcPolicy policy = {});

}  // namespace vornak

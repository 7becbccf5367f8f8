// Punching shear of the column through the footing without shear reinforcement
// (HRN EN 1992-1-1, 6.4.4): control perimeters, the moment factor beta and the resistances.
#pragma once

#include <vector>

#include "calc/bending.h"
#include "calc/pressure.h"
#include "model/input.h"

namespace vornak {

// HRN EN 1992-1-1, Table 6.1: k for the ratio c1/c2 of the column sides (c1 parallel to the
// eccentricity considered), interpolated, 0.45 up to 0.5 and 0.8 from 3 on.
double PunchK(double c2, double c1);

// W_1 of 6.4.3 (6.41) for a rectangular column at perimeter distance a (all in m, result m2).
double PunchW(double a, double c2, double c1);

// Soil reaction inside the perimeter at distance a around the column (half sizes cy along y,
// cx along x): rectangle grown by a with quarter-circle corners, 120 x 120 midpoint grid, kN.
double PunchReaction(const TPressure& p, double a, double cy, double cx, TCalcPolicy policy = {});
// The same, summed cell by cell over the whole grid (the reference of the run sums).
double PunchReactionLiteral(const TPressure& p, double a, double cy, double cx);

// A perimeter at distance a from the column face is examined only while it stays strictly
// inside the footing in both directions.
bool PerimeterInside(const TVornakInput& in, double a);

// Distances step*d, 2*step*d, ... up to 2d (m) whose perimeters stay inside the footing.
std::vector<double> PerimeterDistances(const TVornakInput& in, double d, double step);

// Bending values the punching check takes over.
struct TPunchBase {
    double DFaceX = 0, DFaceY = 0;    // mm, effective depths at the column face
    double AsProvX = 0, AsProvY = 0;  // cm2, provided areas
};

// The depths and areas of a bending design.
TPunchBase PunchBaseOf(const TBendingDesign& design);
// Mean effective depth at the column face, m.
double PunchDepth(const TPunchBase& base);

// Longitudinal ratio sqrt(rho_lx rho_ly), at most 0.02 (6.4.4 (1)).
double PunchRhoL(const TVornakInput& in, const TPunchBase& base);

// One control perimeter of one combination.
struct TPerimeter {
    double A = 0;         // m, distance from the column face
    double D = 0;         // mm, mean effective depth along the perimeter
    double U = 0;         // m, length
    double DeltaV = 0;    // kN, soil reaction inside
    double VRed = 0;      // kN, reduced punching force
    bool Loaded = false;  // VRed > 0; the values below are set only then
    double Beta = 0;
    double VEd = 0;  // MPa
    double VRd = 0;  // MPa, v_Rd,c raised by 2d/a for a foundation slab (6.4.4 (2))
    double Eta = 0;
};

TPerimeter EvaluatePerimeter(const TVornakInput& in, const TPunchBase& base, const TPressure& p, double n,
                             double mx, double my, double a, TCalcPolicy policy = {});
// A printed value of the perimeter so near the middle between two printed values that the last bits
// of the sums could decide its digit (the reaction and the reduced force with one decimal, the
// others with three): the calculation then takes it from the cell-by-cell iteration's plane.
bool PerimeterNearPrintBoundary(const TPerimeter& per);

struct TPunchSearch {
    double EtaMax = 0;
    int Lc = 1;        // governing combination, 1-based
    double ACrit = 0;  // m, 0 when no loaded perimeter was found
};

// Perimeters at steps of 0.05 d up to 2 d for every combination; the first strictly largest
// utilisation governs. d is the mean face depth in m; press[k - 1] belongs to combination k.
TPunchSearch SearchPunching(const TVornakInput& in, const TPunchBase& base,
                            const std::vector<TPressure>& press, double d, TCalcPolicy policy = {});

// Column face, 6.4.5 (3): the full column force of every combination, no reduction by the soil
// reaction; d is the mean face depth in m.
struct TColumnFace {
    double Nu = 0;      // strength reduction factor
    double VRdMax = 0;  // MPa
    double U0 = 0;      // m, column perimeter
    double Eta = 0;
    int Lc = 1;  // governing combination
};
TColumnFace PunchAtColumnFace(const TVornakInput& in, double d);

}  // namespace vornak

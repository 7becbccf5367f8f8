// One-way shear at d from the column face (HRN EN 1992-1-1, 6.2.2) and anchorage of the bottom
// bars of a pad footing (9.8.2.2).
#pragma once

#include <vector>

#include "calc/pressure.h"
#include "calc/result.h"
#include "model/footing.h"
#include "model/input.h"

namespace vornak {

// Shear resistance without shear reinforcement, 6.2.2 (6.2a) and (6.2b); the same rule as in
// punching. d in mm, rho the longitudinal ratio, bw in m.
struct TShearResistance {
    double K = 0;      // size factor, at most 2
    double VMin = 0;   // MPa
    double VRdc = 0;   // MPa
    double Force = 0;  // kN, V_Rd,c over the width bw and depth d
};
TShearResistance ShearResistance(double fck, double gama_c, double d, double rho, double bw);

// Cut at d_face from the column face along `axis` ('x' or 'y'), m from the centre, and whether it
// still lies inside the footing.
double ShearCutPosition(const TVornakInput& in, TAxis axis, double d_face);
bool ShearCutInside(const TVornakInput& in, TAxis axis, double s);

// One combination at the shear cut.
struct TShearCut {
    double S = 0;    // m from the centre
    double D = 0;    // mm, effective depth at the cut
    double Rho = 0;  // longitudinal ratio, at most 0.02
    double VEd = 0;  // kN, net reaction beyond the cut, the larger side
    TShearResistance Rd;
    double Eta = 0;  // VEd / V_Rd,c
};
// d_face in mm, as_prov in cm2: those of the direction's bars.
TShearCut EvaluateShearCut(const TVornakInput& in, const TPressure& p, TAxis axis, double s, double d_face,
                           double as_prov, TCalcPolicy policy = {});

struct TShearDirection {
    bool Inside = false;  // false: the cut lies at or beyond the footing edge, nothing examined
    int Lc = 1;           // governing combination, 1-based; the first on ties and when all are 0
    double Eta = 0;
    TShearCut Cut;  // of combination Lc; meaningful only when Inside
};
// press[k - 1] belongs to combination k.
TShearDirection SearchShear(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                            double d_face, double as_prov, TCalcPolicy policy = {});

// Design bond strength for good bond conditions, 8.4.2 (8.2) with eta_1 = eta_2 = 1.0, MPa.
double BondStrength(const TVornakInput& in);

// One point of the anchorage check at distance x from the footing edge.
struct TAnchorPoint {
    double X = 0;         // m from the edge
    double R = 0;         // kN, soil reaction on the length x (the larger side)
    double Ze = 0;        // m, lever of R about the point where N_Ed acts
    double Fs = 0;        // kN, bar force
    double SigmaSd = 0;   // MPa, at most f_yd
    double LbRqd = 0;     // mm
    double Lbd = 0;       // mm
    double LAv = 0;       // mm, available straight length plus the leg
    double Eta = 0;       // Lbd / LAv
    bool Loaded = false;  // R > 0; the values after R are set only then
    bool Usable = false;  // Loaded and LAv > 1 mm; Eta is set only then
};
TAnchorPoint EvaluateAnchorPoint(const TVornakInput& in, const TPressure& p, TAxis axis, const TBarSet& bars,
                                 double d_face, double x, TCalcPolicy policy = {});

// Eight points from the edge to 0.15 c inside the column face, for every combination; the
// first strictly largest ratio is kept.
struct TAnchorage {
    double Xe = 0;  // m, from the edge to the point where N_Ed acts
    double Eta = 0;
    bool Found = false;  // some point was usable; Worst holds the governing one
    TAnchorPoint Worst;
};
TAnchorage SearchAnchorage(const TVornakInput& in, const std::vector<TPressure>& press, TAxis axis,
                           const TBarSet& bars, double d_face, TCalcPolicy policy = {});

}  // namespace vornak

// Design bearing resistance of the soil under the effective area (HRN EN 1997-1, 6.5.2 and Annex D).
#pragma once

#include "model/input.h"

namespace vornak {

// Intermediate values of one bearing resistance evaluation, kept for the report of the governing case.
struct TBearing {
    double PhiD = 0;  // rad, design angle of shearing resistance
    double Cd = 0;    // kPa, design cohesion: c'_d (drained) or c_u,d (undrained)
    double Q = 0;     // kPa, overburden at base level
    double Nq = 0, Nc = 0, NGam = 0;
    double Sq = 0, Sc = 0, SGam = 0;
    double RPerA = 0;    // kPa, R/A' before the partial factor
    double SigmaRd = 0;  // kPa
    double BPrime = 0;   // m, the smaller effective dimension
    double LPrime = 0;   // m, the larger effective dimension
};

// sigma_Rd in kPa for the effective dimensions a and b (m, either order) by the method `Metoda`:
// 1 Annex D drained, 2 Annex D undrained, anything else the given SigmaRd. Fills `rec`.
double BearingResistance(const TVornakInput& in, double a, double b, TBearing& rec);

}  // namespace vornak

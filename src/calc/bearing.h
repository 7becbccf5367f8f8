// Design bearing resistance of the soil under the effective area (HRN EN 1997-1, 6.5.2 and Annex D).
#pragma once

#include <vector>

#include "calc/result.h"
#include "calc/self_weight.h"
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

// One combination with one factor on the self-weight, on the effective area B' x L'.
struct TBearingCase {
    int Lc = 1;
    double Gam = 1;
    double Vd = 0, Ex = 0, Ey = 0;  // kN, m
    bool HasArea = false;           // B' > 0 and L' > 0
    double BPrime = 0, LPrime = 0;  // m, B - 2|e_x| and L - 2|e_y| (in that order, not sorted)
    double SigEd = 0, SigRd = 0;    // kPa
    bool HasRatio = false;          // an area and a positive, finite resistance
    double Eta = kNoRatio;
    TBearing Rec;
};
// Combination lc (1-based number k) with the factor gam on the self-weight w.
TBearingCase BearingCase(const TVornakInput& in, const TLoadCase& lc, int k, double gam,
                         const TSelfWeight& w);

struct TBearingCheck {
    std::vector<TBearingCase> Cases;  // per combination, the unfavourable factor first
    // The governing case; SigEd and Rec are those of the last governing case that had a ratio.
    TBearingCase Governing;
    double EtaMax = 0;
};
// Every combination with gamma_G and with 1.0; ties keep the earlier case (the lower combination,
// then the unfavourable factor).
TBearingCheck EvaluateBearing(const TVornakInput& in, const TSelfWeight& w);

// HRN EN 1997-1, 6.5.4: the resultant within B/3 and L/3 of the centroid, self-weight unfactored.
// The larger of |e_x|/(B/3) and |e_y|/(L/3) of one combination.
double EccentricityRatio(const TVornakInput& in, const TLoadCase& lc, const TSelfWeight& w);

struct TEccentricity {
    double RMax = 0;        // largest ratio of any combination
    int Lc = 1;             // governing combination
    double Ex = 0, Ey = 0;  // m, its eccentricities
};
TEccentricity EvaluateEccentricity(const TVornakInput& in, const TSelfWeight& w);

}  // namespace vornak

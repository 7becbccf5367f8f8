// The record of one contact-pressure distribution under the footing base and of the reaction
// beyond a cut: the data the pressure solver and the grid sums share.
#pragma once

#include <cstdint>

namespace vornak {

enum TPressMode : std::uint8_t {
    pmLinear = 0,     // full contact, a plane
    pmNoTension = 1,  // partial contact, the plane cut off at zero
    pmUniform = 2,    // PUni on the effective rectangle Bef x Lef centred on the resultant
};

struct TPressure {
    TPressMode Mode = pmLinear;
    double B = 0, L = 0;           // m
    double N = 0, Mx = 0, My = 0;  // kN, kNm
    double P0 = 0;                 // kPa at the centre
    double GradX = 0, GradY = 0;   // kPa/m
    double Ex = 0, Ey = 0;         // m
    double Bef = 0, Lef = 0;       // m
    double PUni = 0;               // kPa
    bool Valid = false;
};

struct TCutForce {
    double R = 0;  // kN, resultant beyond the cut
    double M = 0;  // kNm, its moment about the cut line
};

}  // namespace vornak

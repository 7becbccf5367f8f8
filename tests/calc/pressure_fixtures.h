// Pressure records with a known closed form, for the tests of the sections that integrate them.
#pragma once

#include "calc/pressure.h"

namespace vornak::testing {

// A uniform pressure q (kPa) over the whole base b x l.
inline TPressure Uniform(double b, double l, double q) {
    TPressure p;
    p.Mode = pmLinear;
    p.B = b;
    p.L = l;
    p.N = q * b * l;
    p.P0 = q;
    p.Valid = true;
    return p;
}

}  // namespace vornak::testing

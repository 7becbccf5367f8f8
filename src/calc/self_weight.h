// Self-weight of the footing and of the backfill above it.
#pragma once

#include "model/input.h"

namespace vornak {

struct TSelfWeight {
    double Vt = 0, Gt = 0;  // m3, kN: the footing
    double Vz = 0, Gz = 0;  // m3, kN: the backfill
};

// The backfill is the soil inside the footprint B x L from the base up to ground level, less the
// concrete; the column is not deducted.
TSelfWeight SelfWeight(const TVornakInput& in);

}  // namespace vornak

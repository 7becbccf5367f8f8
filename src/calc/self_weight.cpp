// Self-weight of the footing and of the backfill above it.
#include "calc/self_weight.h"

#include <algorithm>

#include "model/footing.h"

namespace vornak {

TSelfWeight SelfWeight(const TVornakInput& in) {
    const double area = in.B * in.L;
    TSelfWeight w;
    w.Vt = FootingVolume(in);
    w.Gt = w.Vt * in.GamaBet;
    const double hb = std::min(in.H, in.Df);
    w.Vz = std::max(area * hb - VolumeBelow(in, hb), 0.0);
    if (in.Df > in.H) w.Vz += (in.Df - in.H) * area;
    w.Gz = w.Vz * in.GamaZasip;
    return w;
}

}  // namespace vornak

/*
 * Writes a candidate's plan and height into an input, rescaling the stepped H1 or pyramidal H0
 * from the base input.
 */
#include "design/dimensions.h"

#include <cmath>

namespace vornak {

namespace {

// H1 or H0 of `base` scaled with the height, whole centimetres.
double ScaledStep(double step, double base_h, double h) {
    if (!(base_h > 0)) return step;
    // Example: a step of 0.30 from a base height of 0.60, at h = 0.90, gives 0.30 / 0.60 × 0.90 ×
    // 100 = 45, so 0.45 m.
    return std::nearbyint(step / base_h * h * 100) / 100;
}

}  // namespace

void SetDimensions(TVornakInput& target, const TVornakInput& base, double b, double l, double h) {
    target.B = b;
    target.L = l;
    target.H = h;
    // H1 and H0 are read from `base`, not `target`, so reusing a scratch target never stacks
    // earlier scalings.
    if (base.Tip == shStepped) target.H1 = ScaledStep(base.H1, base.H, h);
    if (base.Tip == shPyramidal) target.H0 = ScaledStep(base.H0, base.H, h);
}

TVornakInput WithDimensions(const TVornakInput& base, double b, double l, double h) {
    TVornakInput in = base;
    SetDimensions(in, base, b, l, h);
    return in;
}

}  // namespace vornak

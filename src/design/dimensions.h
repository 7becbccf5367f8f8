// A candidate's plan and height written into a project's input.
#pragma once

#include "model/input.h"

namespace vornak {

// `target` with the footing's plan and height replaced. The upper step (stepped) or the top plane
// (pyramidal) keeps its plan; H1 or H0 keeps its share of the height of `base`, rounded to whole
// centimetres.
void SetDimensions(TVornakInput& target, const TVornakInput& base, double b, double l, double h);

// The input with the footing's plan and height replaced, as SetDimensions does.
TVornakInput WithDimensions(const TVornakInput& base, double b, double l, double h);

}  // namespace vornak

// Whether anything within the search bounds can pass, decided before the search from checks whose
// ratio has a bound that needs no calculation.
#pragma once

#include <string>
#include <vector>

#include "model/input.h"

namespace vornak {

// The concrete classes in ascending strength: indices into ConcreteClasses.
std::vector<int> ConcreteClassesByStrength();

// The punching ratio at the column face (HRN EN 1992-1-1, 6.4.5 (3)) for a mean face depth of
// `d` m: the full column force over u_0 d against v_Rd,max. It depends on the column, the loads and
// the concrete only, not on the footing's plan.
double ColumnFaceRatio(const TVornakInput& in, double d);

// No design of total height `h` m can pass the column face check: even the deepest face the bars
// can have (everything above the cover) is too shallow. Exact: the calculation's ratio is never
// below the one tested here.
bool FaceCannotPass(const TVornakInput& in, double h);

// When no height up to `h_max` can pass the column face check: the message naming the check, its
// least ratio and what would unblock it (the weakest concrete class, or the least height, that
// would let the check pass), symbol markup. Empty when some height can pass.
std::string FaceBlockingText(const TVornakInput& in, double h_max, double step);

// Whether the soil lets any footing within the bounds pass, from the checks whose best value over
// the whole grid lies at one corner of it: the resultant of the column forces lies inside a plan
// only if it lies inside every larger plan, and the eccentricity and uplift ratios fall as B, L
// and the self-weight grow (with a backfill no heavier than the concrete, the self-weight grows
// with B, L and H). `b_max` x `l_max` is the largest plan of the search, `h_max` its greatest
// height, `step` its step (m); `square` keeps B = L in what would unblock it. The message names
// the check, its best value and the larger bounds that would let it pass (symbol markup); empty
// when these checks leave some footing possible.
std::string SoilBlockingText(const TVornakInput& in, double b_max, double l_max, double h_max, double step,
                             bool square);

}  // namespace vornak

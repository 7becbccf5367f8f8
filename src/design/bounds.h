// Lower bounds of the reinforcement, and so of the cost, of a footing before it is calculated.
#pragma once

#include <vector>

#include "calc/pressure.h"
#include "model/input.h"

namespace vornak {

// What the plan B x L of a design fixes for every height: the net design pressures (column forces
// only) and so the moments at the column faces do not depend on H.
struct TPlanBound {
    bool Placeable = true;  // false: some resultant lies outside the footing, every height aborts
    bool CutsX = false;     // the x cantilever has cuts (is longer than 10 mm)
    bool CutsY = false;
    double MomentX = 0;                // kNm, the largest design moment at the column face, bars along x
    double MomentY = 0;                // kNm, the same for the bars along y
    bool HasMoments = false;           // MomentX and MomentY were computed
    std::vector<TPressure> Pressures;  // the net design pressure of every combination, when computed
};

// The plan's flags; with `moments` also the pressures and the face moments (the dear part).
TPlanBound PlanBound(const TVornakInput& in, bool moments);

// The least reinforcement mass (kg) that the calculation can report for `in` when its bending
// check passes: in each direction the provided area is at least the minimum area and at least the
// area the column-face moment needs, whatever bars the design chooses; the bars run between the
// covers with legs up to the edge height.
double LeastSteelMass(const TVornakInput& in, const TPlanBound& plan);

}  // namespace vornak

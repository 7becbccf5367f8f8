// A quick look at a design before its calculation: the checks that need only the self-weight and
// no integration of contact pressures.
#pragma once

#include <vector>

#include "calc/policy.h"
#include "calc/pressure.h"
#include "model/input.h"

namespace vornak {

// The ratios of the soil checks, computed by the calculation's own functions but without writing
// a report. The search uses them to pass over the many footings that the soil cannot carry before it
// calculates anything else.
struct TSoilScreen {
    double Bearing = 0;       // TCheckId::Bearing
    double Eccentricity = 0;  // TCheckId::Eccentricity
    double Uplift = 0;        // TCheckId::Uplift
    double Settlement = 0;    // TCheckId::Settlement
};

// Only for input that the validation accepts.
TSoilScreen ScreenSoil(const TVornakInput& in);

// What one searching thread remembers between the footings it screens: the bearing case
// (combination and self-weight factor) that failed last, which it tries first next time. The
// answer does not depend on it, only the time.
struct TSoilScreenMemo {
    int Lc = 0;   // 1-based; 0: none yet
    int Gam = 0;  // 0: gamma_G, 1: 1.0
};

// True when the calculation of `in` surely fails a soil check (with a margin for rounding).
bool FailsSoilScreen(const TVornakInput& in, TSoilScreenMemo* memo = nullptr);

// The ratio of the punching check at the control perimeter (TCheckId::Punching) from the bending design and
// the punching search alone, as the calculation makes them; `press` are the net design pressures of the
// combinations.
double PunchingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press,
                           TCalcPolicy policy = {});

// The ratio of the bending check (TCheckId::Bending) from the bending design alone, as the
// calculation makes it.
double BendingScreenRatio(const TVornakInput& in, const std::vector<TPressure>& press,
                          TCalcPolicy policy = {});

// True when the calculation of `in` surely fails the bending check (no bars at the least spacing
// hold the area it needs) or the punching check at the control perimeters. Most footings that are
// too thin stop there, and this costs about half a calculation; a footing that fails bending
// stops before the punching search.
bool FailsBendingOrPunchingScreen(const TVornakInput& in, const std::vector<TPressure>& press,
                                  TCalcPolicy policy = {});

}  // namespace vornak

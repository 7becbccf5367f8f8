// The contact pressure drawing ("NAPREZANJA"): the net design pressure of the governing
// combination in plan with isolines or the loaded effective area, corner values and two diagrams.
#pragma once

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"

namespace vornak {

// Draws result.PressUls, titled with the combination result.LcPressUls it belongs to. An invalid or
// all-zero pressure shows the plan only.
void BuildPressureDrawing(const TVornakInput& in, const TCalcResult& result, TDrawing& drawing);

// Where the straight line a0 + ax*x + ay*y = 0 crosses the rectangle |x| <= hx, |y| <= hy: true with
// the first two distinct crossing points; false for a line that misses the rectangle or only touches
// a corner.
bool ClipLineToRect(double a0, double ax, double ay, double hx, double hy, TPt& p1, TPt& p2);

}  // namespace vornak

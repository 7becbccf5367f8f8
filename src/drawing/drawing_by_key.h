// The drawing named by a figure key: "GEOMETRIJA", "NAPREZANJA" or "NACRT".
#pragma once

#include <string_view>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"

namespace vornak {

// "GEOMETRIJA" the geometry drawing of the input, "NAPREZANJA" the contact pressure drawing, any
// other key the reinforcement sheet; the drawing is cleared and refilled.
void BuildDrawingByKey(std::string_view key, const TVornakInput& in, const TCalcResult& result,
                       TDrawing& drawing);

}  // namespace vornak

// The drawing named by a typed key, or by the text of a report figure or a command line.
#pragma once

#include <string_view>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"
#include "text/drawing_key.h"

namespace vornak {

// Geometry: the geometry drawing of the input; Pressure: the contact pressure drawing; Sheet: the
// reinforcement sheet. The drawing is cleared and refilled.
void BuildDrawingByKey(TDrawingKey key, const TVornakInput& in, const TCalcResult& result, TDrawing& drawing);

// The same for a key's text ("GEOMETRIJA", "NAPREZANJA", "NACRT"); throws std::invalid_argument
// naming any other text.
void BuildDrawingByKey(std::string_view key, const TVornakInput& in, const TCalcResult& result,
                       TDrawing& drawing);

}  // namespace vornak

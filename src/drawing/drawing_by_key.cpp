// Dispatch from a figure key to its drawing builder.
#include "drawing/drawing_by_key.h"

#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/reinforcement_sheet.h"

namespace vornak {

void BuildDrawingByKey(std::string_view key, const TVornakInput& in, const TCalcResult& result,
                       TDrawing& drawing) {
    if (key == "GEOMETRIJA")
        BuildGeometryDrawing(in, drawing);
    else if (key == "NAPREZANJA")
        BuildPressureDrawing(in, result, drawing);
    else
        BuildReinforcementSheet(in, result, drawing);
}

}  // namespace vornak

// Dispatch from a drawing key to its builder.
#include "drawing/drawing_by_key.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/reinforcement_sheet.h"

namespace vornak {

// Each case returns after its builder, so only a key value outside the three named enumerators
// reaches the throw. The geometry builder gets no result because it draws from the input alone.
void BuildDrawingByKey(TDrawingKey key, const TVornakInput& in, const TCalcResult& result,
                       TDrawing& drawing) {
    switch (key) {
        case TDrawingKey::Geometry:
            BuildGeometryDrawing(in, drawing);
            return;
        case TDrawingKey::Pressure:
            BuildPressureDrawing(in, result, drawing);
            return;
        case TDrawingKey::Sheet:
            BuildReinforcementSheet(in, result, drawing);
            return;
    }
    throw std::invalid_argument("Nepoznat crtež.");
}

void BuildDrawingByKey(std::string_view key, const TVornakInput& in, const TCalcResult& result,
                       TDrawing& drawing) {
    // An empty optional means the text matched no key. It is reported with that text in the
    // message before any builder runs, so the drawing is left as it was.
    const std::optional<TDrawingKey> typed = FindDrawingKey(key);
    if (!typed) throw std::invalid_argument("Nepoznat crtež: " + std::string(key));
    BuildDrawingByKey(*typed, in, result, drawing);
}

}  // namespace vornak

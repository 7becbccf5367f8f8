// The entity list as text, one line per entity, for diffing drawings.
#pragma once

#include <string>

#include "drawing/drawing.h"

namespace vornak {

// "DRAWING scale=20.0000 count=N extents=(minX,minY,maxX,maxY)", then per entity
// KIND, LAYER, pts=(x,y);..., closed=, filled=, r=, text="...", h=, ang=, ha=, va= separated by tabs;
// numbers with 4 decimals and a point, texts as stored with their markup. Every line ends in "\n".
std::string DumpDrawing(const TDrawing& drawing);

}  // namespace vornak

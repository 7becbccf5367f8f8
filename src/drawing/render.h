// Painting a TDrawing on any canvas, fitted into a rectangle, in the screen look (layer colours
// and pen widths) or the document look (monochrome, pens widened with the picture).
#pragma once

#include <string>
#include <string_view>

#include "drawing/canvas.h"
#include "drawing/drawing.h"

namespace vornak {

// The box DrawOnCanvas fits into its rectangle: GetExtents widened by the outline every text really
// covers in Arial (TextOutline), since the model's estimate of a text's width is too narrow for
// digits and capitals. em_extra and pad, in drawing units, allow for a font size and a position
// rounded to whole pixels.
TExtents PictureExtents(const TDrawing& drawing, double em_extra = 0, double pad = 0);

// width_factor multiplies the layers' pen widths (1.0 on screen, picture width / 1000 in documents).
void DrawOnCanvas(const TDrawing& drawing, TCanvas& canvas, const TPixRect& rect, bool mono,
                  double width_factor);

}  // namespace vornak

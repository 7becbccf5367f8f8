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

// A placement of the drawing: the drawing point (x, y) lands on the pixel
// ((x - MinX) * K + OffX, (MaxY - y) * K + OffY).
struct TFit {
    double K = 1;  // pixels per drawing millimetre
    double MinX = 0, MaxY = 0;
    double OffX = 0, OffY = 0;
};

// The placement DrawOnCanvas uses: the whole drawing, texts included, fitted into rect with a
// margin of 10 pixels and centred. False for a drawing without entities or extent.
bool FitPlacement(const TDrawing& drawing, const TPixRect& rect, TFit& fit);

// The entities at a placement chosen by the caller, without the white background: a sheet printed
// at its true scale, where K is the paper's pixels per millimetre divided by the drawing's Scale.
void DrawOnCanvasAt(const TDrawing& drawing, TCanvas& canvas, const TFit& fit, bool mono,
                    double width_factor);

}  // namespace vornak

// The pixel size of a drawing's picture (metafile, SVG), bounded whatever the geometry's proportions.
#pragma once

#include "drawing/drawing.h"

namespace vornak {

// A picture is at most this many times as high as it is wide.
inline constexpr double kMaxPictureRatio = 3.0;

// The height in pixels of a picture of the drawing `width` pixels wide: the drawing's proportions
// plus 20 pixels of margin, but at most kMaxPictureRatio times the width (a drawing taller than that
// is scaled to fit, narrower, and `bounded` says so). Never negative, never huge.
int PictureHeight(const TDrawing& drawing, int width, bool* bounded = nullptr);

}  // namespace vornak

// Painting a TDrawing on any canvas, fitted into a rectangle, in the screen look (layer colours
// and pen widths) or the document look (monochrome, pens widened with the picture).
#pragma once

#include <string>
#include <string_view>

#include "drawing/canvas.h"
#include "drawing/drawing.h"

namespace vornak {

// Markup tokens become their symbols (σ, Ø, ², ...) and numeric references "&#963;" the character
// they name; anything else, underscores of subscripts included, is kept.
std::u16string MarkupToUnicode(std::string_view text);

// UTF-16 to UTF-8 for backends that write UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// width_factor multiplies the layers' pen widths (1.0 on screen, picture width / 1000 in documents).
void DrawOnCanvas(const TDrawing& drawing, TCanvas& canvas, const TPixRect& rect, bool mono,
                  double width_factor);

}  // namespace vornak

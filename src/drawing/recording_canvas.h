// A canvas that writes each call as one line of text, so the renderer is tested without pixels.
#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace vornak {

// Lines look like "pen solid #C80000 2", "polygon 3 10,20 30,40 50,60",
// "text 10 20 centre #000000 Arial 14 900 400 \"σ_Rd\"" (colours as #RRGGBB, text in UTF-8).
class TRecordingCanvas : public TCanvas {
  public:
    std::vector<std::string> Calls;

    // All calls, each followed by a line feed.
    std::string Log() const;

    void SetPen(const TPen& pen) override;
    void SetSolidBrush(std::uint32_t color) override;
    void SetClearBrush() override;
    void FillRect(const TPixRect& r) override;
    void Line(TPixel from, TPixel to) override;
    void Polyline(const std::vector<TPixel>& pts) override;
    void Polygon(const std::vector<TPixel>& pts) override;
    void Ellipse(const TPixRect& box) override;
    void Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
              TTextAlign align) override;
};

// "#RRGGBB" of a 0x00BBGGRR colour reference.
std::string ColorToHex(std::uint32_t color);

}  // namespace vornak

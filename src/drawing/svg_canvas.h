// An SVG writer: a canvas whose calls become SVG elements, in the screen look of the drawing page.
#pragma once

#include <string>

#include "drawing/canvas.h"
#include "drawing/drawing.h"

namespace vornak {

class TSvgCanvas : public TCanvas {
  public:
    TSvgCanvas(int width, int height);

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

    // The complete document; the canvas takes no further calls afterwards.
    std::string Finish();

  private:
    std::string Stroke() const;
    std::string Fill() const;

    int width_, height_;
    std::string body_;
    TPen pen_{};
    bool brush_solid_ = true;
    std::uint32_t brush_color_ = 0xFFFFFF;
};

// The drawing in layer colours and the layers' pen widths, `width` pixels wide; the height follows
// the drawing's proportions plus 20 pixels, as for the metafile.
std::string ToSvg(const TDrawing& drawing, int width);

// ToSvg written to a file, replacing it atomically; throws FileError.
void SaveSvg(const TDrawing& drawing, const std::string& path, int width);

}  // namespace vornak

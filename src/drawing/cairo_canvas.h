// The paper backend of the drawing canvas: the canvas primitives on a cairo context (a PDF page),
// with fonts found through fontconfig and text measured exactly as it is printed.
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/canvas.h"

namespace vornak {

class TCairoCanvas : public TCanvas {
  public:
    // One canvas pixel is one unit of the context's user space; px_per_mm says how long that is on
    // paper, for the dash patterns and the finest line a printer should get (0.13 mm).
    TCairoCanvas(cairo_t* cr, double px_per_mm);
    ~TCairoCanvas() override;
    TCairoCanvas(const TCairoCanvas&) = delete;
    TCairoCanvas& operator=(const TCairoCanvas&) = delete;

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

  private:
    void Stroke();

    cairo_t* cr_;
    double px_per_mm_;
    TPen pen_{};
    bool brush_solid_ = true;
    std::uint32_t brush_color_ = 0xFFFFFF;
};

// The advance width, in pixels, of a text set in the font (TFont::Height is the em in pixels) as
// TCairoCanvas prints it, fall-back faces for missing characters included.
double TextAdvance(const std::u16string& text, const TFont& font);

// Ascent above and descent below the baseline, and the distance between the baselines of single-
// spaced lines, of the font's primary face, in pixels.
struct TLineMetrics {
    double Ascent = 0, Descent = 0, LineHeight = 0;
};
TLineMetrics LineMetrics(const TFont& font);

// The family that fontconfig prints the face with ("Carlito" for "Calibri" where Calibri itself
// is not installed).
std::string ResolvedFamily(const TFont& font);

}  // namespace vornak

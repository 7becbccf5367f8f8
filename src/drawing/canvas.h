// The canvas that DrawOnCanvas paints on: the few primitives every backend (screen, EMF, SVG,
// the recording canvas of the tests) provides, in pixel coordinates with y downwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornak {

struct TPixel {
    int X = 0;
    int Y = 0;
};

// Right and bottom are exclusive, as in GDI: a rectangle (0, 0, 10, 10) covers 10 x 10 pixels.
struct TPixRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum class TPenStyle { Solid, Dash, DashDot };

struct TPen {
    TPenStyle Style = TPenStyle::Solid;
    std::uint32_t Color = 0;  // 0x00BBGGRR
    int Width = 1;            // pixels

    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TFont {
    std::string Face = "Arial";
    int Height = 0;  // em height in pixels (GDI character height)
    int Angle = 0;   // escapement and orientation, tenths of a degree counter-clockwise
    int Weight = 400;
    bool Italic = false;  // figure captions of the printed report; the drawings never use it

    friend bool operator==(const TFont&, const TFont&) = default;
};

// Which point of the text lies on the reference point horizontally; vertically it is always the
// baseline.
enum class TTextAlign { Left, Centre, Right };

class TCanvas {
  public:
    virtual ~TCanvas() = default;

    virtual void SetPen(const TPen& pen) = 0;
    virtual void SetSolidBrush(std::uint32_t color) = 0;
    virtual void SetClearBrush() = 0;

    // Fills with the current brush, no outline.
    virtual void FillRect(const TPixRect& r) = 0;
    virtual void Line(TPixel from, TPixel to) = 0;
    virtual void Polyline(const std::vector<TPixel>& pts) = 0;
    // Outlined with the pen, filled with the brush (nothing with a clear brush).
    virtual void Polygon(const std::vector<TPixel>& pts) = 0;
    // The ellipse inscribed in the box, outlined and filled like a polygon.
    virtual void Ellipse(const TPixRect& box) = 0;
    // Text on a transparent background; the font is made for this one call and released after it.
    virtual void Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                      TTextAlign align) = 0;
};

}  // namespace vornak

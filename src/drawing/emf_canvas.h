// An enhanced-metafile (EMF) recorder: a canvas whose calls become [MS-EMF] records in a byte
// buffer, written field by field in little-endian order, so the same bytes come out everywhere.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "drawing/drawing.h"

namespace vornak {

class TEmfCanvas : public TCanvas {
  public:
    // A picture of width x height logical pixels on a 96 dpi reference device.
    TEmfCanvas(int width, int height);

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

    // Appends the end-of-file record, completes the header and returns the whole file. The canvas
    // takes no further calls afterwards.
    std::string Finish();

  private:
    std::size_t BeginRecord(std::uint32_t type);
    void EndRecord(std::size_t start);
    void U32(std::uint32_t v);
    void I32(std::int32_t v);
    void U16(std::uint16_t v);
    void U8(std::uint8_t v);
    void F32(float v);
    void Bounds(const std::vector<TPixel>& pts);
    void Poly(std::uint32_t type, const std::vector<TPixel>& pts);
    void Select(std::uint32_t handle);
    void Delete(std::uint32_t handle);
    std::uint32_t NewHandle();

    int width_, height_;
    std::string buf_;
    std::uint32_t records_ = 0;
    std::uint32_t max_handle_ = 0;
    std::uint32_t pen_handle_ = 0;    // 0: the stock pen is selected
    std::uint32_t brush_handle_ = 0;  // 0: a stock brush is selected
    TPen pen_{};
    bool pen_known_ = false;
    std::uint32_t brush_color_ = 0;
    bool brush_solid_ = false;
    bool brush_known_ = false;
    std::uint32_t used_handles_ = 0;  // bit i: object table index i holds an object
};

struct TMetafile {
    int Width = 0;   // pixels
    int Height = 0;  // pixels
    std::string Bytes;
};

// The drawing as a monochrome picture `width` pixels wide with pens widened to width / 1000;
// its height follows the drawing's proportions plus 20 pixels.
TMetafile ToMetafile(const TDrawing& drawing, int width);

// ToMetafile written to a file, replacing it atomically; throws FileError.
void SaveMetafile(const TDrawing& drawing, const std::string& path, int width);

}  // namespace vornak

// The SVG writer.
#include "drawing/svg_canvas.h"

#include <algorithm>
#include <cmath>

#include "common/file_io.h"
#include "drawing/picture_size.h"
#include "drawing/recording_canvas.h"
#include "drawing/render.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "text/xml_text.h"

namespace vornak {

namespace {

// Arial where it is installed; Liberation Sans and Arimo have the same advance widths, so texts
// keep the lengths the layout was made for.
constexpr const char* kFontFamily = "Arial, 'Liberation Sans', Arimo, Helvetica, sans-serif";

// A GDI ellipse box excludes its right and bottom edge, so its centre may fall on a half pixel.
std::string Half(int twice) {
    // Halves a doubled coordinate without losing the half pixel: 7 gives "3.5", -3 gives "-1.5".
    // Integer division truncates toward zero, so -1 would print as "0.5"; the "-0" prefix makes it
    // "-0.5".
    std::string s = std::to_string(twice / 2);
    if (twice % 2 != 0) {
        if (twice < 0 && twice / 2 == 0) s = "-0";
        s += ".5";
    }
    return s;
}

// Builds an SVG points list of space-separated "x,y" pairs. An empty vector gives an empty string.
std::string Points(const std::vector<TPixel>& pts) {
    std::string s;
    for (const TPixel& p : pts) {
        if (!s.empty()) s += ' ';
        s += std::to_string(p.X) + "," + std::to_string(p.Y);
    }
    return s;
}

}  // namespace

// Sizes below one pixel are raised to 1, so the width, height and viewBox written by Finish are
// never zero or negative.
TSvgCanvas::TSvgCanvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

// Builds the stroke attributes from the current pen. The width is the pen's whole-pixel width, and
// the dash pattern is added only for the two broken styles.
std::string TSvgCanvas::Stroke() const {
    std::string s =
        " stroke=\"" + ColorToHex(pen_.Color) + "\" stroke-width=\"" + std::to_string(pen_.Width) + "\"";
    // The dash patterns of GDI's cosmetic pens.
    if (pen_.Style == TPenStyle::Dash) s += " stroke-dasharray=\"18 6\"";
    if (pen_.Style == TPenStyle::DashDot) s += " stroke-dasharray=\"9 6 3 6\"";
    return s;
}

// A clear brush gives fill="none", so a polygon or ellipse drawn after SetClearBrush is an outline
// only.
std::string TSvgCanvas::Fill() const {
    return brush_solid_ ? " fill=\"" + ColorToHex(brush_color_) + "\"" : std::string(" fill=\"none\"");
}

void TSvgCanvas::SetPen(const TPen& pen) {
    pen_ = pen;
}

void TSvgCanvas::SetSolidBrush(std::uint32_t color) {
    brush_solid_ = true;
    brush_color_ = color;
}

void TSvgCanvas::SetClearBrush() {
    brush_solid_ = false;
}

// Writes nothing while the brush is clear. The rectangle carries no stroke, and a reversed box
// gets width or height 0 rather than a negative value.
void TSvgCanvas::FillRect(const TPixRect& r) {
    if (!brush_solid_) return;
    body_ += "<rect x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) + "\" width=\"" +
             std::to_string(std::max(0, r.Right - r.Left)) + "\" height=\"" +
             std::to_string(std::max(0, r.Bottom - r.Top)) + "\"" + Fill() + "/>\n";
}

// Every drawing call only appends one element to body_; nothing becomes a document until Finish
// wraps it.
void TSvgCanvas::Line(TPixel from, TPixel to) {
    body_ += "<line x1=\"" + std::to_string(from.X) + "\" y1=\"" + std::to_string(from.Y) + "\" x2=\"" +
             std::to_string(to.X) + "\" y2=\"" + std::to_string(to.Y) + "\"" + Stroke() + "/>\n";
}

// Always unfilled, whatever the brush, since SVG would otherwise fill the open path.
void TSvgCanvas::Polyline(const std::vector<TPixel>& pts) {
    body_ += "<polyline points=\"" + Points(pts) + "\" fill=\"none\"" + Stroke() + "/>\n";
}

void TSvgCanvas::Polygon(const std::vector<TPixel>& pts) {
    body_ += "<polygon points=\"" + Points(pts) + "\"" + Fill() + Stroke() + "/>\n";
}

// The box excludes its right and bottom edge, so the centre is (Left + Right - 1) / 2 and the
// radius (Right - Left - 1) / 2. DrawOnCanvasAt's dot of r = 2 at x = 10 sends Left 8 and Right
// 13, which gives cx 10 and rx 2.
void TSvgCanvas::Ellipse(const TPixRect& b) {
    body_ += "<ellipse cx=\"" + Half(b.Left + b.Right - 1) + "\" cy=\"" + Half(b.Top + b.Bottom - 1) +
             "\" rx=\"" + Half(std::max(0, b.Right - b.Left - 1)) + "\" ry=\"" +
             Half(std::max(0, b.Bottom - b.Top - 1)) + "\"" + Fill() + Stroke() + "/>\n";
}

void TSvgCanvas::Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                      TTextAlign align) {
    const char* anchor = align == TTextAlign::Centre  ? "middle"
                         : align == TTextAlign::Right ? "end"
                                                      : "start";
    body_ += "<text x=\"" + std::to_string(at.X) + "\" y=\"" + std::to_string(at.Y) + "\" font-size=\"" +
             std::to_string(font.Height) + "\"";
    if (font.Weight != 400) body_ += " font-weight=\"" + std::to_string(font.Weight) + "\"";
    body_ += " fill=\"" + ColorToHex(color) + "\" text-anchor=\"" + anchor + "\"";
    // Escapement turns counter-clockwise; SVG's y axis points down, so the rotation is negated.
    if (font.Angle != 0) {
        // Angle is in tenths of a degree: 900 becomes a rotation of -90 degrees about the anchor
        // point.
        const std::string deg = FloatToText(1, -font.Angle / 10.0);
        body_ +=
            " transform=\"rotate(" + deg + " " + std::to_string(at.X) + " " + std::to_string(at.Y) + ")\"";
    }
    // The UTF-16 text is converted to UTF-8 and XML-escaped before it goes into the element body.
    body_ += ">" + XmlText(Utf16ToUtf8(text)) + "</text>\n";
}

// Empties body_ after wrapping it, so the elements are handed out once.
std::string TSvgCanvas::Finish() {
    const std::string w = std::to_string(width_);
    const std::string h = std::to_string(height_);
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\" xml:space=\"preserve\">\n";
    // Half a pixel puts one-pixel lines on pixel centres, as on the screen.
    doc +=
        "<g transform=\"translate(0.5 0.5)\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
        "font-family=\"";
    doc += kFontFamily;
    doc += "\">\n";
    doc += body_;
    doc += "</g>\n</svg>\n";
    body_.clear();
    return doc;
}

// The height comes from PictureHeight: the drawing's proportions, capped by kMaxPictureRatio, plus
// 20 pixels. The screen look is used, with mono false and pens at width factor 1.0.
std::string ToSvg(const TDrawing& drawing, int width) {
    const int pw = std::max(width, 1);
    const int ph = PictureHeight(drawing, pw);
    TSvgCanvas canvas(pw, ph);
    DrawOnCanvas(drawing, canvas, {0, 0, pw, ph}, false, 1.0);
    return canvas.Finish();
}

void SaveSvg(const TDrawing& drawing, const std::string& path, int width) {
    WriteFileAtomic(path, ToSvg(drawing, width));
}

}  // namespace vornak

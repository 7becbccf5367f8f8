// The recording canvas: every call as a line of text.
#include "drawing/recording_canvas.h"

#include <cstdio>

#include "drawing/render.h"
#include "text/utf8.h"

namespace vornak {

namespace {

// The point count comes first, then each point as "x,y", all separated by single blanks; an empty
// vector gives just "0".
std::string Points(const std::vector<TPixel>& pts) {
    std::string s = std::to_string(pts.size());
    for (const TPixel& p : pts)
        s += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    return s;
}

// Left, top, right and bottom in that order, separated by blanks.
std::string Box(const TPixRect& r) {
    return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
           std::to_string(r.Bottom);
}

}  // namespace

// The low byte is red, the next green and the third blue, and any high byte is dropped. For
// example, 0x0000C8 gives "#C80000". The buffer of 8 holds the hash sign, six digits and the
// terminator.
std::string ColorToHex(std::uint32_t color) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return buf;
}

// An empty Calls gives an empty string; otherwise the text ends with a line feed.
std::string TRecordingCanvas::Log() const {
    std::string s;
    for (const std::string& c : Calls)
        s += c + "\n";
    return s;
}

void TRecordingCanvas::SetPen(const TPen& pen) {
    // Any style other than Dash or DashDot is written as "solid".
    const char* style = pen.Style == TPenStyle::Dash      ? "dash"
                        : pen.Style == TPenStyle::DashDot ? "dashdot"
                                                          : "solid";
    Calls.push_back(std::string("pen ") + style + " " + ColorToHex(pen.Color) + " " +
                    std::to_string(pen.Width));
}

void TRecordingCanvas::SetSolidBrush(std::uint32_t color) {
    Calls.push_back("brush solid " + ColorToHex(color));
}

void TRecordingCanvas::SetClearBrush() {
    Calls.push_back("brush clear");
}

void TRecordingCanvas::FillRect(const TPixRect& r) {
    Calls.push_back("fillrect " + Box(r));
}

void TRecordingCanvas::Line(TPixel from, TPixel to) {
    Calls.push_back("line " + std::to_string(from.X) + "," + std::to_string(from.Y) + " " +
                    std::to_string(to.X) + "," + std::to_string(to.Y));
}

void TRecordingCanvas::Polyline(const std::vector<TPixel>& pts) {
    Calls.push_back("polyline " + Points(pts));
}

void TRecordingCanvas::Polygon(const std::vector<TPixel>& pts) {
    Calls.push_back("polygon " + Points(pts));
}

void TRecordingCanvas::Ellipse(const TPixRect& box) {
    Calls.push_back("ellipse " + Box(box));
}

void TRecordingCanvas::Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                            TTextAlign align) {
    // Any alignment other than Centre and Right is written as "left".
    const char* a = align == TTextAlign::Centre ? "centre" : align == TTextAlign::Right ? "right" : "left";
    // The fields are position, alignment, colour, face, height, angle and weight, then the text
    // converted to UTF-8 and written last between double quotes.
    Calls.push_back("text " + std::to_string(at.X) + " " + std::to_string(at.Y) + " " + a + " " +
                    ColorToHex(color) + " " + font.Face + " " + std::to_string(font.Height) + " " +
                    std::to_string(font.Angle) + " " + std::to_string(font.Weight) + " \"" +
                    Utf16ToUtf8(text) + "\"");
}

}  // namespace vornak

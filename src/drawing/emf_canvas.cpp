// The EMF recorder. Record layouts follow [MS-EMF]; every field is written explicitly in
// little-endian order, every record is padded to a multiple of 4 bytes.
#include "drawing/emf_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/file_io.h"
#include "drawing/picture_size.h"
#include "drawing/render.h"

namespace vornak {

namespace {

// Record types, [MS-EMF] 2.1.1.
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_POLYGON = 3;
constexpr std::uint32_t EMR_POLYLINE = 4;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETBKMODE = 18;
constexpr std::uint32_t EMR_SETTEXTALIGN = 22;
constexpr std::uint32_t EMR_SETTEXTCOLOR = 24;
constexpr std::uint32_t EMR_MOVETOEX = 27;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_ELLIPSE = 42;
constexpr std::uint32_t EMR_RECTANGLE = 43;
constexpr std::uint32_t EMR_LINETO = 54;
constexpr std::uint32_t EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr std::uint32_t EMR_EXTTEXTOUTW = 84;

// Stock objects, [MS-EMF] 2.1.31.
constexpr std::uint32_t NULL_BRUSH = 0x80000005;
constexpr std::uint32_t BLACK_PEN = 0x80000007;
constexpr std::uint32_t NULL_PEN = 0x80000008;
constexpr std::uint32_t SYSTEM_FONT = 0x8000000D;

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"

// The reference device: 96 pixels per inch, so logical pixels map to 0.01 mm as 2540 / 96.
constexpr std::int32_t kDeviceCx = 1920, kDeviceCy = 1440;
constexpr std::int32_t kDeviceMmCx = 508, kDeviceMmCy = 381;

constexpr std::uint32_t TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BASELINE = 24;
constexpr std::uint32_t TRANSPARENT = 1;

std::int32_t HundredthsOfMm(int pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / 96.0));
}

}  // namespace

TEmfCanvas::TEmfCanvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // The header with both extensions and no description, 108 bytes; its totals are filled in
    // by Finish.
    const std::size_t h = BeginRecord(EMR_HEADER);
    for (const std::int32_t v : {0, 0, width_ - 1, height_ - 1})
        I32(v);  // Bounds, inclusive
    for (const std::int32_t v : {0, 0, HundredthsOfMm(width_), HundredthsOfMm(height_)})
        I32(v);  // Frame
    U32(kSignature);
    U32(0x00010000);  // Version
    U32(0);           // Bytes
    U32(0);           // Records
    U16(0);           // Handles
    U16(0);           // Reserved
    U32(0);           // nDescription
    U32(0);           // offDescription
    U32(0);           // nPalEntries
    I32(kDeviceCx);
    I32(kDeviceCy);
    I32(kDeviceMmCx);
    I32(kDeviceMmCy);
    U32(0);                   // cbPixelFormat
    U32(0);                   // offPixelFormat
    U32(0);                   // bOpenGL
    U32(kDeviceMmCx * 1000);  // MicrometersX
    U32(kDeviceMmCy * 1000);  // MicrometersY
    EndRecord(h);

    // Texts never paint a background box.
    const std::size_t r = BeginRecord(EMR_SETBKMODE);
    U32(TRANSPARENT);
    EndRecord(r);
}

void TEmfCanvas::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        buf_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void TEmfCanvas::I32(std::int32_t v) {
    U32(static_cast<std::uint32_t>(v));
}
void TEmfCanvas::U16(std::uint16_t v) {
    buf_.push_back(static_cast<char>(v & 0xFF));
    buf_.push_back(static_cast<char>(v >> 8));
}
void TEmfCanvas::U8(std::uint8_t v) {
    buf_.push_back(static_cast<char>(v));
}
void TEmfCanvas::F32(float v) {
    U32(std::bit_cast<std::uint32_t>(v));
}

std::size_t TEmfCanvas::BeginRecord(std::uint32_t type) {
    const std::size_t start = buf_.size();
    U32(type);
    U32(0);  // Size, patched by EndRecord
    return start;
}

void TEmfCanvas::EndRecord(std::size_t start) {
    while (buf_.size() % 4 != 0)
        buf_.push_back('\0');
    const auto size = static_cast<std::uint32_t>(buf_.size() - start);
    for (int i = 0; i < 4; ++i)
        buf_[start + 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    ++records_;
}

std::uint32_t TEmfCanvas::NewHandle() {
    // Index 0 of the object table is reserved for the metafile itself.
    std::uint32_t i = 1;
    while (i < 31 && (used_handles_ & (1u << i)))
        ++i;
    used_handles_ |= 1u << i;
    max_handle_ = std::max(max_handle_, i);
    return i;
}

void TEmfCanvas::Select(std::uint32_t handle) {
    const std::size_t r = BeginRecord(EMR_SELECTOBJECT);
    U32(handle);
    EndRecord(r);
}

void TEmfCanvas::Delete(std::uint32_t handle) {
    const std::size_t r = BeginRecord(EMR_DELETEOBJECT);
    U32(handle);
    EndRecord(r);
    used_handles_ &= ~(1u << handle);
}

void TEmfCanvas::SetPen(const TPen& pen) {
    if (pen_known_ && pen == pen_) return;
    const std::uint32_t h = NewHandle();
    const std::size_t r = BeginRecord(EMR_CREATEPEN);
    U32(h);
    // PS_SOLID 0, PS_DASH 1, PS_DASHDOT 3.
    U32(pen.Style == TPenStyle::Dash ? 1 : pen.Style == TPenStyle::DashDot ? 3 : 0);
    I32(pen.Width);
    I32(0);  // Width.y is ignored
    U32(pen.Color);
    EndRecord(r);
    Select(h);
    if (pen_handle_ != 0) Delete(pen_handle_);
    pen_handle_ = h;
    pen_ = pen;
    pen_known_ = true;
}

void TEmfCanvas::SetSolidBrush(std::uint32_t color) {
    if (brush_known_ && brush_solid_ && brush_color_ == color) return;
    const std::uint32_t h = NewHandle();
    const std::size_t r = BeginRecord(EMR_CREATEBRUSHINDIRECT);
    U32(h);
    U32(0);  // BS_SOLID
    U32(color);
    U32(0);  // BrushHatch
    EndRecord(r);
    Select(h);
    if (brush_handle_ != 0) Delete(brush_handle_);
    brush_handle_ = h;
    brush_solid_ = true;
    brush_color_ = color;
    brush_known_ = true;
}

void TEmfCanvas::SetClearBrush() {
    if (brush_known_ && !brush_solid_) return;
    Select(NULL_BRUSH);
    if (brush_handle_ != 0) Delete(brush_handle_);
    brush_handle_ = 0;
    brush_solid_ = false;
    brush_known_ = true;
}

void TEmfCanvas::FillRect(const TPixRect& rc) {
    // A rectangle drawn with the null pen leaves out its right and bottom pixel rows, so the box
    // grows by one to fill exactly Left..Right-1 and Top..Bottom-1.
    Select(NULL_PEN);
    const std::size_t r = BeginRecord(EMR_RECTANGLE);
    for (const std::int32_t v : {rc.Left, rc.Top, rc.Right + 1, rc.Bottom + 1})
        I32(v);
    EndRecord(r);
    Select(pen_handle_ != 0 ? pen_handle_ : BLACK_PEN);
}

void TEmfCanvas::Line(TPixel from, TPixel to) {
    std::size_t r = BeginRecord(EMR_MOVETOEX);
    I32(from.X);
    I32(from.Y);
    EndRecord(r);
    r = BeginRecord(EMR_LINETO);
    I32(to.X);
    I32(to.Y);
    EndRecord(r);
}

void TEmfCanvas::Bounds(const std::vector<TPixel>& pts) {
    int l = pts[0].X, t = pts[0].Y, rr = pts[0].X, b = pts[0].Y;
    for (const TPixel& p : pts) {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        rr = std::max(rr, p.X);
        b = std::max(b, p.Y);
    }
    for (const std::int32_t v : {l, t, rr, b})
        I32(v);
}

void TEmfCanvas::Poly(std::uint32_t type, const std::vector<TPixel>& pts) {
    if (pts.empty()) return;
    const std::size_t r = BeginRecord(type);
    Bounds(pts);
    U32(static_cast<std::uint32_t>(pts.size()));
    for (const TPixel& p : pts) {
        I32(p.X);
        I32(p.Y);
    }
    EndRecord(r);
}

void TEmfCanvas::Polyline(const std::vector<TPixel>& pts) {
    Poly(EMR_POLYLINE, pts);
}

void TEmfCanvas::Polygon(const std::vector<TPixel>& pts) {
    Poly(EMR_POLYGON, pts);
}

void TEmfCanvas::Ellipse(const TPixRect& box) {
    const std::size_t r = BeginRecord(EMR_ELLIPSE);
    for (const std::int32_t v : {box.Left, box.Top, box.Right, box.Bottom})
        I32(v);
    EndRecord(r);
}

void TEmfCanvas::Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                      TTextAlign align) {
    const std::uint32_t h = NewHandle();
    std::size_t r = BeginRecord(EMR_EXTCREATEFONTINDIRECTW);
    U32(h);
    // LogFontPanose: a LogFont followed by zeroed names, style, version and PANOSE (320 bytes).
    const std::size_t lf = buf_.size();
    I32(-font.Height);  // negative: the character (em) height, not the cell height
    I32(0);             // Width: from the aspect ratio
    I32(font.Angle);    // Escapement
    I32(font.Angle);    // Orientation
    I32(font.Weight);
    U8(0);  // Italic
    U8(0);  // Underline
    U8(0);  // StrikeOut
    U8(1);  // DEFAULT_CHARSET
    U8(7);  // OUT_TT_ONLY_PRECIS: TrueType outlines only
    U8(0);  // CLIP_DEFAULT_PRECIS
    U8(4);  // ANTIALIASED_QUALITY
    U8(0);  // DEFAULT_PITCH | FF_DONTCARE
    for (std::size_t i = 0; i < 32; ++i)
        U16(i < font.Face.size() && i < 31 ? static_cast<unsigned char>(font.Face[i]) : 0);
    buf_.resize(lf + 320, '\0');
    EndRecord(r);
    Select(h);

    r = BeginRecord(EMR_SETTEXTALIGN);
    U32(TA_BASELINE | (align == TTextAlign::Centre  ? TA_CENTER
                       : align == TTextAlign::Right ? TA_RIGHT
                                                    : TA_LEFT));
    EndRecord(r);
    r = BeginRecord(EMR_SETTEXTCOLOR);
    U32(color);
    EndRecord(r);

    r = BeginRecord(EMR_EXTTEXTOUTW);
    for (const std::int32_t v : {0, 0, -1, -1})
        I32(v);                                                // Bounds: not computed
    U32(1);                                                    // GM_COMPATIBLE
    F32(static_cast<float>(kDeviceMmCx * 100.0 / kDeviceCx));  // exScale: 0.01 mm per pixel
    F32(static_cast<float>(kDeviceMmCy * 100.0 / kDeviceCy));  // eyScale
    I32(at.X);                                                 // EmrText.Reference
    I32(at.Y);
    U32(static_cast<std::uint32_t>(text.size()));  // Chars (UTF-16 code units)
    U32(76);                                       // offString: right after this fixed part
    U32(0);                                        // Options
    for (const std::int32_t v : {0, 0, 0, 0})
        I32(v);  // Rectangle: unused without clip or opaque
    U32(0);      // offDx: no spacing array, the player lays out
    for (const char16_t c : text)
        U16(static_cast<std::uint16_t>(c));
    EndRecord(r);

    r = BeginRecord(EMR_SETTEXTALIGN);
    U32(0);  // back to left-top
    EndRecord(r);
    Select(SYSTEM_FONT);
    Delete(h);
}

std::string TEmfCanvas::Finish() {
    const std::size_t r = BeginRecord(EMR_EOF);
    U32(0);   // nPalEntries
    U32(16);  // offPalEntries
    U32(20);  // SizeLast: this record's size
    EndRecord(r);

    auto patch32 = [this](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            buf_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    patch32(48, static_cast<std::uint32_t>(buf_.size()));
    patch32(52, records_);
    const auto handles = static_cast<std::uint16_t>(max_handle_ + 1);
    buf_[56] = static_cast<char>(handles & 0xFF);
    buf_[57] = static_cast<char>(handles >> 8);
    return std::move(buf_);
}

TMetafile ToMetafile(const TDrawing& drawing, int width) {
    TMetafile m;
    m.Width = std::max(width, 1);
    m.Height = PictureHeight(drawing, m.Width);
    TEmfCanvas canvas(m.Width, m.Height);
    // Documents are monochrome, and a wide picture needs proportionally wider pens to print alike.
    DrawOnCanvas(drawing, canvas, {0, 0, m.Width, m.Height}, true, m.Width / 1000.0);
    m.Bytes = canvas.Finish();
    return m;
}

void SaveMetafile(const TDrawing& drawing, const std::string& path, int width) {
    WriteFileAtomic(path, ToMetafile(drawing, width).Bytes);
}

}  // namespace vornak

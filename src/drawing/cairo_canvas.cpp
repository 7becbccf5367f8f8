// The cairo canvas. Texts go through fontconfig: the face asked for (Arial, Calibri, Cambria) or
// the free face with the same advance widths (Liberation Sans, Carlito, Caladea), and for each
// character the face asked for lacks (Greek in Caladea, the arrow ⇒ in all of them) the next face
// in fontconfig's order that has it, so no symbol prints as an empty box.
#include "drawing/cairo_canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <tuple>

#include "drawing/render.h"
#include "text/utf8.h"

namespace vornak {

namespace {

// Metrics are taken from fonts of this size and scaled: without hinting they are linear in size.
constexpr double kMeasureSize = 1000.0;
constexpr double kFinestLineMm = 0.13;

struct TFace {
    FcCharSet* Chars = nullptr;
    cairo_font_face_t* Face = nullptr;
    cairo_scaled_font_t* Measure = nullptr;  // at kMeasureSize
    std::string Family;
};

// The faces that print one TFont, in the order they are tried for a character.
struct TFaceChain {
    std::vector<TFace> Faces;
};

cairo_font_options_t* VectorFontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        // Outlines at their design widths, as a PDF viewer and a printer place them.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

std::vector<std::string> Families(const std::string& face) {
    if (face == "Calibri") return {"Calibri", "Carlito", "Liberation Sans"};
    if (face == "Cambria") return {"Cambria", "Caladea", "Liberation Serif"};
    if (face == "Arial") return {"Arial", "Liberation Sans", "Arimo"};
    return {face};
}

TFaceChain BuildChain(const std::string& face, bool bold, bool italic) {
    TFaceChain chain;
    FcPattern* pattern = FcPatternCreate();
    for (const std::string& family : Families(face))
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    // Trimmed: each further font adds characters the ones before it lack.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
    cairo_matrix_init_identity(&identity);
    for (int i = 0; set != nullptr && i < set->nfont && chain.Faces.size() < 12; ++i) {
        FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
        if (prepared == nullptr) continue;
        TFace f;
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch)
            f.Chars = FcCharSetCopy(chars);
        FcChar8* family = nullptr;
        if (FcPatternGetString(prepared, FC_FAMILY, 0, &family) == FcResultMatch)
            f.Family = reinterpret_cast<const char*>(family);
        f.Face = cairo_ft_font_face_create_for_pattern(prepared);
        FcPatternDestroy(prepared);
        f.Measure = cairo_scaled_font_create(f.Face, &size, &identity, VectorFontOptions());
        chain.Faces.push_back(f);
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);

    if (chain.Faces.empty()) {
        // No font configuration at all: cairo's own choice still prints something.
        TFace f;
        f.Face = cairo_toy_font_face_create(face.c_str(),
                                            italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        f.Measure = cairo_scaled_font_create(f.Face, &size, &identity, VectorFontOptions());
        f.Family = face;
        chain.Faces.push_back(f);
    }
    return chain;
}

// The chains live as long as the program: a report uses a handful of fonts, and building a chain
// (fontconfig's sort over every installed font) is the slow part.
const TFaceChain& Chain(const TFont& font) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<TFaceChain>> chains;
    const bool bold = font.Weight >= 600;
    const auto key = std::make_tuple(font.Face, bold, font.Italic);
    std::lock_guard lock(mutex);
    auto it = chains.find(key);
    if (it == chains.end())
        it =
            chains.emplace(key, std::make_unique<TFaceChain>(BuildChain(font.Face, bold, font.Italic))).first;
    return *it->second;
}

struct TRun {
    std::size_t Face = 0;
    std::string Utf8;
};

// The text cut into pieces that one face prints; control characters are left out.
std::vector<TRun> Runs(const std::u16string& text, const TFaceChain& chain) {
    std::vector<TRun> runs;
    const std::string utf8 = Utf16ToUtf8(text);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(utf8, pos);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        std::size_t face = 0;
        for (std::size_t i = 0; i < chain.Faces.size(); ++i) {
            if (chain.Faces[i].Chars != nullptr && FcCharSetHasChar(chain.Faces[i].Chars, cp)) {
                face = i;
                break;
            }
        }
        if (runs.empty() || runs.back().Face != face) runs.push_back({face, {}});
        runs.back().Utf8.append(utf8, start, pos - start);
    }
    return runs;
}

double RunAdvance(const TFace& face, const std::string& utf8, double em) {
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(face.Measure, utf8.c_str(), &ext);
    return ext.x_advance * em / kMeasureSize;
}

void SetColor(cairo_t* cr, std::uint32_t bgr) {
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
}

void Path(cairo_t* cr, const std::vector<TPixel>& pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].X, pts[i].Y);
        else
            cairo_line_to(cr, pts[i].X, pts[i].Y);
    }
}

}  // namespace

TCairoCanvas::TCairoCanvas(cairo_t* cr, double px_per_mm) : cr_(cr), px_per_mm_(px_per_mm) {
    cairo_save(cr_);
    cairo_set_font_options(cr_, VectorFontOptions());
}

TCairoCanvas::~TCairoCanvas() {
    cairo_restore(cr_);
}

void TCairoCanvas::SetPen(const TPen& pen) {
    pen_ = pen;
}

void TCairoCanvas::SetSolidBrush(std::uint32_t color) {
    brush_solid_ = true;
    brush_color_ = color;
}

void TCairoCanvas::SetClearBrush() {
    brush_solid_ = false;
}

void TCairoCanvas::Stroke() {
    const double mm = px_per_mm_;
    // A one-pixel pen is a hairline on a fine grid; paper gets at least the finest pen of a
    // drawing set.
    cairo_set_line_width(cr_, std::max<double>(pen_.Width, kFinestLineMm * mm));
    SetColor(cr_, pen_.Color);
    if (pen_.Style == TPenStyle::Solid) {
        cairo_set_dash(cr_, nullptr, 0, 0);
        // The ends and corners of wide pens are round, as with the geometric pens of GDI.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    } else {
        // Broken lines in paper millimetres: dashes 3 mm with 1.5 mm gaps, centre lines 6 mm
        // long dashes with a short dash between them.
        static constexpr double kDash[] = {3.0, 1.5};
        static constexpr double kDashDot[] = {6.0, 1.0, 0.5, 1.0};
        const double* pattern = pen_.Style == TPenStyle::Dash ? kDash : kDashDot;
        const int n = pen_.Style == TPenStyle::Dash ? 2 : 4;
        double dashes[4];
        for (int i = 0; i < n; ++i)
            dashes[i] = pattern[i] * mm;
        cairo_set_dash(cr_, dashes, n, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    }
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void TCairoCanvas::FillRect(const TPixRect& r) {
    if (!brush_solid_ || r.Right <= r.Left || r.Bottom <= r.Top) return;
    cairo_rectangle(cr_, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    SetColor(cr_, brush_color_);
    cairo_fill(cr_);
}

void TCairoCanvas::Line(TPixel from, TPixel to) {
    cairo_move_to(cr_, from.X, from.Y);
    cairo_line_to(cr_, to.X, to.Y);
    Stroke();
}

void TCairoCanvas::Polyline(const std::vector<TPixel>& pts) {
    if (pts.size() < 2) return;
    Path(cr_, pts);
    Stroke();
}

void TCairoCanvas::Polygon(const std::vector<TPixel>& pts) {
    if (pts.size() < 2) return;
    Path(cr_, pts);
    cairo_close_path(cr_);
    if (brush_solid_) {
        SetColor(cr_, brush_color_);
        cairo_fill_preserve(cr_);
    }
    Stroke();
}

void TCairoCanvas::Ellipse(const TPixRect& box) {
    // The box's right and bottom edges lie outside the ellipse, as in GDI.
    const double rx = std::max(0, box.Right - box.Left - 1) / 2.0;
    const double ry = std::max(0, box.Bottom - box.Top - 1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, box.Left + rx, box.Top + ry);
    cairo_scale(cr_, rx, ry);
    cairo_new_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
    if (brush_solid_) {
        SetColor(cr_, brush_color_);
        cairo_fill_preserve(cr_);
    }
    Stroke();
}

void TCairoCanvas::Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                        TTextAlign align) {
    const TFaceChain& chain = Chain(font);
    const std::vector<TRun> runs = Runs(text, chain);
    if (runs.empty()) return;
    const double em = std::max(1, font.Height);
    double width = 0;
    for (const TRun& r : runs)
        width += RunAdvance(chain.Faces[r.Face], r.Utf8, em);
    double x = align == TTextAlign::Centre ? -width / 2 : align == TTextAlign::Right ? -width : 0;

    cairo_save(cr_);
    cairo_translate(cr_, at.X, at.Y);
    // Escapement turns counter-clockwise; the page's y axis points down.
    if (font.Angle != 0) cairo_rotate(cr_, -font.Angle / 10.0 * std::numbers::pi / 180.0);
    SetColor(cr_, color);
    cairo_set_font_size(cr_, em);
    for (const TRun& r : runs) {
        const TFace& face = chain.Faces[r.Face];
        cairo_set_font_face(cr_, face.Face);
        cairo_move_to(cr_, x, 0);
        cairo_show_text(cr_, r.Utf8.c_str());
        x += RunAdvance(face, r.Utf8, em);
    }
    cairo_restore(cr_);
}

double TextAdvance(const std::u16string& text, const TFont& font) {
    const TFaceChain& chain = Chain(font);
    double width = 0;
    for (const TRun& r : Runs(text, chain))
        width += RunAdvance(chain.Faces[r.Face], r.Utf8, std::max(1, font.Height));
    return width;
}

TLineMetrics LineMetrics(const TFont& font) {
    const TFaceChain& chain = Chain(font);
    cairo_font_extents_t ext;
    cairo_scaled_font_extents(chain.Faces.front().Measure, &ext);
    const double f = std::max(1, font.Height) / kMeasureSize;
    return {ext.ascent * f, ext.descent * f, ext.height * f};
}

std::string ResolvedFamily(const TFont& font) {
    return Chain(font).Faces.front().Family;
}

}  // namespace vornak

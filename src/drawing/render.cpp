// DrawOnCanvas: the one walker over a drawing's entities that owns the fit transform and the
// choice between the screen look and the monochrome document look.
#include "drawing/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/layer.h"
#include "drawing/picture_size.h"
#include "drawing/text_metrics.h"
#include "text/markup.h"
#include "text/subscript_runs.h"

namespace vornak {

namespace {

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

// Pixel coordinates stay far inside int even for absurd drawings.
int ToPixel(double v) {
    return static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

// A font's em as the canvas gets it: whole pixels.
double WholePixels(double em) {
    return std::clamp(std::nearbyint(em), 0.0, 1e9);
}

}  // namespace

TExtents PictureExtents(const TDrawing& drawing, double em_extra, double pad) {
    TExtents e = drawing.GetExtents();
    for (const TEnt& ent : drawing.Entities()) {
        if (ent.Kind != ekText || ent.Pts.empty() || ent.Text.empty()) continue;
        for (const TPt& p : TextOutline(ent, em_extra)) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
            e.MinX = std::min(e.MinX, p.X - pad);
            e.MaxX = std::max(e.MaxX, p.X + pad);
            e.MinY = std::min(e.MinY, p.Y - pad);
            e.MaxY = std::max(e.MaxY, p.Y + pad);
        }
    }
    return e;
}

int PictureHeight(const TDrawing& drawing, int width, bool* bounded) {
    const TExtents e = drawing.GetExtents();
    const double w = std::max(e.MaxX - e.MinX, 1.0);
    const double h = std::nearbyint((e.MaxY - e.MinY) * width / w);
    const double most = std::nearbyint(kMaxPictureRatio * width);
    const bool cut = !(h <= most);
    if (bounded != nullptr) *bounded = cut && std::isfinite(h);
    return static_cast<int>(cut ? (std::isfinite(h) ? most : 0.0) : std::max(h, 0.0)) + 20;
}

bool FitPlacement(const TDrawing& drawing, const TPixRect& rect, TFit& fit) {
    if (drawing.Entities().empty()) return false;
    const TExtents model = drawing.GetExtents();
    if (!(model.MaxX - model.MinX > 0) || !(model.MaxY - model.MinY > 0)) return false;

    // A margin of 10 pixels all round; the drawing keeps its proportions and is centred. The box
    // fitted holds every text as Arial prints it, so a label at an edge is never cut off.
    const double aw = (rect.Right - rect.Left) - 20.0;
    const double ah = (rect.Bottom - rect.Top) - 20.0;
    TExtents ext = PictureExtents(drawing);
    double k = std::min(aw / (ext.MaxX - ext.MinX), ah / (ext.MaxY - ext.MinY));
    if (!(k > 0)) return false;
    // At that scale a font may come out up to half a pixel larger and a text half a pixel off.
    ext = PictureExtents(drawing, 0.5 / k, 1.0 / k);
    const double w = ext.MaxX - ext.MinX;
    const double h = ext.MaxY - ext.MinY;
    k = std::min(aw / w, ah / h);
    if (!(k > 0)) return false;
    fit = TFit{k, ext.MinX, ext.MaxY, (aw - w * k) / 2 + rect.Left + 10, (ah - h * k) / 2 + rect.Top + 10};
    return true;
}

void DrawOnCanvas(const TDrawing& drawing, TCanvas& canvas, const TPixRect& rect, bool mono,
                  double width_factor) {
    canvas.SetSolidBrush(kWhite);
    canvas.FillRect(rect);
    TFit fit;
    if (FitPlacement(drawing, rect, fit)) DrawOnCanvasAt(drawing, canvas, fit, mono, width_factor);
}

void DrawOnCanvasAt(const TDrawing& drawing, TCanvas& canvas, const TFit& fit, bool mono,
                    double width_factor) {
    const double k = fit.K;
    auto map = [&](double x, double y) {
        return TPixel{ToPixel((x - fit.MinX) * k + fit.OffX), ToPixel((fit.MaxY - y) * k + fit.OffY)};
    };

    std::uint32_t last_color = kBlack;
    std::uint32_t brush_color = kWhite;
    for (const TEnt& ent : drawing.Entities()) {
        const TLayerDef* def = FindLayerDef(ent.Layer);
        if (ent.Kind > ekText || def == nullptr) continue;
        const TLayerDef& layer = *def;
        // Documents are black and white; only the column's grey fill keeps its tone.
        const std::uint32_t c = (mono && ent.Layer != lyIspuna) ? kBlack : layer.Color;
        last_color = c;

        TPen pen{TPenStyle::Solid, c, std::max(1, ToPixel(layer.PenWidth * width_factor))};
        // Dashes of wide pens would merge, so broken line types stay one pixel wide.
        if (layer.LineType == "DASHED") pen = {TPenStyle::Dash, c, 1};
        if (layer.LineType == "CENTER") pen = {TPenStyle::DashDot, c, 1};
        canvas.SetPen(pen);

        switch (ent.Kind) {
            case ekLine:
                if (ent.Pts.size() >= 2)
                    canvas.Line(map(ent.Pts[0].X, ent.Pts[0].Y), map(ent.Pts[1].X, ent.Pts[1].Y));
                break;
            case ekPolyline: {
                if (ent.Pts.size() < 2) break;
                std::vector<TPixel> pts;
                pts.reserve(ent.Pts.size());
                for (const TPt& p : ent.Pts)
                    pts.push_back(map(p.X, p.Y));
                if (ent.Filled) {
                    canvas.SetSolidBrush(c);
                    brush_color = c;
                    canvas.Polygon(pts);
                } else if (ent.Closed) {
                    canvas.SetClearBrush();
                    canvas.Polygon(pts);
                } else {
                    canvas.Polyline(pts);
                }
                break;
            }
            case ekCircle: {
                if (ent.Pts.empty()) break;
                int r = std::max(1, ToPixel(ent.Radius * k));
                if (ent.Filled) {
                    canvas.SetSolidBrush(c);
                    brush_color = c;
                    r = std::max(r, 2);  // a bar cut across stays a visible dot
                } else {
                    canvas.SetClearBrush();
                }
                const TPixel p = map(ent.Pts[0].X, ent.Pts[0].Y);
                canvas.Ellipse({p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1});
                break;
            }
            case ekText: {
                if (ent.Pts.empty()) break;
                const double ph = ent.Height * k;
                if (!(ph >= 3)) break;  // too small to read
                const std::u16string u = MarkupToUnicode(ent.Text);
                if (u.empty()) break;
                // 0.35 of the height puts the capitals' middle, 0.75 their top on the point.
                const TPt base = TextBaselinePoint(ent);
                TFont font;
                font.Height = ToPixel(ph / kCapsPerEm);
                font.Angle = ToPixel(ent.Angle * 10);
                if (HasSubscript(ent.Text)) {
                    // Run by run, as the report sets a subscript: smaller and lowered, placed along
                    // the turned baseline (pixel y runs downwards).
                    const double x0 = (base.X - fit.MinX) * k + fit.OffX,
                                 y0 = (fit.MaxY - base.Y) * k + fit.OffY;
                    const double a = ent.Angle * std::numbers::pi / 180;
                    const double ca = std::cos(a), sa = std::sin(a);
                    for (const TPrintedRun& r :
                         PrintedRuns(ent.Text, ent.HAlign, ph / kCapsPerEm, WholePixels)) {
                        TFont piece = font;
                        piece.Height = ToPixel(r.Em);
                        if (piece.Height < 1) continue;
                        const TPixel at{ToPixel(x0 + r.Along * ca - r.Across * sa),
                                        ToPixel(y0 - r.Along * sa - r.Across * ca)};
                        canvas.Text(at, MarkupToUnicode(r.Markup), piece, c, TTextAlign::Left);
                    }
                    break;
                }
                const TTextAlign align = ent.HAlign == THAlign::Centre  ? TTextAlign::Centre
                                         : ent.HAlign == THAlign::Right ? TTextAlign::Right
                                                                        : TTextAlign::Left;
                canvas.Text(map(base.X, base.Y), u, font, c, align);
                break;
            }
        }
    }
    canvas.SetSolidBrush(brush_color);
    canvas.SetPen({TPenStyle::Solid, last_color, 1});
}

}  // namespace vornak

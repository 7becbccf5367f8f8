// The drawing model: entity storage, the add operations and the composite symbols.
#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"
#include "text/utf8.h"

namespace vornak {

// Each row is looked up by a TLayer value, so the rows must stay in the order of that enum. A row
// gives the layer's name, its colour index and line type for DXF, its screen pen width, and its
// screen colour packed by Rgb.
const std::array<TLayerDef, 12> LayerDefs = {{
    {"KONTURA", 7, "CONTINUOUS", 2, Rgb(0, 0, 0)},
    {"ARMATURA", 1, "CONTINUOUS", 2, Rgb(200, 0, 0)},
    {"KOTE", 3, "CONTINUOUS", 1, Rgb(0, 96, 32)},
    {"TEKST", 7, "CONTINUOUS", 1, Rgb(0, 0, 0)},
    {"OSI", 4, "CENTER", 1, Rgb(144, 144, 144)},
    {"STUP", 5, "CONTINUOUS", 1, Rgb(0, 48, 96)},
    {"TLO", 30, "DASHED", 1, Rgb(160, 96, 32)},
    {"OKVIR", 7, "CONTINUOUS", 1, Rgb(0, 0, 0)},
    {"ISPUNA", 9, "CONTINUOUS", 1, Rgb(216, 216, 216)},
    {"NAPREZANJA", 5, "CONTINUOUS", 1, Rgb(0, 80, 176)},
    {"SKRIVENO", 8, "DASHED", 1, Rgb(128, 128, 128)},
    {"PODLOGA", 8, "CONTINUOUS", 1, Rgb(96, 96, 96)},
}};

// The storage is released as well as emptied, so the next Append allocates 64 slots afresh. Scale
// is left as it was, so builders set it again after calling this.
void TDrawing::Clear() {
    Ents.clear();
    Ents.shrink_to_fit();
    EntCount = 0;
}

// The returned reference points into Ents, and a later Append may resize Ents and leave it
// dangling. Callers therefore finish filling one entity before adding the next.
TEnt& TDrawing::Append(TEntKind kind, std::int32_t layer) {
    // The storage doubles (plus 64) so that a drawing of a few hundred entities grows only a
    // few times; the first entity allocates 64 slots.
    const std::size_t used = EntitiesInUse();
    // Growth example: with 64 slots all in use, used is 64 and the storage grows to 2 × 64 + 64 =
    // 192 slots.
    if (Ents.size() <= used) Ents.resize(2 * used + 64);
    TEnt& e = Ents[used];
    // A slot past EntCount may still hold an earlier entity, so it is reset before the new kind
    // and layer are set.
    e = TEnt{};
    e.Kind = kind;
    e.Layer = layer;
    ++EntCount;
    return e;
}

void TDrawing::AddLine(std::int32_t layer, double x1, double y1, double x2, double y2) {
    TEnt& e = Append(ekLine, layer);
    e.Pts = {{x1, y1}, {x2, y2}};
}

void TDrawing::AddRect(std::int32_t layer, bool filled, double x1, double y1, double x2, double y2) {
    TEnt& e = Append(ekPolyline, layer);
    // The corners go round the rectangle in order, and Closed joins the last corner back to the
    // first.
    e.Pts = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    e.Closed = true;
    e.Filled = filled;
}

void TDrawing::AddPoly(std::span<const double> xs, std::span<const double> ys, bool closed, bool filled,
                       std::int32_t layer) {
    TEnt& e = Append(ekPolyline, layer);
    // Only the shorter span sets the point count, so extra values in the longer span are ignored.
    const std::size_t n = std::min(xs.size(), ys.size());
    e.Pts.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        e.Pts.push_back({xs[i], ys[i]});
    e.Closed = closed;
    e.Filled = filled;
}

void TDrawing::AddCircle(bool filled, std::int32_t layer, double cx, double cy, double r) {
    TEnt& e = Append(ekCircle, layer);
    e.Pts = {{cx, cy}};
    e.Radius = r;
    e.Filled = filled;
}

void TDrawing::AddText(std::string_view text, THAlign hAlign, double x, double y, double h, TVAlign vAlign,
                       double angle, std::int32_t layer) {
    TEnt& e = Append(ekText, layer);
    e.Pts = {{x, y}};
    e.Text = std::string(text);
    // Example: a 2.5 mm paper text at Scale 20 is stored with Height 50.
    e.Height = h * Scale;
    e.Angle = angle;
    e.HAlign = hAlign;
    e.VAlign = vAlign;
}

void TDrawing::AddArrow(std::int32_t layer, double x1, double y1, double x2, double y2) {
    AddLine(layer, x1, y1, x2, y2);
    // The arrowhead's base lies 3 paper mm back along the line and 1 mm to each side of it.
    // Example: for a line pointing in +x (a = 0), the points are (x2, y2), (x2 − 3S, y2 − S) and
    // (x2 − 3S, y2 + S).
    const double a = std::atan2(y2 - y1, x2 - x1);
    const double len = 3 * Scale;
    const double half = 1 * Scale;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double xs[3] = {x2, x2 - len * c + half * s, x2 - len * c - half * s};
    const double ys[3] = {y2, y2 - len * s - half * c, y2 - len * s + half * c};
    AddPoly(xs, ys, true, true, layer);
}

void TDrawing::AddDimH(std::string_view text, double xa, double xb, double yObj, double yDim) {
    const double S = Scale;
    // s is +1 when the dimension line lies above the object in y and −1 when it lies below. The
    // extension lines then start and end on that side.
    const double s = yDim >= yObj ? 1.0 : -1.0;
    // Extension lines keep 1 paper mm off the object and run 2 mm past the dimension line.
    AddLine(lyKote, xa, yObj + s * S, xa, yDim + s * 2 * S);
    AddLine(lyKote, xb, yObj + s * S, xb, yDim + s * 2 * S);
    AddLine(lyKote, std::min(xa, xb) - 2 * S, yDim, std::max(xa, xb) + 2 * S, yDim);
    // Each end gets a 45° tick running 1.2 paper mm each way from the point where the extension
    // line meets the dimension line.
    for (const double x : {xa, xb})
        AddLine(lyKote, x - 1.2 * S, yDim - 1.2 * S, x + 1.2 * S, yDim + 1.2 * S);
    AddText(text, THAlign::Centre, (xa + xb) / 2, yDim + 0.8 * S, 2.5, TVAlign::Baseline, 0, lyKote);
}

void TDrawing::AddDimV(std::string_view text, double ya, double yb, double xObj, double xDim) {
    const double S = Scale;
    // This mirrors AddDimH with x and y swapped, and the text is turned 90°.
    const double s = xDim >= xObj ? 1.0 : -1.0;
    AddLine(lyKote, xObj + s * S, ya, xDim + s * 2 * S, ya);
    AddLine(lyKote, xObj + s * S, yb, xDim + s * 2 * S, yb);
    AddLine(lyKote, xDim, std::min(ya, yb) - 2 * S, xDim, std::max(ya, yb) + 2 * S);
    for (const double y : {ya, yb})
        AddLine(lyKote, xDim - 1.2 * S, y - 1.2 * S, xDim + 1.2 * S, y + 1.2 * S);
    // The text stands left of the dimension line whichever side the object is on.
    AddText(text, THAlign::Centre, xDim - 0.8 * S, (ya + yb) / 2, 2.5, TVAlign::Baseline, 90, lyKote);
}

void TDrawing::AddLevel(std::string_view text, double x, double y) {
    const double S = Scale;
    // The unfilled triangle has its tip at (x, y) and its 3 mm base 2 mm higher in y. The line
    // along the base runs out to 14 mm right of x, and the text sits 2 mm right of the tip, 0.6 mm
    // above that line.
    const double xs[3] = {x, x - 1.5 * S, x + 1.5 * S};
    const double ys[3] = {y, y + 2 * S, y + 2 * S};
    AddPoly(xs, ys, true, false, lyKote);
    AddLine(lyKote, x - 1.5 * S, y + 2 * S, x + 14 * S, y + 2 * S);
    AddText(text, THAlign::Left, x + 2 * S, y + 2.6 * S, 2.5, TVAlign::Baseline, 0, lyKote);
}

TExtents TDrawing::GetExtents() const {
    // The box starts inverted, so the first point included sets all four sides.
    TExtents e{1e30, 1e30, -1e30, -1e30};
    auto include = [&e](double x, double y) {
        e.MinX = std::min(e.MinX, x);
        e.MinY = std::min(e.MinY, y);
        e.MaxX = std::max(e.MaxX, x);
        e.MaxY = std::max(e.MaxY, y);
    };
    for (const TEnt& ent : Entities()) {
        switch (ent.Kind) {
            case ekCircle:
                if (ent.Pts.empty()) break;
                include(ent.Pts[0].X - ent.Radius, ent.Pts[0].Y - ent.Radius);
                include(ent.Pts[0].X + ent.Radius, ent.Pts[0].Y + ent.Radius);
                break;
            case ekText: {
                if (ent.Pts.empty()) break;
                // No font metrics here: an average glyph is taken as 0.6 of the text height.
                const double w = static_cast<double>(Utf8Length(ent.Text)) * ent.Height * 0.6;
                const double x = ent.Pts[0].X;
                const double y = ent.Pts[0].Y;
                include(x, y);
                // A text turned by at least one degree is boxed as if turned 90°: its width is
                // centred on y and its height reaches to the left of x. The box always assumes a
                // baseline insertion point, whatever the VAlign.
                if (std::fabs(ent.Angle) >= 1) {
                    include(x - ent.Height, y - w / 2);
                    include(x, y + w / 2);
                } else if (ent.HAlign == THAlign::Left) {
                    include(x + w, y + ent.Height);
                } else if (ent.HAlign == THAlign::Centre) {
                    include(x - w / 2, y);
                    include(x + w / 2, y + ent.Height);
                } else {
                    include(x - w, y + ent.Height);
                }
                break;
            }
            case ekLine:
            case ekPolyline:
                for (const TPt& p : ent.Pts)
                    include(p.X, p.Y);
                break;
        }
    }
    // No entity was included, so the inverted start box remains and a unit box is returned
    // instead.
    if (e.MinX > e.MaxX) return TExtents{0, 0, 1, 1};
    return e;
}

std::string FormatCm(double mm) {
    const double v = mm / 10;
    const double r = std::nearbyint(v);  // halves to even
    // Examples: 250 mm gives 25.0 cm, printed as "25". 249.6 mm gives 24.96 cm, which is within
    // 0.05 of 25, so it is also printed as "25". 255 mm gives 25.5 cm, which is printed with one
    // decimal.
    if (std::fabs(v - r) < 0.05) return FloatToText(0, r);
    return FloatToTextComma(1, v);
}

double DrawingScale(const TVornakInput& in) {
    // Example: B 2.4 and L 3.0 give m = 3.0, which is not below 2.6 but is below 3.6, so the scale
    // is 25.
    const double m = std::max(in.B, in.L);
    if (m < 2.6) return 20;
    if (m < 3.6) return 25;
    return 50;
}

}  // namespace vornak

// The device-independent drawing: entities on twelve named layers, at natural size in millimetres,
// with the composite operations (arrows, dimensions, level marks) built from the four entity kinds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/input.h"

namespace vornak {

enum TEntKind : std::uint8_t {
    ekLine = 0,
    ekPolyline = 1,
    ekCircle = 2,
    ekText = 3,
};

// Indices into LayerDefs.
enum TLayer : std::int32_t {
    lyKontura = 0,
    lyArmatura = 1,
    lyKote = 2,
    lyTekst = 3,
    lyOsi = 4,
    lyStup = 5,
    lyTlo = 6,
    lyOkvir = 7,
    lyIspuna = 8,
    lyNaprezanja = 9,
    lySkriveno = 10,
    lyPodloga = 11,
};

// Where a text's insertion point lies along its baseline and across it. The values are those of
// the entity list and of stored drawings.
enum class THAlign : std::int32_t { Left = 0, Centre = 1, Right = 2 };
enum class TVAlign : std::int32_t { Baseline = 0, Middle = 1, Top = 2 };

struct TPt {
    double X = 0;
    double Y = 0;
};

struct TEnt {
    TEntKind Kind = ekLine;
    std::int32_t Layer = 0;
    std::vector<TPt> Pts;
    bool Closed = false;
    bool Filled = false;
    double Radius = 0;  // drawing mm
    std::string Text;   // symbol markup
    double Height = 0;  // drawing mm
    double Angle = 0;   // degrees, counter-clockwise
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Baseline;
};

struct TLayerDef {
    std::string_view Name;
    std::int32_t AciColor;      // AutoCAD colour index for DXF
    std::string_view LineType;  // DXF line type name
    std::int32_t PenWidth;      // nominal screen pen width, pixels
    std::uint32_t Color;        // screen colour, 0x00BBGGRR
};

inline constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}

extern const std::array<TLayerDef, 12> LayerDefs;

struct TExtents {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// Paper sizes (text heights, arrowheads, gaps) are given in paper mm and multiplied by Scale when
// an entity is added, so the builders set Scale right after Clear and before drawing anything.
class TDrawing {
  public:
    // Entity storage; its length is the capacity, of which the first EntCount are in use.
    std::vector<TEnt> Ents;
    std::int32_t EntCount = 0;
    double Scale = 20;

    void Clear();

    // The entities in use, in drawing order.
    std::span<const TEnt> Entities() const { return {Ents.data(), EntitiesInUse()}; }
    std::span<TEnt> Entities() { return {Ents.data(), EntitiesInUse()}; }

    void AddLine(std::int32_t layer, double x1, double y1, double x2, double y2);
    void AddRect(std::int32_t layer, bool filled, double x1, double y1, double x2, double y2);
    // One point per element of xs; ys must hold at least as many values.
    void AddPoly(std::span<const double> xs, std::span<const double> ys, bool closed, bool filled,
                 std::int32_t layer);
    void AddCircle(bool filled, std::int32_t layer, double cx, double cy, double r);
    // h is the paper height in mm; the entity stores h x Scale.
    void AddText(std::string_view text, THAlign hAlign, double x, double y, double h, TVAlign vAlign,
                 double angle, std::int32_t layer);

    // A line with a filled arrowhead 3 x 2 paper mm at (x2, y2).
    void AddArrow(std::int32_t layer, double x1, double y1, double x2, double y2);
    void AddDimH(std::string_view text, double xa, double xb, double yObj, double yDim);
    void AddDimV(std::string_view text, double ya, double yb, double xObj, double xDim);
    // A level mark whose triangle's tip lies on (x, y).
    void AddLevel(std::string_view text, double x, double y);

    // The box around every entity, with a rough text width; (0, 0, 1, 1) for an empty drawing.
    TExtents GetExtents() const;

  private:
    std::size_t EntitiesInUse() const {
        return EntCount > 0 ? std::min(static_cast<std::size_t>(EntCount), Ents.size()) : 0;
    }
    TEnt& Append(TEntKind kind, std::int32_t layer);
};

// Length in mm as centimetres: a whole number when within 0.05 cm of one, else one decimal.
std::string FormatCm(double mm);

// Scale denominator from the larger side of the base: 20, 25 or 50.
double DrawingScale(const TVornakInput& in);

}  // namespace vornak

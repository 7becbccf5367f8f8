// The DXF R12 writer. Readers of Release 12 files (AutoCAD, LibreCAD, ezdxf) expect the group code
// right-aligned in three columns, reals with a decimal point and the code page named in the header.
#include "export/dxf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "drawing/layer.h"
#include "drawing/text_metrics.h"
#include "text/clean_text.h"
#include "text/cp1250.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/subscript_runs.h"
#include "text/user_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

// The file as a growing list of group pairs; each line ends in CR LF, the last one included.
class TDxfOut {
  public:
    void Pair(int code, std::string_view value) {
        bytes_ += PadLeft(std::to_string(code), 3);
        bytes_ += "\r\n";
        bytes_ += value;
        bytes_ += "\r\n";
    }
    void Real(int code, double x) { Pair(code, FloatToText(4, x)); }
    void Int(int code, int value) { Pair(code, std::to_string(value)); }
    // x, y and z = 0 under the codes base, base + 10 and base + 20 (10/20/30, 11/21/31, ...).
    void Point(int base, TPt p) {
        Real(base, p.X);
        Real(base + 10, p.Y);
        Real(base + 20, 0.0);
    }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// Entities of an index outside the layer table go to layer "0", which every reader has.
std::string_view LayerName(std::int32_t layer) {
    const TLayerDef* def = FindLayerDef(layer);
    return def != nullptr ? def->Name : "0";
}

void WriteHeader(TDxfOut& out, const TExtents& ext, double scale) {
    out.Pair(0, "SECTION");
    out.Pair(2, "HEADER");
    out.Pair(9, "$ACADVER");
    out.Pair(1, "AC1009");
    out.Pair(9, "$DWGCODEPAGE");
    out.Pair(3, "ANSI_1250");
    out.Pair(9, "$INSBASE");
    out.Point(10, {0.0, 0.0});
    out.Pair(9, "$EXTMIN");
    out.Point(10, {ext.MinX, ext.MinY});
    out.Pair(9, "$EXTMAX");
    out.Point(10, {ext.MaxX, ext.MaxY});
    out.Pair(9, "$LIMMIN");
    out.Real(10, ext.MinX);
    out.Real(20, ext.MinY);
    out.Pair(9, "$LIMMAX");
    out.Real(10, ext.MaxX);
    out.Real(20, ext.MaxY);
    // Line type patterns and the text size are paper millimetres; the scale brings them to drawing
    // size, as a draughtsman's template would.
    out.Pair(9, "$LTSCALE");
    out.Real(40, scale);
    out.Pair(9, "$DIMSCALE");
    out.Real(40, scale);
    out.Pair(9, "$TEXTSIZE");
    out.Real(40, 2.5 * scale);
    out.Pair(0, "ENDSEC");
}

void WriteLineType(TDxfOut& out, std::string_view name, std::string_view description,
                   std::span<const double> pattern) {
    double total = 0;
    for (double d : pattern)
        total += d < 0 ? -d : d;
    out.Pair(0, "LTYPE");
    out.Pair(2, name);
    out.Int(70, 0);
    out.Pair(3, description);
    out.Int(72, 65);  // 'A': alignment code of every line type
    out.Int(73, static_cast<int>(pattern.size()));
    out.Real(40, total);
    for (double d : pattern)
        out.Real(49, d);  // dash > 0, gap < 0
}

// `stamped`: the stamp's layer is named too (only where a stamp is drawn, so the files of a passing
// design stay as they were).
void WriteTables(TDxfOut& out, bool stamped) {
    out.Pair(0, "SECTION");
    out.Pair(2, "TABLES");

    out.Pair(0, "TABLE");
    out.Pair(2, "LTYPE");
    out.Int(70, 3);
    WriteLineType(out, "CONTINUOUS", "Solid line", {});
    constexpr std::array<double, 2> kDashed = {4.0, -2.0};
    WriteLineType(out, "DASHED", "__ __ __", kDashed);
    constexpr std::array<double, 4> kCenter = {12.0, -2.5, 1.0, -2.5};
    WriteLineType(out, "CENTER", "____ _ ____", kCenter);
    out.Pair(0, "ENDTAB");

    out.Pair(0, "TABLE");
    out.Pair(2, "LAYER");
    out.Int(70, static_cast<int>(LayerDefs.size()) + (stamped ? 2 : 1));
    auto layer = [&out](std::string_view name, int color, std::string_view line_type) {
        out.Pair(0, "LAYER");
        out.Pair(2, name);
        out.Int(70, 0);
        out.Int(62, color);
        out.Pair(6, line_type);
    };
    layer("0", 7, "CONTINUOUS");
    for (const TLayerDef& def : LayerDefs)
        layer(def.Name, def.AciColor, def.LineType);
    if (stamped) {
        const TLayerDef& def = *FindLayerDef(lyPecat);
        layer(def.Name, def.AciColor, def.LineType);
    }
    out.Pair(0, "ENDTAB");

    out.Pair(0, "TABLE");
    out.Pair(2, "STYLE");
    out.Int(70, 1);
    out.Pair(0, "STYLE");
    out.Pair(2, "STANDARD");
    out.Int(70, 0);
    out.Real(40, 0.0);   // variable height: every text carries its own
    out.Real(41, 0.85);  // width factor
    out.Real(50, 0.0);   // oblique angle
    out.Int(71, 0);
    out.Real(42, 2.5);  // last height used
    out.Pair(3, "arial.ttf");
    out.Pair(4, "");
    out.Pair(0, "ENDTAB");

    out.Pair(0, "ENDSEC");
}

void WritePolylineStart(TDxfOut& out, std::string_view layer, bool closed) {
    out.Pair(0, "POLYLINE");
    out.Pair(8, layer);
    out.Int(66, 1);  // vertices follow
    out.Int(70, closed ? 1 : 0);
    out.Point(10, {0.0, 0.0});  // the polyline's own point carries no meaning
}

void WriteVertex(TDxfOut& out, std::string_view layer, TPt p) {
    out.Pair(0, "VERTEX");
    out.Pair(8, layer);
    out.Point(10, p);
}

void WritePolyline(TDxfOut& out, const TEnt& ent, std::string_view layer) {
    const std::size_t n = ent.Pts.size();
    if (ent.Filled && (n == 3 || n == 4)) {
        // A solid takes its third and fourth corners crosswise: a rectangle given around its edge is
        // written 1, 2, 4, 3, and a triangle repeats its third point.
        out.Pair(0, "SOLID");
        out.Pair(8, layer);
        out.Point(10, ent.Pts[0]);
        out.Point(11, ent.Pts[1]);
        out.Point(12, n == 4 ? ent.Pts[3] : ent.Pts[2]);
        out.Point(13, ent.Pts[2]);
    }
    // A fill on the fill layer is the solid alone; elsewhere (arrowheads) the outline goes with it.
    if (ent.Filled && ent.Layer == lyIspuna) return;
    WritePolylineStart(out, layer, ent.Closed);
    for (const TPt& p : ent.Pts)
        WriteVertex(out, layer, p);
    out.Pair(0, "SEQEND");
    out.Pair(8, layer);
}

void WriteCircle(TDxfOut& out, const TEnt& ent, std::string_view layer) {
    const TPt c = ent.Pts[0];
    const double r = ent.Radius;
    if (!ent.Filled) {
        out.Pair(0, "CIRCLE");
        out.Pair(8, layer);
        out.Point(10, c);
        out.Real(40, r);
        return;
    }
    // R12 has no filled circle: a closed polyline of two half circles on a circle of radius r/2,
    // as wide as r, covers the disc up to radius r.
    WritePolylineStart(out, layer, true);
    out.Real(40, r);  // start width
    out.Real(41, r);  // end width
    for (const double dx : {-r / 2.0, r / 2.0}) {
        WriteVertex(out, layer, {c.X + dx, c.Y});
        out.Real(42, 1.0);  // bulge of a half circle
    }
    out.Pair(0, "SEQEND");
    out.Pair(8, layer);
}

// Group 73 counts 0 baseline, 1 bottom, 2 middle, 3 top; the drawing has no "bottom".
std::string_view VerticalCode(TVAlign v) {
    switch (v) {
        case TVAlign::Middle:
            return "2";
        case TVAlign::Top:
            return "3";
        case TVAlign::Baseline:
            break;
    }
    return "0";
}

void WriteOneText(TDxfOut& out, const TEnt& ent, std::string_view layer) {
    const TPt p = ent.Pts[0];
    out.Pair(0, "TEXT");
    out.Pair(8, layer);
    out.Point(10, p);
    out.Real(40, ent.Height);
    out.Pair(1, DxfText(ent.Text));
    if (ent.Angle != 0) out.Real(50, ent.Angle);
    out.Pair(7, "STANDARD");
    if (ent.HAlign != THAlign::Left || ent.VAlign != TVAlign::Baseline) {
        out.Int(72, static_cast<int>(ent.HAlign));
        out.Pair(73, VerticalCode(ent.VAlign));
        // Readers place aligned text by this second point and ignore the first.
        out.Point(11, p);
    }
}

// A text with subscripts as one TEXT per run, as the report sets it: a subscript smaller and lowered.
// Each run is fitted (group 72 = 5) between its start and its end by the Arial widths of the style's
// font, so the runs meet where they should in any font a reader substitutes: left on its own
// baseline point alone, a run in a wider font would run into the next.
void WriteText(TDxfOut& out, const TEnt& ent, std::string_view layer) {
    if (!HasSubscript(ent.Text)) {
        WriteOneText(out, ent, layer);
        return;
    }
    const TPt o = TextBaselinePoint(ent);
    const double a = ent.Angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    for (const TPrintedRun& r : PrintedRuns(ent.Text, ent.HAlign, ent.Height / kCapsPerEm)) {
        const double height = r.Em * kCapsPerEm;
        const double width = TextWidth(r.Markup, height);
        const TPt start{o.X + r.Along * c - r.Across * s, o.Y + r.Along * s + r.Across * c};
        out.Pair(0, "TEXT");
        out.Pair(8, layer);
        out.Point(10, start);
        out.Real(40, height);
        out.Pair(1, DxfText(r.Markup));
        if (ent.Angle != 0) out.Real(50, ent.Angle);
        out.Pair(7, "STANDARD");
        if (width > 0) {
            out.Int(72, 5);  // fit: the height kept, the width the two points give
            out.Point(11, {start.X + width * c, start.Y + width * s});
        }
    }
}

void WriteEntity(TDxfOut& out, const TEnt& ent) {
    const std::string_view layer = LayerName(ent.Layer);
    // The model checks nothing; an entity without the points of its kind would make readers fail.
    const std::size_t needed = ent.Kind == ekLine ? 2 : 1;
    if (ent.Pts.size() < needed) return;
    switch (ent.Kind) {
        case ekLine:
            out.Pair(0, "LINE");
            out.Pair(8, layer);
            out.Point(10, ent.Pts[0]);
            out.Point(11, ent.Pts[1]);
            break;
        case ekPolyline:
            WritePolyline(out, ent, layer);
            break;
        case ekCircle:
            WriteCircle(out, ent, layer);
            break;
        case ekText:
            WriteText(out, ent, layer);
            break;
    }
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\U+%04X", unit);
    out += buf;
}

}  // namespace

// Only the program's tokens become AutoCAD codes; every other character is literal: "%" as "%%%",
// "^" as "^ ", "\" as "\U+005C", tabs and line breaks as blanks, what CleanText drops left out.
std::string DxfText(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    auto literal = [&out](char32_t cp) {
        // A line break would end the group value and shift every later pair.
        if (cp == U'\t' || cp == U'\n' || cp == U'\r') cp = U' ';
        if (IsDroppedCharacter(cp)) return;
        // Characters a CAD program reads as codes: "%%" opens a special character, "^" a control
        // character, "\U+" an escape. "%%%" is the percent sign, "^ " the caret, and the backslash
        // goes as its own escape.
        if (cp == U'%') {
            out += "%%%";
        } else if (cp == U'^') {
            out += "^ ";
        } else if (cp == U'\\') {
            AppendUnicodeEscape(out, 0x5C);
        } else if (const int byte = Cp1250Byte(cp); byte >= 0) {
            out += static_cast<char>(byte);
        } else if (cp <= 0xFFFF) {
            AppendUnicodeEscape(out, static_cast<unsigned>(cp));
        } else {
            // The escape holds one UTF-16 unit, so a character beyond the first plane takes two.
            const unsigned v = static_cast<unsigned>(cp) - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        }
    };
    // The program's tokens become AutoCAD codes, written as they are; everything else, user texts
    // and the characters of their references included, is literal text.
    for (std::size_t pos = 0; pos < markup.size();) {
        if (markup[pos] == '\\') {
            const TTok* match = nullptr;
            for (const TTok& tok : kTokens)
                if (markup.substr(pos, tok.Markup.size()) == tok.Markup) {
                    match = &tok;
                    break;
                }
            if (match != nullptr) {
                out += match->CadText;
                pos += match->Markup.size();
                continue;
            }
        }
        if (char32_t code = 0; const std::size_t len = NumericReferenceAt(markup, pos, code)) {
            literal(code);
            pos += len;
            continue;
        }
        literal(NextCodePoint(markup, pos));
    }
    return out;
}

std::string DxfBytes(const TDrawing& drawing) {
    TDxfOut out;
    WriteHeader(out, drawing.GetExtents(), drawing.Scale);
    const bool stamped = std::any_of(drawing.Entities().begin(), drawing.Entities().end(),
                                     [](const TEnt& ent) { return ent.Layer == lyPecat; });
    WriteTables(out, stamped);
    out.Pair(0, "SECTION");
    out.Pair(2, "BLOCKS");
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "ENTITIES");
    for (const TEnt& ent : drawing.Entities())
        WriteEntity(out, ent);
    out.Pair(0, "ENDSEC");
    out.Pair(0, "EOF");
    return out.Take();
}

void WriteDxf(const TDrawing& drawing, std::ostream& out) {
    const std::string bytes = DxfBytes(drawing);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteDxf(const TDrawing& drawing, const std::string& path) {
    WriteFileAtomic(path, DxfBytes(drawing));
}

TDxfExportPaths DxfExportPaths(std::string_view chosen) {
    const std::size_t slash = chosen.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.rfind('.');
    std::string_view base = chosen;
    if (dot != std::string_view::npos && dot > name_start) base = chosen.substr(0, dot);
    return {std::string(chosen), std::string(base) + "_geometrija.dxf",
            std::string(base) + "_naprezanja.dxf"};
}

void WriteDxfExport(const TVornakInput& in, const TCalcResult& result, const std::string& chosen) {
    const TDxfExportPaths paths = DxfExportPaths(chosen);
    TDrawing drawing;
    BuildDrawingByKey(TDrawingKey::Sheet, in, result, drawing);
    const std::string sheet = DxfBytes(drawing);
    BuildDrawingByKey(TDrawingKey::Geometry, in, result, drawing);
    const std::string geometry = DxfBytes(drawing);
    BuildDrawingByKey(TDrawingKey::Pressure, in, result, drawing);
    const std::string pressure = DxfBytes(drawing);
    // One set: all three are written before any is replaced, so a failure keeps the old three.
    WriteFileSetAtomic({{paths.Sheet, sheet}, {paths.Geometry, geometry}, {paths.Pressure, pressure}});
}

}  // namespace vornak

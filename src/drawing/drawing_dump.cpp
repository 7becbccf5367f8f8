// The text dump of a drawing.
#include "drawing/drawing_dump.h"

#include "drawing/layer.h"

#include "text/number_text.h"

namespace vornak {

namespace {

// Every number goes through FloatToText with 4 decimals, so equal drawings dump to equal text and
// differences show up as plain text diffs.
std::string Num(double v) {
    return FloatToText(4, v);
}

// A kind value outside the four listed yields "?" instead of failing, so the dump still completes.
const char* KindName(TEntKind kind) {
    switch (kind) {
        case ekLine:
            return "LINE";
        case ekPolyline:
            return "POLYLINE";
        case ekCircle:
            return "CIRCLE";
        case ekText:
            return "TEXT";
    }
    return "?";
}

}  // namespace

// The header line comes first, then one line per entity in Entities() order. Every field is
// printed even where the kind does not use it, so a LINE still shows r, text and h, and all lines
// have the same columns.
std::string DumpDrawing(const TDrawing& drawing) {
    const TExtents e = drawing.GetExtents();
    std::string out = "DRAWING scale=" + Num(drawing.Scale) + " count=" + std::to_string(drawing.EntCount) +
                      " extents=(" + Num(e.MinX) + "," + Num(e.MinY) + "," + Num(e.MaxX) + "," + Num(e.MaxY) +
                      ")\n";
    for (const TEnt& ent : drawing.Entities()) {
        const TLayerDef* layer = FindLayerDef(ent.Layer);
        out += KindName(ent.Kind);
        out += '\t';
        // A layer number without a definition is printed as the number itself, so the column is
        // never empty.
        out += layer != nullptr ? std::string(layer->Name) : std::to_string(ent.Layer);
        out += "\tpts=";
        for (std::size_t j = 0; j < ent.Pts.size(); ++j) {
            // Points are joined by ';' with none before the first, e.g. two points give
            // "(x1,y1);(x2,y2)".
            if (j > 0) out += ';';
            out += "(" + Num(ent.Pts[j].X) + "," + Num(ent.Pts[j].Y) + ")";
        }
        out += "\tclosed=" + std::string(ent.Closed ? "1" : "0");
        out += "\tfilled=" + std::string(ent.Filled ? "1" : "0");
        out += "\tr=" + Num(ent.Radius);
        out += "\ttext=\"" + ent.Text + "\"";
        out += "\th=" + Num(ent.Height);
        out += "\tang=" + Num(ent.Angle);
        // Alignments are printed as their underlying integer values, not as names.
        out += "\tha=" + std::to_string(static_cast<std::int32_t>(ent.HAlign));
        out += "\tva=" + std::to_string(static_cast<std::int32_t>(ent.VAlign));
        out += '\n';
    }
    return out;
}

}  // namespace vornak

// AutoCAD Release 12 drawing exchange files (ASCII DXF, code page 1250, CR LF) of a drawing, and the
// three files of one DXF export: the reinforcement sheet, the geometry and the contact pressures.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"

namespace vornak {

// The whole file as bytes: header with extents and scale variables, the line type, layer and style
// tables, an empty block section and the entities in drawing order.
std::string DxfBytes(const TDrawing& drawing);

void WriteDxf(const TDrawing& drawing, std::ostream& out);

// Replaces the file atomically; a FileError names it and the previous file stays as it was.
void WriteDxf(const TDrawing& drawing, const std::string& path);

// The value of a text entity as written, in code page 1250 bytes: the symbol markup turned into
// AutoCAD codes, every control character a blank, and every character the code page cannot hold a
// "\U+XXXX" escape (a character beyond U+FFFF as two escapes, its UTF-16 surrogates).
std::string DxfText(std::string_view markup);

struct TDxfExportPaths {
    std::string Sheet;     // the path the user chose
    std::string Geometry;  // base + "_geometrija.dxf"
    std::string Pressure;  // base + "_naprezanja.dxf"
};

// The base is the chosen path without the last suffix of its file name ("a.b.dxf" -> "a.b"); a
// name without a suffix, or one that only starts with a dot, is kept whole.
TDxfExportPaths DxfExportPaths(std::string_view chosen);

// Builds the three drawings of a calculated project and writes them under DxfExportPaths(chosen).
// All three are built before the first file is written.
void WriteDxfExport(const TVornakInput& in, const TCalcResult& result, const std::string& chosen);

}  // namespace vornak

// The geometry drawing ("GEOMETRIJA"): plan with dimension chains and cut marks, sections A-A and
// B-B; the plan, dimension, cut-mark and section steps are shared with the reinforcement sheet.
#pragma once

#include <vector>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/footing.h"
#include "model/input.h"

namespace vornak {

// At the scale DrawingScale gives, or at `scale` (the denominator) when it is positive: the scale
// sets the sizes of texts, marks and dimension spacing in drawing millimetres.
void BuildGeometryDrawing(const TVornakInput& in, TDrawing& drawing, double scale = 0);

// Base, upper step or top face with hip lines, the column and the axes, centred at (x, y).
void DrawPlanOutline(const TVornakInput& in, TDrawing& drawing, double x, double y);
// Overall dimensions and chains below and left of the plan centred at (x, y).
void DrawPlanDims(const TVornakInput& in, TDrawing& drawing, double x, double y);
// The cut marks A (along x) and B (along y) beside the plan centred at (x, y).
void DrawSectionMarks(const TVornakInput& in, TDrawing& drawing, double x, double y);

struct TOutline {
    std::vector<double> Xs;  // mm from the centre, along the cut
    std::vector<double> Ys;  // mm above the base
};

// A bar mark: the number in a circle 2.5 paper mm in radius centred at (x, y), on TEKST.
void AddMark(TDrawing& drawing, double x, double y, int mark);

// The footing body cut along `axis` ('x' or 'y').
TOutline SectionOutline(const TVornakInput& in, TAxis axis);

// The level of the sections' base below a plan centred at (0, 0), at the drawing's scale: the
// column stub with its width dimension stands 48 paper mm and 200 mm below the plan's lower edge.
// A terrain line (with its level mark) rising above that dimension, as in a deep foundation,
// takes the sections down by as much, so that it stays clear of the plan.
double SectionBaseLevel(const TVornakInput& in, const TDrawing& drawing);

// One section along `axis` with the base centre at (x0, y0). The bars come from result.BarX and
// result.BarY and are drawn only with with_bars and when BarX has bars.
void DrawSection(const TVornakInput& in, const TCalcResult& result, TDrawing& drawing, TAxis axis, double x0,
                 double y0, bool with_bars, bool with_dims);

}  // namespace vornak

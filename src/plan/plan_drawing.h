// The foundation plan as a drawing: grid lines with their bubbles and the chains of axis spacings,
// every footing's outline at its position and rotation with its column, mark and type, the
// dimensions of footings that stand off their axes, the table of types, frame and title block.
// The drawing is an ordinary TDrawing, so the screen, SVG, PDF and DXF draw it as they draw a sheet.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "plan/plan_design.h"

namespace vornak {

enum class TPlanPaper { Auto, A3, A2, A1 };

struct TPlanDrawingOptions {
    // Auto: the smallest of A3, A2 and A1 (landscape) that holds the plan at 1:100, else A1 at the
    // largest standard scale that holds it. A paper given: the largest standard scale it holds.
    TPlanPaper Paper = TPlanPaper::Auto;
    // The scale's denominator; 0 chooses it with the paper.
    double Scale = 0;
    // With a scale: the frame just holds the plan, the side column and the title block, for a page
    // of the report that chooses its own paper.
    bool Tight = false;
};

// The plan's grid: the distinct X positions (axes 1, 2, 3 ... from left to right) and Y positions
// (axes A, B, C ... from bottom to top) of the footings, in metres. Positions within kAxisTolerance
// of the first of a run share one axis, which stands where most of them are (the lowest of equally
// common positions); a footing off its axis is dimensioned to it.
inline constexpr double kAxisTolerance = 0.5;  // m
struct TPlanAxes {
    std::vector<double> X, Y;
};
TPlanAxes PlanAxes(const TPlan& plan);

// "A" ... "Z", "AA", "AB" ...: the label of the i-th axis in Y (from 0).
std::string AxisLetter(std::size_t i);

// The footing is not designed, or its type does not pass every check with its own loads.
bool FootingFails(const TPlanDesign& design, const TPlanGrouping& grouping, std::size_t footing);

// The footing's plan dimensions B x L in metres as the drawing shows them: its type's, else its own
// design's, else its fixed dimensions; {0, 0} when it has none.
std::pair<double, double> DrawnFootingSize(const TPlan& plan, const TPlanDesign& design,
                                           const TPlanGrouping& grouping, std::size_t footing);

// The whole sheet. Project texts (company, project, building, designer, date ...) come from the
// plan's shared data. Drawing units are millimetres of the plan (X = 1 m is at 1000).
void BuildPlanDrawing(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                      TDrawing& drawing, const TPlanDrawingOptions& options = {});

}  // namespace vornak

// The reinforcement drawing sheet ("NACRT"): plan with bars, sections A-A and B-B with bars, the
// bending shapes, the bar schedule, the bill of materials, notes, frame and title block.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"

namespace vornak {

// The stamp across a sheet whose design fails a check, on its own layer.
inline constexpr std::string_view kFailStamp = "NE ZADOVOLJAVA - NIJE ZA IZVEDBU";

// At the scale DrawingScale gives, or at `scale` (the denominator, e.g. 25 for 1:25) when it is
// positive: the report prints the sheet at the largest standard scale its page holds, and the
// sheet's labels say that scale.
void BuildReinforcementSheet(const TVornakInput& in, const TCalcResult& result, TDrawing& drawing,
                             double scale = 0);

// Both bar layers in plan with their leaders, marks and labels, centred at (x, y).
void DrawPlanRebar(const TVornakInput& in, const TCalcResult& result, TDrawing& drawing, double x, double y);

// The U shape of one bar mark with its dimensions and label; (x, y) is the lower left corner of the U.
void DrawBarShape(TDrawing& drawing, const TBarSet& bar, double x, double y);

// The title block, paper mm.
inline constexpr double kTitleBlockWidth = 130;
inline constexpr double kTitleBlockHeight = 75;

// The title block in the lower right corner of the frame `e`, kTitleBlockWidth paper mm wide: from
// the top the company, the project, the building, the content (symbol markup), the designer and the
// checker (each with room to sign), a row of scale (the denominator's text), date, revision and
// drawing number, and a strip naming the program. The label column is 30 wide; long values wrap
// inside their rows or end in an ellipsis, so no text ever grows the sheet.
void DrawTitleBlock(const TVornakInput& in, TDrawing& d, const TExtents& e, const std::string& scale,
                    const std::string& content);

// A ruled table whose top left corner is (x, y): column widths in paper mm, rows 6 paper mm high,
// cells separated by "|". The first column is left-aligned, the others right-aligned.
void DrawTable(TDrawing& drawing, std::span<const double> widths, double x, double y,
               const std::vector<std::string>& rows, const std::string& title);

}  // namespace vornak

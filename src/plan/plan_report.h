// The plan's report as a document for the report writers (RTF, Word, PDF): title page, contents,
// the summary per footing, the types, overlaps and footings without a design, the bar schedule and
// bill of quantities, the plan drawing, then per type the full calculation of its governing member
// and the utilisations of its other members.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"
#include "export/report_walker.h"
#include "plan/plan_design.h"

namespace vornak {

// The report's key of the plan drawing's figure.
inline constexpr std::string_view kPlanDrawingKey = "PLAN TEMELJA";

// The source of a report made from the plan file at `path`: its name and checksum (FileError when
// it cannot be read).
TReportSource PlanReportSource(const std::string& path);

// The plan's own chapters (summary, types, problems, quantities, drawing) as report items.
TReport PlanChapters(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                     const std::vector<std::string>& overlaps, bool with_drawing);

// The plan drawing as the report prints it: on a landscape page of its own, built at the scale it
// is printed at (1:100 or 1:200 on the smallest page that holds it), so its labels state it.
TReportFigure PlanDrawingFigure(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping);

// The whole document. `drawing` is the plan drawing's figure (PlanDrawingFigure); one without a
// drawing leaves its chapter out. Each type's governing member is calculated anew with the type's
// dimensions.
TReportDocument PlanReportDocument(const TPlan& plan, const TPlanDesign& design,
                                   const TPlanGrouping& grouping, const std::vector<std::string>& overlaps,
                                   std::string_view date, const TReportSource& source = {},
                                   TReportFigure drawing = {});

// True when `path` ends in ".rtf", ".docx" or ".pdf" (any case): the report as a document of that
// format (RTF by the engine's writer, PDF and Word by the printed documents' writers).
bool IsPlanDocumentPath(const std::string& path);

}  // namespace vornak

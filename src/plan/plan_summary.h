// The plan's summary table and bill of quantities as plain text.
#pragma once

#include <string>
#include <vector>

#include "plan/plan_design.h"

namespace vornak {

// Per footing: mark, position, type, B x L x H, bars, governing check and utilisation, verdict;
// then per type its members, governing member and quantities times count; then the totals, the
// extra concrete and cost of grouping, the footings not designed and the overlaps. UTF-8, LF.
std::string PlanSummaryText(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                            const std::vector<std::string>& overlaps);

// The plan's report as text (UTF-8, CR LF): the summary, then per type the utilisations of all its
// members and the full calculation of its governing member with the type's dimensions.
std::string PlanReportText(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                           const std::vector<std::string>& overlaps);

// The overlaps of the grouped plan: every footing with its type's plan dimensions.
std::vector<std::string> GroupedOverlaps(const TPlan& plan, const TPlanGrouping& grouping);

}  // namespace vornak

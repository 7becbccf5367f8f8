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

// The overlaps of the grouped plan: every footing with its type's plan dimensions.
std::vector<std::string> GroupedOverlaps(const TPlan& plan, const TPlanGrouping& grouping);

}  // namespace vornak

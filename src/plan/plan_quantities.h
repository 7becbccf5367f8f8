// The plan's bar schedule and bill of quantities: each type's bars times its members, and every
// footing's quantities and cost as the single-footing bill of quantities gives them for its type.
#pragma once

#include <cstddef>
#include <vector>

#include "calc/schedule.h"
#include "design/cost.h"
#include "plan/plan_design.h"

namespace vornak {

struct TPlanTypeQuantities {
    std::size_t Type = 0;    // index into TPlanGrouping::Types
    std::size_t Count = 0;   // members
    TBarSchedule Schedule;   // one footing of the type: its two marks and masses per diameter
    TQuantities Quantities;  // the members together, each with its own depth and column
    TCostParts Cost;         // EUR, the members together
    double OwnConcrete = 0;  // m3, the members with their own designs
    double OwnCost = 0;      // EUR, the same
    double ExtraConcrete() const { return Quantities.Concrete - OwnConcrete; }
    double ExtraCost() const { return Cost.Total - OwnCost; }
};

struct TPlanQuantities {
    std::vector<TPlanTypeQuantities> Types;  // in the order of the grouping's types
    // Per footing of the plan its quantities with its type's design; zero for one not designed.
    std::vector<TQuantities> Footings;
    std::vector<TDiameterMass> SteelPerDiameter;  // kg over the whole plan, ascending diameters
    TQuantities Total;
    TCostParts Cost;  // EUR, the plan's unit prices
};

// The quantities of the grouped plan. A type's bars are the same for each member (one design);
// concrete, blinding, formwork and excavation are each member's own with the type's B, L and H.
TPlanQuantities PlanQuantities(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping);

}  // namespace vornak

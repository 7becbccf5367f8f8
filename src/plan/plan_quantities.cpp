// The plan's quantities, summed footing by footing from the single-footing quantities.
#include "plan/plan_quantities.h"

#include <map>

namespace vornak {

namespace {

// Adds member by member; the same holds for the cost overload below, which also adds the total.
void Add(TQuantities& sum, const TQuantities& q) {
    sum.Concrete += q.Concrete;
    sum.Blinding += q.Blinding;
    sum.Steel += q.Steel;
    sum.Formwork += q.Formwork;
    sum.Excavation += q.Excavation;
}

void Add(TCostParts& sum, const TCostParts& c) {
    sum.Concrete += c.Concrete;
    sum.Blinding += c.Blinding;
    sum.Steel += c.Steel;
    sum.Formwork += c.Formwork;
    sum.Excavation += c.Excavation;
    sum.Total += c.Total;
}

}  // namespace

TPlanQuantities PlanQuantities(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping) {
    TPlanQuantities out;
    // One slot per plan footing. Footings that belong to no type keep default quantities.
    out.Footings.resize(plan.Footings.size());
    std::map<int, double> per_dia;
    for (std::size_t ti = 0; ti < grouping.Types.size(); ++ti) {
        const TPlanType& t = grouping.Types[ti];
        TPlanTypeQuantities q;
        q.Type = ti;
        q.Count = t.Members.size();
        // A type's schedule is computed once, because each member has the same bars, and its total
        // steel is passed for every member.
        q.Schedule = BarSchedule(t.BarX, t.BarY);
        for (const std::size_t f : t.Members) {
            // A member index outside the plan is skipped, so it adds neither quantities nor cost.
            if (f >= plan.Footings.size()) continue;
            const TVornakInput in = MemberInput(plan, t, f);
            const TQuantities fq = FootingQuantities(in, q.Schedule.Total);
            out.Footings[f] = fq;
            Add(q.Quantities, fq);
            Add(q.Cost, PriceQuantities(in, fq));
            // Own-design figures are summed only for footings that have a design of their own.
            // Type minus own then gives the extra cost of grouping.
            if (f < design.Footings.size() && design.Footings[f].Designed) {
                q.OwnConcrete += design.Footings[f].Design.Quantities.Concrete;
                q.OwnCost += design.Footings[f].Design.Cost.Total;
            }
        }
        for (const TDiameterMass& d : q.Schedule.Totals)
            per_dia[d.Dia] += d.Mass * static_cast<double>(q.Count);
        Add(out.Total, q.Quantities);
        Add(out.Cost, q.Cost);
        out.Types.push_back(std::move(q));
    }
    for (const auto& [dia, mass] : per_dia)
        out.SteelPerDiameter.push_back({dia, mass});
    return out;
}

}  // namespace vornak

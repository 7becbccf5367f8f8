// Plan summary text.
#include "plan/plan_summary.h"

#include "calc/calculate.h"
#include "calc/schedule.h"
#include "design/cost.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"

namespace vornak {

namespace {

// Every number in the summary is written through this one helper, so all columns share one format,
// with a fixed count of decimals per column.
std::string Num(double v, int decimals) {
    return FloatToTextComma(decimals, v);
}

// An empty bar set prints as "-", so its column stays filled. A set with bars has its markup
// turned into plain text.
std::string Bars(const TBarSet& b) {
    return b.NumBars > 0 ? MarkupToPlain(BarsText(b)) : "-";
}

}  // namespace

// Gives each footing the B and L of its type. A footing with a negative TypeOf, or one past the
// end of TypeOf, keeps 0 for both. OverlappingFootings then checks the whole plan with these type
// dimensions instead of each footing's own.
std::vector<std::string> GroupedOverlaps(const TPlan& plan, const TPlanGrouping& grouping) {
    std::vector<double> b(plan.Footings.size(), 0), l(plan.Footings.size(), 0);
    for (std::size_t i = 0; i < plan.Footings.size() && i < grouping.TypeOf.size(); ++i) {
        if (grouping.TypeOf[i] < 0) continue;
        const TPlanType& t = grouping.Types[static_cast<std::size_t>(grouping.TypeOf[i])];
        b[i] = t.B;
        l[i] = t.L;
    }
    return OverlappingFootings(plan, b, l);
}

std::string PlanSummaryText(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& g,
                            const std::vector<std::string>& overlaps) {
    std::string out;
    const auto line = [&](const std::string& s) { out += s + "\n"; };
    // The project name is appended after ": " only when it is not empty.
    line("PLAN TEMELJA" + (plan.Shared.Projekt.empty() ? std::string() : ": " + plan.Shared.Projekt));
    line("Temelja: " + std::to_string(plan.Footings.size()) + ", tipova: " + std::to_string(g.Types.size()));
    line("");
    line(PadRight("Oznaka", 8) + PadLeft("X [m]", 9) + PadLeft("Y [m]", 9) + PadLeft("Kut", 7) + "  " +
         PadRight("Tip", 5) + PadRight("B x L x H [m]", 20) + PadRight("Šipke x", 15) +
         PadRight("Šipke y", 15) + PadRight("Mjerodavna provjera", 34) + PadLeft("Iskor. [%]", 11) +
         "  Ocjena");
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        const TPlanFooting& f = plan.Footings[i];
        std::string row = PadRight(f.Mark, 8) + PadLeft(Num(f.X, 2), 9) + PadLeft(Num(f.Y, 2), 9) +
                          PadLeft(Num(f.Rotation, 1), 7) + "  ";
        // A footing with no TypeOf entry is treated like one with a negative type: it is
        // undesigned.
        const int ti = i < g.TypeOf.size() ? g.TypeOf[i] : -1;
        if (ti < 0) {
            // The reason comes from the design entry at the same index. It is empty when the
            // design holds fewer footings than the plan.
            const std::string why =
                i < design.Footings.size() ? MarkupToPlain(design.Footings[i].Problem) : "";
            line(row + PadRight("-", 5) + "NIJE DIMENZIONIRAN: " + why);
            continue;
        }
        const TPlanType& t = g.Types[static_cast<std::size_t>(ti)];
        // Finds the footing's position k in its type's member list, because Checks, Ratios and
        // Passes are indexed by that position, not by the footing's index. The loop has no bound,
        // so every typed footing must appear among its type's Members.
        std::size_t k = 0;
        while (t.Members[k] != i)
            ++k;
        // Ratios are fractions printed as percent with one decimal. For example, a ratio of 0.873
        // prints as 87.3 %.
        row += PadRight(t.Name, 5) + PadRight(Num(t.B, 2) + " x " + Num(t.L, 2) + " x " + Num(t.H, 2), 20) +
               PadRight(Bars(t.BarX), 15) + PadRight(Bars(t.BarY), 15) +
               PadRight(MarkupToPlain(t.Checks[k]), 34) + PadLeft(Num(100 * t.Ratios[k], 1), 11) + "  " +
               (t.Passes[k] ? "zadovoljava" : "NE ZADOVOLJAVA");
        line(row);
    }
    line("");
    line("TIPOVI TEMELJA");
    // Governing is a position in Members, like k above. The governing footing's mark, check and
    // ratio are all read at that same position.
    for (const TPlanType& t : g.Types) {
        std::string members;
        for (std::size_t f : t.Members)
            members += (members.empty() ? "" : ", ") + plan.Footings[f].Mark;
        line("Tip " + t.Name + ": " + Num(t.B, 2) + " x " + Num(t.L, 2) + " x " +
             MarkupToPlain(unit::QuantityText(2, t.H, unit::Metre)) + ", " + Bars(t.BarX) + " / " +
             Bars(t.BarY) + "; mjerodavan " + plan.Footings[t.Members[t.Governing]].Mark + " (" +
             MarkupToPlain(t.Checks[t.Governing]) + " " + Num(100 * t.Ratios[t.Governing], 1) +
             " %); članovi (" + std::to_string(t.Members.size()) + "): " + members);
    }
    line("");
    line("ISKAZ MATERIJALA");
    line(PadRight("Tip", 5) + PadLeft("Kom.", 6) + PadLeft("Beton [m3]", 13) + PadLeft("Ukupno [m3]", 13) +
         PadLeft("Armatura [kg]", 15) + PadLeft("Ukupno [kg]", 13) + PadLeft("Cijena [EUR]", 14) +
         PadLeft("Ukupno [EUR]", 14));
    // Each quantity is counted once per member. For example, a type with 4 members of 0.9 m3 adds
    // 3.6 m3 to the concrete total.
    double concrete = 0, steel = 0, cost = 0;
    for (const TPlanType& t : g.Types) {
        const double n = static_cast<double>(t.Members.size());
        concrete += n * t.Concrete;
        steel += n * t.Steel;
        cost += n * t.Cost;
        line(PadRight(t.Name, 5) + PadLeft(std::to_string(t.Members.size()), 6) +
             PadLeft(Num(t.Concrete, 3), 13) + PadLeft(Num(n * t.Concrete, 3), 13) +
             PadLeft(Num(t.Steel, 1), 15) + PadLeft(Num(n * t.Steel, 1), 13) + PadLeft(Num(t.Cost, 2), 14) +
             PadLeft(Num(n * t.Cost, 2), 14));
    }
    // The widths line the totals up under the "Ukupno" columns of the header: 5+6+13+13 = 37 =
    // 11+26 for concrete, then 15+13 = 28 for steel and 14+14 = 28 for cost.
    line(PadRight("Ukupno", 11) + PadLeft(Num(concrete, 3), 26) + PadLeft(Num(steel, 1), 28) +
         PadLeft(Num(cost, 2), 28));
    line("");
    // The extra amounts are the type totals minus the footings' own totals, so they are what
    // grouping costs over designing each footing alone.
    line("Dodatni beton zbog grupiranja: " +
         MarkupToPlain(unit::QuantityText(3, g.TypeConcrete - g.OwnConcrete, unit::CubicMetre)) + " (" +
         Num(g.ExtraConcretePercent(), 1) +
         " %); dodatni trošak: " + unit::QuantityText(2, g.TypeCost - g.OwnCost, unit::Euro) + ".");
    for (const std::string& o : overlaps)
        line("Temelji se preklapaju: " + o + ".");
    return out;
}

std::string PlanReportText(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                           const std::vector<std::string>& overlaps) {
    // The summary is built with LF; the calculations come with CR LF already.
    const auto crlf = [](std::string_view s) {
        std::string r;
        for (char c : s) {
            if (c == '\n') r += '\r';
            r += c;
        }
        return r;
    };
    std::string out = crlf(PlanSummaryText(plan, design, grouping, overlaps));
    for (const TPlanType& t : grouping.Types) {
        // gov is a footing index in the plan. The governing member is calculated from the plan
        // footing at that index with the type's data, through MemberInput.
        const std::size_t gov = t.Members[t.Governing];
        std::string head = "\n\nTIP " + t.Name + ": PRORAČUN MJERODAVNOG TEMELJA " + plan.Footings[gov].Mark +
                           "\nIskoristivost članova tipa:";
        for (std::size_t k = 0; k < t.Members.size(); ++k)
            head += (k == 0 ? " " : ", ") + plan.Footings[t.Members[k]].Mark + " " +
                    Num(100 * t.Ratios[k], 1) + " %";
        out += crlf(head + "\n\n");
        // A fresh result and report for each type, so no calculation carries into the next one.
        TCalcResult result;
        TReport report;
        Calculate(MemberInput(plan, t, gov), result, report);
        out += report.AsText();
    }
    return out;
}

}  // namespace vornak

// Report section 3.6: one-way shear at d from the column face (HRN EN 1992-1-1, 6.2.2).
#include <algorithm>
#include <string>

#include "calc/context.h"
#include "calc/shear.h"

namespace vornak {

void WriteShearSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("3.6 Poprečna sila (HRN EN 1992-1-1, 6.2.2)");
    rep.AddText("Presjek na udaljenosti d od lica stupa, širina presjeka jednaka širini temelja.");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Smjer|Komb.|s [m]|d [mm]|V_Ed [kN]|v_Rd,c [MPa]|V_Rd,c [kN]|\\eta");

    double eta_max = 0;
    int gov_lc = 0;
    std::string detail = "presjek na d od lica stupa je izvan temelja";
    for (TAxis axis : {axX, axY}) {
        const TShearDirection dir = SearchShear(in, net, axis, DesignAlong(design, axis).DFace,
                                                BarsAlong(design, axis).AsProv, ctx.Policy);
        const std::string letter(1, axis);
        if (!dir.Inside) {
            // A cantilever shorter than d: the cut misses the footing, nothing to check.
            table.AddRow(letter + "|-|presjek izvan temelja|-|0|-|-|0");
        } else {
            // Also when no combination loads the cut (ratio 0): the row of the governing
            // combination, combination 1 then, with its computed values.
            const TShearCut& c = dir.Cut;
            table.AddRow(letter + "|" + CellText(ctx.Lc(dir.Lc).Naziv) + "|" + Num(c.S, 3) + "|" +
                         Num(c.D, 0) + "|" + Num(c.VEd, 1) + "|" + Num(c.Rd.VRdc, 3) + "|" +
                         Num(c.Rd.Force, 1) + "|" + Num(c.Eta, 3));
        }
        if (dir.Inside && (gov_lc == 0 || dir.Eta > eta_max)) {
            gov_lc = dir.Lc;
            detail = "smjer " + letter + ": V_Ed = " + Qty(dir.Cut.VEd, 1, unit::Kilonewton) +
                     ", V_Rd,c = " + Qty(dir.Cut.Rd.Force, 1, unit::Kilonewton);
        }
        eta_max = std::max(eta_max, dir.Eta);
    }
    WriteCheck(ctx, "Poprečna sila: V_Ed \\le V_Rd,c", TCheckId::Shear, eta_max, gov_lc, detail);
}

}  // namespace vornak

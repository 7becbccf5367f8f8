// Report section 3.7: anchorage of the bottom bars of the footing (HRN EN 1992-1-1, 9.8.2.2).
#include <algorithm>
#include <string>

#include "calc/context.h"
#include "calc/shear.h"

namespace vornak {

// For each direction, SearchAnchorage gives the worst point over all combinations. That point
// fills one table row, decides the direction's BarsOk flag, and the largest eta of both directions
// becomes the ratio of the anchorage check.
void WriteAnchorageSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("3.7 Sidrenje armature (HRN EN 1992-1-1, 9.8.2.2)");
    rep.AddText(
        "Sila u armaturi na udaljenosti x od ruba: F_s = R · z_e / z_i, z_i = 0,9 d. R je rezultanta tla na "
        "duljini x, z_e udaljenost R od sile N_Ed (0,15 b_stupa unutar lica). Raspoloživa duljina sidrenja "
        "je "
        "ravni dio šipke od točke x do ruba umanjen za zaštitni sloj, uvećan za vertikalni krak šipke "
        "(konzervativno \\alp_1 = 1,0).");
    rep.AddFormula(
        "l_b,rqd = (\\fi/4)(\\sig_sd/f_bd);   l_bd = max(l_b,rqd; l_b,min);   l_b,min = max(0,3 l_b,rqd; "
        "10\\fi; 100 mm)");
    const double fctd = ConcreteFctd(in);
    const double fbd = BondStrength(in);
    rep.AddFormula("f_bd = 2,25 \\eta_1 \\eta_2 f_ctd = 2,25 · 1,0 · 1,0 · " + Num(fctd, 3) + " = " +
                   Qty(fbd, 3, unit::MegaPascal));
    TRepItem& table = rep.AddTable("");
    table.AddRow(
        "Smjer|x [m]|R [kN]|z_e [m]|F_s [kN]|\\sig_sd [MPa]|l_b,rqd [mm]|l_bd [mm]|raspoloživo [mm]|\\eta");

    double eta_max = 0;
    std::string detail = "nema opterećene točke sidrenja";
    for (TAxis axis : {axX, axY}) {
        const bool along_x = axis == axX;
        const TBarSet& bars = BarsAlong(design, axis);
        const TAnchorage a =
            SearchAnchorage(in, net, axis, bars, DesignAlong(design, axis).DFace, ctx.Policy);
        // The worst point over all combinations; a direction without a usable point has no row.
        if (a.Eta > 0) {
            const TAnchorPoint& w = a.Worst;
            table.AddRow(std::string(1, axis) + "|" + Num(w.X, 3) + "|" + Num(w.R, 1) + "|" + Num(w.Ze, 3) +
                         "|" + Num(w.Fs, 1) + "|" + Num(w.SigmaSd, 1) + "|" + Num(w.LbRqd, 0) + "|" +
                         Num(w.Lbd, 0) + "|" + Num(w.LAv, 0) + "|" + Num(a.Eta, 3));
        }
        (along_x ? res.BarX : res.BarY).BarsOk = bars.BarsOk && a.Eta <= 1;
        // Compared before eta_max is raised, and only on a strict increase. On a tie the x
        // direction keeps the detail, and if both etas are 0 the default text "no loaded anchorage
        // point" remains.
        if (a.Eta > eta_max) {
            detail = "smjer " + std::string(1, axis) + ": l_bd = " + Qty(a.Worst.Lbd, 0, unit::Millimetre) +
                     ", raspoloživo " + Qty(a.Worst.LAv, 0, unit::Millimetre);
        }
        eta_max = std::max(eta_max, a.Eta);
    }
    // The worst point is sought over every combination at once: no single one is named.
    WriteCheck(ctx, "Sidrenje: l_bd \\le raspoloživa duljina", TCheckId::Anchorage, eta_max, 0, detail);
}

}  // namespace vornak

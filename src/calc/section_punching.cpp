// Report section 3.5: punching at the control perimeters and at the column face (HRN EN 1992-1-1, 6.4.4).
#include <cmath>
#include <string>

#include "calc/context.h"
#include "calc/grid_sums.h"
#include "calc/punching.h"
#include "text/user_text.h"

namespace vornak {

// Derives the punching base, ρ_l and d from the bending design. It searches all combinations for
// the governing one and tabulates control perimeters for it alone. It then writes two checks: one
// at the critical perimeter and one at the column face.
void WritePunchingSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    const TPunchBase base = PunchBaseOf(design);
    const double rho = PunchRhoL(in, base);
    const double d = PunchDepth(base);

    rep.AddSubheading("3.5 Proboj (HRN EN 1992-1-1, 6.4.4)");
    rep.AddText(
        "Kontrolni opseg na udaljenosti a \\le 2d od lica stupa; reaktivni tlak unutar opsega umanjuje silu "
        "proboja. "
        "Koeficijent \\bet uzima u obzir momente u oba smjera: \\bet = 1 + k_x (M_Ed,y/V_Ed,red)(u/W_x) + "
        "k_y "
        "(M_Ed,x/V_Ed,red)(u/W_y).");
    rep.AddFormula("\\rho_l = \\sqr(\\rho_lx · \\rho_ly) = " + Num(rho, 5) +
                   ";   C_Rd,c = 0,18/\\gam_c = " + Num(0.18 / in.GamaC, 3));

    // search.Lc is 1-based and selects both the combination shown in the table and the net entry p
    // used below, so net must hold an entry for it.
    const TPunchSearch search = SearchPunching(in, base, net, d, ctx.Policy);
    res.LcPunch = search.Lc;

    // The governing combination on a coarser grid than the search.
    const TLoadCase& lc = ctx.Lc(search.Lc);
    const TPressure& p = net[static_cast<std::size_t>(search.Lc - 1)];
    TRepItem& table = rep.AddTable("Mjerodavna kombinacija " + UserText(lc.Naziv) +
                                   " (d_sr = " + Qty(1000 * d, 0, unit::Millimetre) + " na licu stupa):");
    table.AddRow("a [m]|a/d|d(a) [mm]|u [m]|\\Del V [kN]|V_Ed,red [kN]|\\bet|v_Ed [MPa]|v_Rd,c [MPa]|\\eta");
    // Near a print boundary a perimeter's values come from the cell-by-cell iteration's plane (a
    // no-tension plane of the run sums may differ from it in the last bits), summed in its order.
    TLiteralPressures literal(net);
    // Evaluates one perimeter at distance a. Under the fast policy, a result near a print boundary
    // is recomputed with the literal pressures and the Replay kernels; otherwise the first result
    // is returned. Table rows and the critical-perimeter detail both go through this lambda, so
    // their printed values come from the same path.
    auto perimeter = [&](double a) {
        const TPerimeter per = EvaluatePerimeter(in, base, p, lc.N, lc.Mx, lc.My, a, ctx.Policy);
        if (!ctx.Policy.Fast() || !PerimeterNearPrintBoundary(per)) return per;
        return EvaluatePerimeter(in, base, literal[static_cast<std::size_t>(search.Lc - 1)], lc.N, lc.Mx,
                                 lc.My, a, ctx.Policy.With(TGridKernels::Replay));
    };
    // Each distance returned by PerimeterDistances becomes one table row.
    for (double a : PerimeterDistances(in, d, 0.25)) {
        const TPerimeter per = perimeter(a);
        // An unloaded perimeter shows its length and ΔV, writes V_Ed,red as "≤ 0", dashes the
        // stress columns and prints the ratio as 0.
        if (per.Loaded) {
            table.AddRow(Num(a, 3) + "|" + Num(a / d, 2) + "|" + Num(per.D, 0) + "|" + Num(per.U, 3) + "|" +
                         Num(per.DeltaV, 1) + "|" + Num(per.VRed, 1) + "|" + Num(per.Beta, 3) + "|" +
                         Num(per.VEd, 3) + "|" + Num(per.VRd, 3) + "|" + Num(per.VEd / per.VRd, 3));
        } else {
            table.AddRow(Num(a, 3) + "|" + Num(a / d, 2) + "|-|" + Num(per.U, 3) + "|" + Num(per.DeltaV, 1) +
                         "|\\le 0|-|-|-|0");
        }
    }
    // ACrit > 0 marks that the search found a loaded critical perimeter; otherwise no sentence is
    // added and detail keeps its default text.
    if (search.ACrit > 0) {
        rep.AddText("Najnepovoljniji kontrolni opseg: a = " + Qty(search.ACrit, 3, unit::Metre) + " (" +
                    Num(search.ACrit / d, 2) + " d).");
    }
    std::string detail = "nijedan kontrolni opseg nije opterećen";
    if (search.ACrit > 0) {
        // The critical perimeter is evaluated again only to build the detail text; the check
        // itself uses search.EtaMax from the search.
        const TPerimeter crit = perimeter(search.ACrit);
        detail = "v_Ed = " + Qty(crit.VEd, 3, unit::MegaPascal) +
                 ", v_Rd,c = " + Qty(crit.VRd, 3, unit::MegaPascal) +
                 " na a = " + Qty(search.ACrit, 3, unit::Metre) + " (" + Num(search.ACrit / d, 2) + " d)";
    }
    WriteCheck(ctx, "Proboj: v_Ed \\le v_Rd,c (bez poprečne armature)", TCheckId::Punching, search.EtaMax,
               search.Lc, detail);

    const TColumnFace face = PunchAtColumnFace(in, d);
    rep.AddFormula("Lice stupa: u_0 = 2(b_x + b_y) = " + Qty(face.U0, 3, unit::Metre) +
                   ";   v_Rd,max = 0,4 \\nu f_cd = 0,4 · " + Num(face.Nu, 3) + " · " + Num(ctx.Fcd, 2) +
                   " = " + Qty(face.VRdMax, 2, unit::MegaPascal));
    // v_Ed,0 is recovered from the ratio: for example, Eta = 0,5 and VRdMax = 4,00 MPa print 2,000
    // MPa.
    rep.AddFormula("v_Ed,0 = \\bet V_Ed / (u_0 d) = " + Qty(face.Eta * face.VRdMax, 3, unit::MegaPascal) +
                   " (" + UserText(ctx.Lc(face.Lc).Naziv) + ")");
    WriteCheck(ctx, "Proboj na licu stupa: v_Ed,0 \\le v_Rd,max", TCheckId::PunchingFace, face.Eta, face.Lc,
               "v_Ed,0 = " + Qty(face.Eta * face.VRdMax, 3, unit::MegaPascal) +
                   ", v_Rd,max = " + Qty(face.VRdMax, 2, unit::MegaPascal));
}

}  // namespace vornak

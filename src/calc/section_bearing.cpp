// Report sections 3.1 (bearing resistance of the soil) and 3.2 (limit on the eccentricity).
#include <algorithm>
#include <numbers>

#include "calc/bearing.h"
#include "calc/context.h"
#include "text/user_text.h"

namespace vornak {

// EvaluateBearing gives every case and the governing one. Each case gets a table row, and the
// governing case gets the formulas of the chosen soil method. Its combination is stored in
// res.LcBearing before the check is written.
void WriteBearingSection(TCalcContext& ctx, const TSelfWeight& w) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;
    const TBearingCheck check = EvaluateBearing(in, w);

    rep.AddSubheading("3.1 Nosivost temeljnog tla (HRN EN 1997-1, 6.5.2)");
    // B' and L' as in Annex D of HRN EN 1997-1: the smaller and the larger effective dimension, in the
    // table as in the formulas below it (the shape factors take B'/L' <= 1).
    rep.AddText(
        "Proračun s efektivnom površinom A' = B' · L'; B' je manja, L' veća od efektivnih dimenzija "
        "B - 2|e_x| i L - 2|e_y| (B' \\le L'). Vlastita težina temelja i zasipa uzeta je s faktorom "
        "\\gam_G = " +
        Num(in.GamaG, 2) + " (nepovoljno) i 1,00 (povoljno).");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|\\gam_G|V_d [kN]|e_x [m]|e_y [m]|B' [m]|L' [m]|\\sig_Ed [kPa]|\\sig_Rd [kPa]|\\eta");
    for (const TBearingCase& c : check.Cases) {
        // These five leading cells are common to both row kinds, so every row completes the
        // header's ten columns.
        const std::string head = CellText(ctx.Lc(c.Lc).Naziv) + "|" + Num(c.Gam, 2) + "|" + Num(c.Vd, 1) +
                                 "|" + Num(c.Ex, 3) + "|" + Num(c.Ey, 3) + "|";
        if (!c.HasArea) {
            // A case without an effective area has no B', L' or stresses: four dashes fill those
            // cells, and "> 1" stands in the eta column.
            table.AddRow(head + "-|-|-|-|> 1");
            continue;
        }
        // B' and L' are ordered here as in the shape factors. Effective sizes 1.6 m and 1.2 m
        // print as B' = 1.200 and L' = 1.600.
        const std::string cells = head + Num(std::min(c.BPrime, c.LPrime), 3) + "|" +
                                  Num(std::max(c.BPrime, c.LPrime), 3) + "|" + Num(c.SigEd, 1) + "|" +
                                  Num(c.SigRd, 1) + "|";
        // A case with an area but no ratio, for example without a positive resistance, shows "> 1"
        // instead of eta.
        table.AddRow(cells + (c.HasRatio ? Num(c.Eta, 3) : std::string("> 1")));
    }

    const TBearingCase& g = check.Governing;
    res.LcBearing = g.Lc;
    const TLoadCase& lc = ctx.Lc(g.Lc);
    rep.AddText("Mjerodavno: " + UserText(lc.Naziv) + ", \\gam_G = " + Num(g.Gam, 2) + ":");
    // V_d is built from the combination's N_Ed plus the factored self weights of footing and
    // backfill, with the governing case's gamma_G.
    rep.AddFormula("V_d = N_Ed + \\gam_G (G_t + G_z) = " + Num(lc.N, 1) + " + " + Num(g.Gam, 2) + " · (" +
                   Num(w.Gt, 1) + " + " + Num(w.Gz, 1) + ") = " + Qty(g.Vd, 1, unit::Kilonewton));
    // Indices cross because a moment about y moves the resultant along x, and a moment about x
    // moves it along y.
    rep.AddFormula("e_x = M_Ed,y / V_d = " + Qty(g.Ex, 3, unit::Metre) +
                   ";   e_y = M_Ed,x / V_d = " + Qty(g.Ey, 3, unit::Metre));
    // A governing ratio of kNoRatio means no effective area or no positive resistance. The
    // derivation is then skipped and only the fallback detail text reports the case.
    if (check.EtaMax < kNoRatio) {
        const TBearing& b = g.Rec;
        rep.AddFormula("B' = " + Qty(b.BPrime, 3, unit::Metre) + ";  L' = " + Qty(b.LPrime, 3, unit::Metre) +
                       " (B' \\le L')");
        // The three branches cover drained and undrained resistance from soil parameters; any
        // other method prints the design resistance given in the input.
        if (in.Metoda == smDrained) {
            rep.AddFormula("\\phi'_d = arctan(tan \\phi'_k / \\gam_\\phi) = " +
                           Qty(b.PhiD * 180 / std::numbers::pi, 2, unit::Degree) +
                           ";   c'_d = " + Qty(b.Cd, 1, unit::KiloPascal) +
                           ";   q' = \\gam_z · Df = " + Qty(b.Q, 1, unit::KiloPascal));
            rep.AddFormula("N_q = e^(\\pi tan\\phi) tan\\^2(45\\deg + \\phi/2) = " + Num(b.Nq, 2) +
                           ";   N_c = (N_q - 1) cot\\phi = " + Num(b.Nc, 2) +
                           ";   N_\\gam = 2 (N_q - 1) tan\\phi = " + Num(b.NGam, 2));
            rep.AddFormula("s_q = 1 + (B'/L') sin\\phi = " + Num(b.Sq, 3) + ";   s_\\gam = 1 - 0,3 B'/L' = " +
                           Num(b.SGam, 3) + ";   s_c = (s_q N_q - 1)/(N_q - 1) = " + Num(b.Sc, 3));
            rep.AddFormula("R/A' = c' N_c s_c + q' N_q s_q + 0,5 \\gam' B' N_\\gam s_\\gam = " +
                           Qty(b.RPerA, 1, unit::KiloPascal));
            rep.AddFormula("\\sig_Rd = (R/A') / \\gam_R,v = " + Num(b.RPerA, 1) + " / " + Num(in.GamaRv, 2) +
                           " = " + Qty(b.SigmaRd, 1, unit::KiloPascal));
        } else if (in.Metoda == smUndrained) {
            rep.AddFormula("s_c = 1 + 0,2 B'/L' = " + Num(b.Sc, 3) +
                           ";   q = \\gam_z · Df = " + Qty(b.Q, 1, unit::KiloPascal));
            rep.AddFormula("R/A' = (\\pi + 2) c_u,d s_c + q = " + Qty(b.RPerA, 1, unit::KiloPascal) +
                           ";   \\sig_Rd = " + Num(b.RPerA, 1) + " / " + Num(in.GamaRv, 2) + " = " +
                           Qty(b.SigmaRd, 1, unit::KiloPascal));
        } else {
            rep.AddFormula("\\sig_Rd = " + Qty(in.SigmaRd, 1, unit::KiloPascal) + " (zadano)");
        }
        rep.AddFormula("\\sig_Ed = V_d / A' = " + Num(g.Vd, 1) + " / (" + Num(b.BPrime, 3) + " · " +
                       Num(b.LPrime, 3) + ") = " + Qty(g.SigEd, 1, unit::KiloPascal));
    }
    // The check line shows sigma_Ed against sigma_Rd with the governing gamma_G, or the reason why
    // no ratio exists.
    const std::string detail = check.EtaMax < kNoRatio
                                   ? "\\sig_Ed = " + Qty(g.SigEd, 1, unit::KiloPascal) +
                                         ", \\sig_Rd = " + Qty(g.Rec.SigmaRd, 1, unit::KiloPascal) +
                                         " (\\gam_G = " + Num(g.Gam, 2) + ")"
                                   : std::string("nema efektivne površine A' ili pozitivne nosivosti tla");
    WriteCheck(ctx, "Nosivost tla: \\sig_Ed \\le \\sig_Rd", TCheckId::Bearing, check.EtaMax, g.Lc, detail);
}

// EvaluateEccentricity gives the governing combination and its eccentricities. The section prints
// them against B/3 and L/3 and passes RMax unchanged as the ratio of the check.
void WriteEccentricitySection(TCalcContext& ctx, const TSelfWeight& w) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;
    const TEccentricity e = EvaluateEccentricity(in, w);

    rep.AddSubheading("3.2 Ograničenje ekscentriciteta (HRN EN 1997-1, 6.5.4)");
    rep.AddText(
        "Uz povoljno djelovanje vlastite težine (\\gam_G = 1,0) rezultanta mora ostati unutar B/3 i L/3 od "
        "težišta.");
    rep.AddFormula("Mjerodavno " + UserText(ctx.Lc(e.Lc).Naziv) + ": e_x = " + Qty(e.Ex, 3, unit::Metre) +
                   " \\le B/3 = " + Qty(in.B / 3, 3, unit::Metre) + ";   e_y = " + Qty(e.Ey, 3, unit::Metre) +
                   " \\le L/3 = " + Qty(in.L / 3, 3, unit::Metre));
    WriteCheck(ctx, "Ekscentricitet rezultante", TCheckId::Eccentricity, e.RMax, e.Lc,
               "e_x = " + Qty(e.Ex, 3, unit::Metre) + " (B/3 = " + Qty(in.B / 3, 3, unit::Metre) +
                   "), e_y = " + Qty(e.Ey, 3, unit::Metre) + " (L/3 = " + Qty(in.L / 3, 3, unit::Metre) +
                   ")");
}

}  // namespace vornak

// Report sections 3.1 (bearing resistance of the soil) and 3.2 (limit on the eccentricity).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/bearing.h"
#include "calc/context.h"

namespace vornak {

void WriteBearingSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("3.1 Nosivost temeljnog tla (HRN EN 1997-1, 6.5.2)");
    rep.AddText(
        "Proračun s efektivnom površinom A' = B' · L', B' = B - 2|e_x|, L' = L - 2|e_y|. Vlastita težina "
        "temelja i "
        "zasipa uzeta je s faktorom \\gam_G = " +
        Num(in.GamaG, 2) + " (nepovoljno) i 1,00 (povoljno).");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|\\gam_G|V_d [kN]|e_x [m]|e_y [m]|B' [m]|L' [m]|\\sig_Ed [kPa]|\\sig_Rd [kPa]|\\eta");

    // Governing case; ties keep the earlier one (lower combination, then the unfavourable factor).
    double eta_max = 0;
    res.LcBearing = 1;
    double g_gam = 1.0, g_vd = 0, g_ex = 0, g_ey = 0, g_sig_ed = 0;
    TBearing g_rec;

    const double weight = res.Gt + res.Gz;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        for (const double gam : {in.GamaG, 1.0}) {
            const double vd = lc.N + gam * weight;
            const double ex = lc.My / vd;
            const double ey = lc.Mx / vd;
            const double bp = in.B - 2 * std::fabs(ex);
            const double lp = in.L - 2 * std::fabs(ey);
            const std::string head = CellText(lc.Naziv) + "|" + Num(gam, 2) + "|" + Num(vd, 1) + "|" +
                                     Num(ex, 3) + "|" + Num(ey, 3) + "|";
            double eta = kNoRatio;
            double sig_ed = 0;
            TBearing rec;
            if (bp > 0 && lp > 0) {
                sig_ed = vd / (bp * lp);
                const double sig_rd = BearingResistance(in, lp, bp, rec);
                const std::string cells =
                    head + Num(bp, 3) + "|" + Num(lp, 3) + "|" + Num(sig_ed, 1) + "|" + Num(sig_rd, 1) + "|";
                // A resistance that is not positive (negative cohesion or overburden) or that overflowed
                // gives no meaningful ratio: it fails like a case without an effective area.
                if (sig_rd > 0 && std::isfinite(sig_rd)) {
                    eta = sig_ed / sig_rd;
                    table.AddRow(cells + Num(eta, 3));
                } else {
                    table.AddRow(cells + "> 1");
                }
            } else {
                table.AddRow(head + "-|-|-|-|> 1");
            }
            if (eta > eta_max) {
                eta_max = eta;
                res.LcBearing = k;
                g_gam = gam;
                g_vd = vd;
                g_ex = ex;
                g_ey = ey;
                if (eta < kNoRatio) {
                    g_sig_ed = sig_ed;
                    g_rec = rec;
                }
            }
        }
    }

    const TLoadCase& g = ctx.Lc(res.LcBearing);
    rep.AddText("Mjerodavno: " + g.Naziv + ", \\gam_G = " + Num(g_gam, 2) + ":");
    rep.AddFormula("V_d = N_Ed + \\gam_G (G_t + G_z) = " + Num(g.N, 1) + " + " + Num(g_gam, 2) + " · (" +
                   Num(res.Gt, 1) + " + " + Num(res.Gz, 1) + ") = " + Num(g_vd, 1) + " kN");
    rep.AddFormula("e_x = M_Ed,y / V_d = " + Num(g_ex, 3) + " m;   e_y = M_Ed,x / V_d = " + Num(g_ey, 3) +
                   " m");
    if (eta_max < kNoRatio) {
        const TBearing& b = g_rec;
        rep.AddFormula("B' = " + Num(b.BPrime, 3) + " m;  L' = " + Num(b.LPrime, 3) + " m (B' \\le L')");
        if (in.Metoda == smDrained) {
            rep.AddFormula(
                "\\phi'_d = arctan(tan \\phi'_k / \\gam_\\phi) = " + Num(b.PhiD * 180 / std::numbers::pi, 2) +
                "\\deg;   c'_d = " + Num(b.Cd, 1) + " kPa;   q' = \\gam_z · Df = " + Num(b.Q, 1) + " kPa");
            rep.AddFormula("N_q = e^(\\pi tan\\phi) tan\\^2(45\\deg + \\phi/2) = " + Num(b.Nq, 2) +
                           ";   N_c = (N_q - 1) cot\\phi = " + Num(b.Nc, 2) +
                           ";   N_\\gam = 2 (N_q - 1) tan\\phi = " + Num(b.NGam, 2));
            rep.AddFormula("s_q = 1 + (B'/L') sin\\phi = " + Num(b.Sq, 3) + ";   s_\\gam = 1 - 0,3 B'/L' = " +
                           Num(b.SGam, 3) + ";   s_c = (s_q N_q - 1)/(N_q - 1) = " + Num(b.Sc, 3));
            rep.AddFormula("R/A' = c' N_c s_c + q' N_q s_q + 0,5 \\gam' B' N_\\gam s_\\gam = " +
                           Num(b.RPerA, 1) + " kPa");
            rep.AddFormula("\\sig_Rd = (R/A') / \\gam_R,v = " + Num(b.RPerA, 1) + " / " + Num(in.GamaRv, 2) +
                           " = " + Num(b.SigmaRd, 1) + " kPa");
        } else if (in.Metoda == smUndrained) {
            rep.AddFormula("s_c = 1 + 0,2 B'/L' = " + Num(b.Sc, 3) + ";   q = \\gam_z · Df = " + Num(b.Q, 1) +
                           " kPa");
            rep.AddFormula("R/A' = (\\pi + 2) c_u,d s_c + q = " + Num(b.RPerA, 1) + " kPa;   \\sig_Rd = " +
                           Num(b.RPerA, 1) + " / " + Num(in.GamaRv, 2) + " = " + Num(b.SigmaRd, 1) + " kPa");
        } else {
            rep.AddFormula("\\sig_Rd = " + Num(in.SigmaRd, 1) + " kPa (zadano)");
        }
        rep.AddFormula("\\sig_Ed = V_d / A' = " + Num(g_vd, 1) + " / (" + Num(b.BPrime, 3) + " · " +
                       Num(b.LPrime, 3) + ") = " + Num(g_sig_ed, 1) + " kPa");
    }
    rep.AddCheck("Nosivost tla: \\sig_Ed \\le \\sig_Rd", eta_max);
    AddResultCheck(res, "GSN - nosivost tla", eta_max);
}

void WriteEccentricitySection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("3.2 Ograničenje ekscentriciteta (HRN EN 1997-1, 6.5.4)");
    rep.AddText(
        "Uz povoljno djelovanje vlastite težine (\\gam_G = 1,0) rezultanta mora ostati unutar B/3 i L/3 od "
        "težišta.");

    // HRN EN 1997-1, 6.5.4: the resultant within B/3 and L/3 of the centroid, self-weight unfactored.
    const double weight = res.Gt + res.Gz;
    double r_max = 0;
    int g = 1;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        const double v = lc.N + weight;
        const double r = std::max(std::fabs(lc.Mx / v) / (in.L / 3), std::fabs(lc.My / v) / (in.B / 3));
        if (r > r_max) {
            r_max = r;
            g = k;
        }
    }
    const TLoadCase& lc = ctx.Lc(g);
    const double v = lc.N + weight;
    rep.AddFormula("Mjerodavno " + lc.Naziv + ": e_x = " + Num(std::fabs(lc.My / v), 3) +
                   " m \\le B/3 = " + Num(in.B / 3, 3) + " m;   e_y = " + Num(std::fabs(lc.Mx / v), 3) +
                   " m \\le L/3 = " + Num(in.L / 3, 3) + " m");
    rep.AddCheck("Ekscentricitet rezultante", r_max);
    AddResultCheck(res, "GSN - ekscentricitet", r_max);
}

}  // namespace vornak

// Report sections 3.1 (bearing resistance of the soil) and 3.2 (limit on the eccentricity).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/bearing.h"
#include "calc/context.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// One combination with one factor on the self-weight.
struct TBearingCase {
    int Lc = 1;
    double Gam = 1;
    double Vd = 0, Ex = 0, Ey = 0;  // kN, m
    bool HasArea = false;           // B' > 0 and L' > 0
    double BPrime = 0, LPrime = 0;  // m
    double SigEd = 0, SigRd = 0;    // kPa
    bool HasRatio = false;          // an area and a positive, finite resistance
    double Eta = kNoRatio;
    TBearing Rec;
};

struct TBearingCheck {
    std::vector<TBearingCase> Cases;  // per combination, the unfavourable factor first
    // The governing case; SigEd and Rec are those of the last governing case that had a ratio.
    TBearingCase Governing;
    double EtaMax = 0;
};

TBearingCheck EvaluateBearing(const TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TBearingCheck check;
    // Governing case; ties keep the earlier one (lower combination, then the unfavourable factor).
    const double weight = ctx.Res.Gt + ctx.Res.Gz;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        for (const double gam : {in.GamaG, 1.0}) {
            TBearingCase c;
            c.Lc = k;
            c.Gam = gam;
            c.Vd = lc.N + gam * weight;
            c.Ex = lc.My / c.Vd;
            c.Ey = lc.Mx / c.Vd;
            c.BPrime = in.B - 2 * std::fabs(c.Ex);
            c.LPrime = in.L - 2 * std::fabs(c.Ey);
            c.HasArea = c.BPrime > 0 && c.LPrime > 0;
            if (c.HasArea) {
                c.SigEd = c.Vd / (c.BPrime * c.LPrime);
                c.SigRd = BearingResistance(in, c.LPrime, c.BPrime, c.Rec);
                // A resistance that is not positive (negative cohesion or overburden) or that overflowed
                // gives no meaningful ratio: it fails like a case without an effective area.
                c.HasRatio = c.SigRd > 0 && std::isfinite(c.SigRd);
                if (c.HasRatio) c.Eta = c.SigEd / c.SigRd;
            }
            if (c.Eta > check.EtaMax) {
                check.EtaMax = c.Eta;
                TBearingCase& g = check.Governing;
                g.Lc = c.Lc;
                g.Gam = c.Gam;
                g.Vd = c.Vd;
                g.Ex = c.Ex;
                g.Ey = c.Ey;
                if (c.Eta < kNoRatio) {
                    g.SigEd = c.SigEd;
                    g.Rec = c.Rec;
                }
            }
            check.Cases.push_back(c);
        }
    }
    return check;
}

}  // namespace

void WriteBearingSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;
    const TBearingCheck check = EvaluateBearing(ctx);

    rep.AddSubheading("3.1 Nosivost temeljnog tla (HRN EN 1997-1, 6.5.2)");
    rep.AddText(
        "Proračun s efektivnom površinom A' = B' · L', B' = B - 2|e_x|, L' = L - 2|e_y|. Vlastita težina "
        "temelja i "
        "zasipa uzeta je s faktorom \\gam_G = " +
        Num(in.GamaG, 2) + " (nepovoljno) i 1,00 (povoljno).");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|\\gam_G|V_d [kN]|e_x [m]|e_y [m]|B' [m]|L' [m]|\\sig_Ed [kPa]|\\sig_Rd [kPa]|\\eta");
    for (const TBearingCase& c : check.Cases) {
        const std::string head = CellText(ctx.Lc(c.Lc).Naziv) + "|" + Num(c.Gam, 2) + "|" + Num(c.Vd, 1) +
                                 "|" + Num(c.Ex, 3) + "|" + Num(c.Ey, 3) + "|";
        if (!c.HasArea) {
            table.AddRow(head + "-|-|-|-|> 1");
            continue;
        }
        const std::string cells = head + Num(c.BPrime, 3) + "|" + Num(c.LPrime, 3) + "|" + Num(c.SigEd, 1) +
                                  "|" + Num(c.SigRd, 1) + "|";
        table.AddRow(cells + (c.HasRatio ? Num(c.Eta, 3) : std::string("> 1")));
    }

    const TBearingCase& g = check.Governing;
    res.LcBearing = g.Lc;
    const TLoadCase& lc = ctx.Lc(g.Lc);
    rep.AddText("Mjerodavno: " + UserText(lc.Naziv) + ", \\gam_G = " + Num(g.Gam, 2) + ":");
    rep.AddFormula("V_d = N_Ed + \\gam_G (G_t + G_z) = " + Num(lc.N, 1) + " + " + Num(g.Gam, 2) + " · (" +
                   Num(res.Gt, 1) + " + " + Num(res.Gz, 1) + ") = " + Num(g.Vd, 1) + " kN");
    rep.AddFormula("e_x = M_Ed,y / V_d = " + Num(g.Ex, 3) + " m;   e_y = M_Ed,x / V_d = " + Num(g.Ey, 3) +
                   " m");
    if (check.EtaMax < kNoRatio) {
        const TBearing& b = g.Rec;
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
        rep.AddFormula("\\sig_Ed = V_d / A' = " + Num(g.Vd, 1) + " / (" + Num(b.BPrime, 3) + " · " +
                       Num(b.LPrime, 3) + ") = " + Num(g.SigEd, 1) + " kPa");
    }
    const std::string detail = check.EtaMax < kNoRatio
                                   ? "\\sig_Ed = " + Num(g.SigEd, 1) +
                                         " kPa, \\sig_Rd = " + Num(g.Rec.SigmaRd, 1) +
                                         " kPa (\\gam_G = " + Num(g.Gam, 2) + ")"
                                   : std::string("nema efektivne površine A' ili pozitivne nosivosti tla");
    WriteCheck(ctx, "Nosivost tla: \\sig_Ed \\le \\sig_Rd", "GSN - nosivost tla", check.EtaMax, g.Lc, detail);
}

namespace {

// HRN EN 1997-1, 6.5.4: the resultant within B/3 and L/3 of the centroid, self-weight unfactored.
struct TEccentricity {
    double RMax = 0;        // largest of |e_x|/(B/3) and |e_y|/(L/3)
    int Lc = 1;             // governing combination
    double Ex = 0, Ey = 0;  // m, its eccentricities
};

TEccentricity EvaluateEccentricity(const TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    const double weight = ctx.Res.Gt + ctx.Res.Gz;
    TEccentricity e;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        const double v = lc.N + weight;
        const double r = std::max(std::fabs(lc.Mx / v) / (in.L / 3), std::fabs(lc.My / v) / (in.B / 3));
        if (r > e.RMax) {
            e.RMax = r;
            e.Lc = k;
        }
    }
    const TLoadCase& lc = ctx.Lc(e.Lc);
    const double v = lc.N + weight;
    e.Ex = std::fabs(lc.My / v);
    e.Ey = std::fabs(lc.Mx / v);
    return e;
}

}  // namespace

void WriteEccentricitySection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;
    const TEccentricity e = EvaluateEccentricity(ctx);

    rep.AddSubheading("3.2 Ograničenje ekscentriciteta (HRN EN 1997-1, 6.5.4)");
    rep.AddText(
        "Uz povoljno djelovanje vlastite težine (\\gam_G = 1,0) rezultanta mora ostati unutar B/3 i L/3 od "
        "težišta.");
    rep.AddFormula("Mjerodavno " + UserText(ctx.Lc(e.Lc).Naziv) + ": e_x = " + Num(e.Ex, 3) +
                   " m \\le B/3 = " + Num(in.B / 3, 3) + " m;   e_y = " + Num(e.Ey, 3) +
                   " m \\le L/3 = " + Num(in.L / 3, 3) + " m");
    WriteCheck(ctx, "Ekscentricitet rezultante", "GSN - ekscentricitet", e.RMax, e.Lc,
               "e_x = " + Num(e.Ex, 3) + " m (B/3 = " + Num(in.B / 3, 3) + " m), e_y = " + Num(e.Ey, 3) +
                   " m (L/3 = " + Num(in.L / 3, 3) + " m)");
}

}  // namespace vornak

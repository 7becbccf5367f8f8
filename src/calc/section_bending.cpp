// Report section 3.4: bending design of both directions and the chosen bars (HRN EN 1992-1-1, 6.1).
#include <algorithm>
#include <string>

#include "calc/bending.h"
#include "calc/context.h"
#include "calc/grid_sums.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// Above this relative moment the compression zone needs more height than the section has
// without compression reinforcement (x/d = 0.45 for concrete up to C50/60).
constexpr double kMuLim = 0.295;

void WriteDirectionTable(TCalcContext& ctx, const TNetPressures& net, TAxis axis,
                         const std::vector<double>& cuts, double a, int lc) {
    TReport& rep = ctx.Rep;
    const TPressure& p = net[static_cast<std::size_t>(lc - 1)];
    TRepItem& table = rep.AddTable("");
    table.AddRow("s [m]|h [m]|b [m]|d [mm]|M_Ed [kNm]|\\mu_Ed|\\ome|A_s,req [cm\\^2]");
    std::vector<double> overloaded;
    TLiteralPressures literal(net);
    for (double s : cuts) {
        TCutDesign c = DesignCut(ctx.In, p, axis, s, a, ctx.Policy);
        // Near the middle between two printed values the row is taken from the plane of the
        // cell-by-cell iteration (a no-tension plane of the run sums may differ from it in the last
        // bits), summed in its order.
        if (ctx.Policy.Fast() && (NearPrintBoundary(c.M, 1) || NearPrintBoundary(c.Mu, 4) ||
                                  NearPrintBoundary(c.Omega, 4) || NearPrintBoundary(c.As / 100, 2)))
            c = DesignCut(ctx.In, literal[static_cast<std::size_t>(lc - 1)], axis, s, a,
                          ctx.Policy.With(TGridKernels::Replay));
        table.AddRow(Num(s, 3) + "|" + Num(c.H, 3) + "|" + Num(c.W, 3) + "|" + Num(c.D, 0) + "|" +
                     Num(c.M, 1) + "|" + Num(c.Mu, 4) + "|" + Num(c.Omega, 4) + "|" + Num(c.As / 100, 2));
        if (c.Mu > kMuLim) overloaded.push_back(s);
    }
    for (double s : overloaded) {
        rep.AddText("UPOZORENJE: \\mu_Ed > \\mu_lim = 0,295 na presjeku s = " + Qty(s, 3, unit::Metre) +
                    " - povećati visinu temelja.");
    }
}

std::string BarRow(const TBarSet& bars) {
    const double need = std::max(bars.AsMin, bars.AsReq);
    return std::string(1, bars.Dir) + " (poz. " + std::to_string(bars.Mark) + ")|" + Num(bars.AsReq, 2) +
           "|" + Num(bars.AsMin, 2) + "|" + std::to_string(bars.NumBars) + "\\fi" + std::to_string(bars.Dia) +
           "/" + Qty(bars.Spacing / 10, 1, unit::Centimetre) + "|" + Num(bars.AsProv, 2) + "|" +
           Num(need / bars.AsProv, 3);
}

}  // namespace

void WriteBendingSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    res.XLower = design.XLower;
    res.BarX = design.BarX;
    res.BarY = design.BarY;
    res.LcBendX = design.X.Lc;
    res.LcBendY = design.Y.Lc;

    rep.AddSubheading("3.4 Dimenzioniranje na savijanje (HRN EN 1992-1-1, 6.1)");
    rep.AddText(
        "Momenti savijanja računaju se integracijom reaktivnog naprezanja izvan promatranog presjeka "
        "(konzola od "
        "lica stupa). Za presjeke na kosinama i stepenicama uzeta je stvarna visina presjeka i širina tlačne "
        "zone "
        "na vrhu. Potrebna armatura: \\mu_Ed = M_Ed / (b d\\^2 f_cd), \\ome = 1 - \\sqr(1 - 2\\mu_Ed), A_s = "
        "\\ome b "
        "d f_cd / f_yd.");
    if (design.XLower) {
        rep.AddText(
            "Armatura u smjeru x postavlja se u donji red (veća konzola), armatura u smjeru y iznad nje.");
    } else {
        rep.AddText(
            "Armatura u smjeru y postavlja se u donji red (veća konzola), armatura u smjeru x iznad nje.");
    }

    // The tables use the final diameters; the stored areas and depths come from the last pass.
    const TBarCentres a = BarCentres(in, design.XLower, design.BarX.Dia, design.BarY.Dia);
    for (TAxis axis : {axX, axY}) {
        const bool along_x = axis == axX;
        const std::string head = along_x ? "Smjer x (šipke paralelne s B)" : "Smjer y (šipke paralelne s L)";
        const TBendDirection& dir = along_x ? design.X : design.Y;
        if (!dir.HasCuts) {
            // The column reaches the footing edge: there is no cantilever to bend, only the
            // minimum reinforcement is laid.
            rep.AddText(
                head +
                " - konzola od lica stupa do ruba temelja nije veća od 10 mm, nema momenta savijanja; "
                "postavlja se minimalna armatura.");
            continue;
        }
        rep.AddText(head + " - mjerodavna kombinacija " + UserText(ctx.Lc(dir.Lc).Naziv) + ":");
        WriteDirectionTable(ctx, net, axis, CutPositions(in, axis), along_x ? a.Ax : a.Ay, dir.Lc);
    }

    const double rho_min = std::max(0.0013, 0.26 * ctx.Fctm / in.Fyk);
    rep.AddText("Minimalna armatura (9.2.1.1): A_s,min = max(0,26 f_ctm/f_yk; 0,0013) b_t d");
    rep.AddFormula("smjer x: A_s,min = " + Num(rho_min, 5) + " · " + Num(1000 * in.L, 0) + " · " +
                   Num(design.X.DFace, 0) + " = " + Qty(design.X.AsMin / 100, 2, unit::SquareCentimetre));
    rep.AddFormula("smjer y: A_s,min = " + Num(rho_min, 5) + " · " + Num(1000 * in.B, 0) + " · " +
                   Num(design.Y.DFace, 0) + " = " + Qty(design.Y.AsMin / 100, 2, unit::SquareCentimetre));

    TRepItem& chosen = rep.AddTable("Odabrana armatura:");
    chosen.AddRow("Smjer|A_s,req [cm\\^2]|A_s,min [cm\\^2]|Odabrano|A_s,prov [cm\\^2]|\\eta");
    const TBarSet& bar_x = design.BarX;
    const TBarSet& bar_y = design.BarY;
    chosen.AddRow(BarRow(bar_x));
    chosen.AddRow(BarRow(bar_y));

    const double eta_x = BendingRatio(bar_x);
    const double eta_y = BendingRatio(bar_y);
    // The direction that governs, x on a tie; without a cantilever only the minimum area counts.
    const bool gov_x = !(eta_y > eta_x);
    const TBarSet& gov = gov_x ? bar_x : bar_y;
    const TBendDirection& gov_dir = gov_x ? design.X : design.Y;
    WriteCheck(ctx, "Savijanje: A_s,req \\le A_s,prov", TCheckId::Bending, std::max(eta_x, eta_y),
               gov_dir.HasCuts ? gov_dir.Lc : 0,
               "smjer " + std::string(1, gov.Dir) +
                   ": A_s,potr = " + Qty(std::max(gov.AsMin, gov.AsReq), 2, unit::SquareCentimetre) +
                   ", A_s,prov = " + Qty(gov.AsProv, 2, unit::SquareCentimetre) + " (" +
                   std::to_string(gov.NumBars) + "\\fi" + std::to_string(gov.Dia) + "/" +
                   Qty(gov.Spacing / 10, 1, unit::Centimetre) + ")");
}

}  // namespace vornak

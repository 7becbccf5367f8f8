// Net design pressures of every combination (section 3.3) and characteristic pressures with uplift
// (section 4.1).
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/context.h"
#include "calc/serviceability.h"
#include "text/drawing_key.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// Labels the pressure distribution for the table. pmLinear and any mode not listed fall through to
// "linearna".
std::string ModeName(const TPressure& p) {
    switch (p.Mode) {
        case pmNoTension:
            return "bez vlaka";
        case pmUniform:
            return "jednolika na A'";
        case pmLinear:
        default:
            return "linearna";
    }
}

}  // namespace

// Rebuilds net from scratch with one entry per combination in order, so net[k - 1] belongs to
// ctx.Lc(k). At the first combination whose resultant leaves the footing, it stores the error
// text, adds a failing verdict and returns false. At that point net holds only the entries solved
// so far, so the writers that index net for every combination should run only after true.
bool SolveNetPressures(TCalcContext& ctx, TNetPressures& net) {
    const TVornakInput& in = ctx.In;
    net.clear();
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        // Column forces only: the self-weight of footing and backfill causes no bending.
        net.push_back(SolvePressure(in.B, in.L, lc.N, lc.Mx, lc.My, ctx.Policy));
        if (!net.back().Valid) {
            const std::string text =
                "Kombinacija " + UserText(lc.Naziv) + ": rezultanta je izvan temelja - povećajte dimenzije.";
            ctx.Res.ErrorText = text;
            ctx.Rep.AddVerdict(text, false);
            return false;
        }
    }
    return true;
}

// Expects net filled for all NumLC combinations. It prints one row per combination and keeps the
// governing ULS pressure in ctx.Res.
void WriteDesignPressureSection(TCalcContext& ctx, const TNetPressures& net) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("3.3 Kontaktna naprezanja za dimenzioniranje temelja");
    rep.AddText(
        "Za dimenzioniranje se koristi neto reaktivno naprezanje od sila iz stupa (vlastita težina temelja i "
        "zasipa ne "
        "izaziva savijanje). Ako je rezultanta izvan jezgre presjeka, rješava se raspodjela bez vlačnih "
        "naprezanja "
        "(djelomično odizanje).");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|e_x [m]|e_y [m]|raspodjela|\\sig_max [kPa]|kontakt [%]");
    res.SigMaxUls = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TPressure& p = net[static_cast<std::size_t>(k - 1)];
        const double pmax = MaxPressure(p);
        table.AddRow(CellText(ctx.Lc(k).Naziv) + "|" + Num(p.Ex, 3) + "|" + Num(p.Ey, 3) + "|" + ModeName(p) +
                     "|" + Num(pmax, 1) + "|" + Num(ContactRatio(p, ctx.Policy) * 100, 0));
        // The comparison is strict, so on equal maxima the earlier combination stays governing.
        // The maximum, the plane and its number are replaced together so they always describe the
        // same combination.
        if (MaxPressureGreater(p, res.PressUls, ctx.Policy)) {  // pmax > SigMaxUls, the maximum of PressUls
            res.SigMaxUls = pmax;
            res.PressUls = p;
            res.LcPressUls = k;
        }
    }
    rep.AddFigure(std::string(DrawingKeyText(TDrawingKey::Pressure)),
                  "Neto kontaktna naprezanja - mjerodavna kombinacija");
}

// Evaluates uplift once for all combinations and prints one row per combination from uplift.Cases.
// It tracks the largest SLS pressure, writes the core check and returns the net maximum pressure
// for the caller.
TNetMax WriteUpliftSection(TCalcContext& ctx, const TSelfWeight& w) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;
    const TUplift uplift = EvaluateUplift(in, w, ctx.Policy);

    rep.AddSubheading("4.1 Kontaktna naprezanja i odizanje");
    // Only the first sentence differs, depending on where the characteristic loads come from; the
    // core requirement is the same in both texts.
    if (in.LCk.empty())
        rep.AddText(
            "Karakteristična opterećenja: N_k = N_Ed/\\gam_F, M_k = M_Ed/\\gam_F; vlastita težina s faktorom "
            "1,0. "
            "Zahtjev: rezultanta unutar jezgre presjeka (e_x/B + e_y/L \\le 1/6) - bez odizanja temelja.");
    else
        rep.AddText(
            "Karakteristična opterećenja: karakteristične kombinacije djelovanja (N_k, M_k iz odjeljka 1.4); "
            "vlastita težina s faktorom 1,0. "
            "Zahtjev: rezultanta unutar jezgre presjeka (e_x/B + e_y/L \\le 1/6) - bez odizanja temelja.");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|N_k+G [kN]|e_x [m]|e_y [m]|e_x/B+e_y/L|\\sig_max [kPa]|\\sig_min [kPa]|kontakt [%]");
    // Reset so that the first combination that compares greater sets the SLS maximum below.
    res.SigMaxSls = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TUpliftCase& c = uplift.Cases[static_cast<std::size_t>(k - 1)];
        const TPressure& p = c.Press;
        const double pmax = MaxPressure(p);
        table.AddRow(CellText(ctx.Lc(k).Naziv) + "|" + Num(c.V, 1) + "|" + Num(p.Ex, 3) + "|" + Num(p.Ey, 3) +
                     "|" + Num(c.U, 3) + "|" + Num(pmax, 1) + "|" + Num(c.SigMin, 1) + "|" +
                     Num(ContactRatio(p, ctx.Policy) * 100, 0));
        if (MaxPressureGreater(p, res.PressSls, ctx.Policy)) {  // pmax > SigMaxSls
            res.SigMaxSls = pmax;
            res.PressSls = p;
        }
    }
    // The check takes UMax through UpliftRatio against the 1/6 limit, for combination ULc. For
    // example, e_x/B + e_y/L = 0,100 prints as 0,100 next to the limit 0,167.
    WriteCheck(ctx, "Rezultanta unutar jezgre (e_x/B + e_y/L \\le 1/6)", TCheckId::Uplift,
               UpliftRatio(uplift.UMax), uplift.ULc,
               "e_x/B + e_y/L = " + Num(uplift.UMax, 3) + " (granica 1/6 = 0,167)");
    return uplift.QNetMax;
}

}  // namespace vornak

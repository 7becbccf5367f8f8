// Net design pressures of every combination (section 3.3) and characteristic pressures with uplift
// (section 4.1).
#include <algorithm>
#include <cmath>

#include "calc/context.h"

namespace vornak {

namespace {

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

bool SolveNetPressures(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    ctx.NetPress.clear();
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        // Column forces only: the self-weight of footing and backfill causes no bending.
        ctx.NetPress.push_back(SolvePressure(in.B, in.L, lc.N, lc.Mx, lc.My));
        if (!ctx.NetPress.back().Valid) {
            const std::string text =
                "Kombinacija " + lc.Naziv + ": rezultanta je izvan temelja - povećajte dimenzije.";
            ctx.Res.ErrorText = text;
            ctx.Rep.AddVerdict(text, false);
            return false;
        }
    }
    return true;
}

void WriteDesignPressureSection(TCalcContext& ctx) {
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
        const TPressure& p = ctx.NetPress[static_cast<std::size_t>(k - 1)];
        const double pmax = MaxPressure(p);
        table.AddRow(CellText(ctx.Lc(k).Naziv) + "|" + Num(p.Ex, 3) + "|" + Num(p.Ey, 3) + "|" + ModeName(p) +
                     "|" + Num(pmax, 1) + "|" + Num(ContactRatio(p) * 100, 0));
        if (MaxPressureGreater(p, res.PressUls)) {  // pmax > SigMaxUls, the maximum of PressUls
            res.SigMaxUls = pmax;
            res.PressUls = p;
            res.LcPressUls = k;
        }
    }
    rep.AddFigure("NAPREZANJA", "Neto kontaktna naprezanja - mjerodavna kombinacija");
}

void WriteUpliftSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("4.1 Kontaktna naprezanja i odizanje");
    rep.AddText(
        "Karakteristična opterećenja: N_k = N_Ed/\\gam_F, M_k = M_Ed/\\gam_F; vlastita težina s faktorom "
        "1,0. "
        "Zahtjev: rezultanta unutar jezgre presjeka (e_x/B + e_y/L \\le 1/6) - bez odizanja temelja.");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Komb.|N_k+G [kN]|e_x [m]|e_y [m]|e_x/B+e_y/L|\\sig_max [kPa]|\\sig_min [kPa]|kontakt [%]");

    double u_max = 0;
    res.SigMaxSls = 0;
    ctx.QNetMax = 0;
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        // Characteristic actions: design values over the average partial factor.
        const double nk = lc.N / in.GamaF;
        const double mxk = lc.Mx / in.GamaF;
        const double myk = lc.My / in.GamaF;
        const double v = nk + res.Gt + res.Gz;
        const TPressure p = SolvePressure(in.B, in.L, v, mxk, myk);
        const double u = std::fabs(p.Ex) / in.B + std::fabs(p.Ey) / in.L;
        // The linear formula whatever the mode, floored at zero.
        double sig_min =
            v / ctx.A - 6 * std::fabs(myk) / (in.B * in.B * in.L) - 6 * std::fabs(mxk) / (in.L * in.L * in.B);
        if (sig_min < 0) sig_min = 0;
        const double pmax = MaxPressure(p);
        table.AddRow(CellText(lc.Naziv) + "|" + Num(v, 1) + "|" + Num(p.Ex, 3) + "|" + Num(p.Ey, 3) + "|" +
                     Num(u, 3) + "|" + Num(pmax, 1) + "|" + Num(sig_min, 1) + "|" +
                     Num(ContactRatio(p) * 100, 0));
        u_max = std::max(u_max, u);
        if (MaxPressureGreater(p, res.PressSls)) {  // pmax > SigMaxSls
            res.SigMaxSls = pmax;
            res.PressSls = p;
        }
        const double q_net = v / ctx.A - in.GamaZasip * in.Df;
        ctx.QNetMax = std::max(ctx.QNetMax, q_net);
    }
    rep.AddCheck("Rezultanta unutar jezgre (e_x/B + e_y/L \\le 1/6)", 6 * u_max);
    AddResultCheck(res, "GSU - odizanje temelja", 6 * u_max);
}

}  // namespace vornak

// Report section 4.3: steel stress and crack control (HRN EN 1992-1-1, 7.2 and 7.3.3).
#include <algorithm>
#include <string>

#include "calc/context.h"
#include "calc/serviceability.h"

namespace vornak {

// Writes the subheading and an intro stating w_k, then one table row per axis. Each row holds the
// service moment, the steel stress and the table limits. It ends with a single check that carries
// the worst ratio of the two axes.
void WriteCrackSection(TCalcContext& ctx, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("4.3 Ograničenje naprezanja i širine pukotina (HRN EN 1992-1-1, 7.2 i 7.3.3)");
    rep.AddText(
        "Naprezanje u armaturi: \\sig_s = M_k / (0,9 d A_s,prov). Pukotine se kontroliraju bez izravnog "
        "proračuna (tablice 7.2N i 7.3N) za w_k = " +
        Qty(in.Wk, 1, unit::Millimetre) + ".");
    TRepItem& table = rep.AddTable("");
    table.AddRow(
        "Smjer|M_k [kNm]|d [mm]|\\sig_s [MPa]|0,8 f_yk [MPa]|s [mm]|s_max [mm]|\\fi [mm]|\\fi_max "
        "[mm]|uvjet");

    // detail stays empty until the first axis is processed, so the first axis always sets the
    // governing data. The second axis replaces it only with a strictly larger ratio, so x keeps a
    // tie.
    double eta_max = 0;
    int gov_lc = 0;
    std::string detail;
    for (TAxis axis : {axX, axY}) {
        const TBarSet& bars = BarsAlong(design, axis);
        const double mk = DesignAlong(design, axis).Mk;
        const TCrackCheck c = CrackCheck(in, bars, mk);
        // The service moments are those of the combination that governs the direction's bending.
        if (detail.empty() || c.Ratio > eta_max) {
            // The combination reported with the check is the one that governed bending in that
            // axis, taken from the bending design.
            gov_lc = DesignAlong(design, axis).Lc;
            detail = "smjer " + std::string(1, axis) + ": " +
                     (c.HasStress ? "\\sig_s = " + Qty(c.SigmaS, 1, unit::MegaPascal) +
                                        " (0,8 f_yk = " + Qty(0.8 * in.Fyk, 0, unit::MegaPascal) +
                                        "), s = " + Qty(bars.Spacing, 0, unit::Millimetre) +
                                        " (s_max = " + Qty(c.SMax, 0, unit::Millimetre) + "), \\fi" +
                                        std::to_string(bars.Dia) +
                                        " (\\fi_max = " + Qty(c.PhiMax, 0, unit::Millimetre) + ")"
                                  : std::string("presjek bez kraka unutarnjih sila"));
        }
        // This update must come after the comparison above, because that comparison tests against
        // the maximum of the earlier axes. Updated first, c.Ratio > eta_max could never be true.
        eta_max = std::max(eta_max, c.Ratio);
        // Without a lever arm the stress and the table values have no meaning: dashes.
        const std::string sigma = c.HasStress ? Num(c.SigmaS, 1) : "-";
        const std::string s_max = c.HasStress ? Num(c.SMax, 0) : "-";
        const std::string phi_max = c.HasStress ? Num(c.PhiMax, 0) : "-";
        // The row uses the same 0,8 f_yk limit on both axes. The bar spacing and diameter are
        // always printed, even when the stress columns show dashes.
        table.AddRow(std::string(1, axis) + "|" + Num(mk, 1) + "|" + Num(bars.DFace, 0) + "|" + sigma + "|" +
                     Num(0.8 * in.Fyk, 0) + "|" + Num(bars.Spacing, 0) + "|" + s_max + "|" +
                     std::to_string(bars.Dia) + "|" + phi_max + "|" + VerdictText(c.Ratio));
    }
    // One check covers both axes: eta_max is the larger ratio, and detail and gov_lc come from the
    // axis that produced it.
    WriteCheck(ctx, "Naprezanje u armaturi i širina pukotina", TCheckId::Cracks, eta_max, gov_lc, detail);
}

}  // namespace vornak

// Report section 6: the summary of the checks and the overall verdict.
#include "calc/context.h"

namespace vornak {

// Tabulates each recorded check with its utilisation and verdict, then prints the overall
// conclusion from AllOk.
void WriteSummarySection(TCalcContext& ctx) {
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddHeading("6. Sažetak provjera");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Provjera|Iskoristivost [%]|Rezultat");
    // AllOk starts true, so with no checks the footing passes; any check with Ok false clears it.
    res.AllOk = true;
    for (int i = 0; i < res.NumChecks; ++i) {
        const TCheck& c = res.Checks[static_cast<std::size_t>(i)];
        // A ratio of 0.853 prints as 85.3.
        table.AddRow(c.Name + "|" + Num(c.Ratio * 100, 1) + "|" + VerdictText(c.Ratio));
        if (!c.Ok) res.AllOk = false;
    }
    if (res.AllOk) {
        rep.AddText("Temelj zadovoljava sve provjere. Odabrana armatura: poz. 1 i 2 prema iskazu.");
    } else {
        rep.AddText("Temelj NE ZADOVOLJAVA sve provjere - potrebno je izmijeniti dimenzije ili materijale.");
    }
}

}  // namespace vornak

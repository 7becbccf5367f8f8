// Report section 1.4 with load cases: the cases and the rule by which the combinations were formed.
#include "calc/context.h"
#include "model/actions.h"

namespace vornak {

// Writes one table row per action in input order, then a paragraph that prints the partial factors
// of combination rule 6.10 with two decimals.
void WriteActionsTable(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;
    rep.AddText("Djelovanja (karakteristične vrijednosti na vrhu temelja):");
    TRepItem& table = rep.AddTable("");
    table.AddRow("Djelovanje|vrsta|kategorija|psi_0|psi_1|psi_2|grupa|N_k [kN]|M_k,x [kNm]|M_k,y [kNm]");
    for (const TAction& a : in.Djelovanja) {
        // Only variable actions carry a category, psi factors and a group; any other kind is
        // printed as G.
        const bool variable = a.Vrsta == akVariable;
        std::string row = CellText(a.Naziv) + "|" + (variable ? "Q" : "G") + "|";
        row += variable ? CellText(a.Kategorija) + "|" + Num(a.Psi0, 2) + "|" + Num(a.Psi1, 2) + "|" +
                              Num(a.Psi2, 2) + "|" + CellText(a.Grupa)
                        : std::string("||||");
        row += "|" + Num(a.N, 1) + "|" + Num(a.Mx, 1) + "|" + Num(a.My, 1);
        table.AddRow(row);
    }
    rep.AddText("Proračunske kombinacije prema HRN EN 1990, izraz 6.10 (skup B, STR/GEO): \\gam_G,sup = " +
                Num(in.GamaGSup, 2) + ", \\gam_G,inf = " + Num(in.GamaGInf, 2) +
                ", \\gam_Q = " + Num(in.GamaQ, 2) +
                "; vodeće promjenjivo djelovanje s \\gam_Q, ostala s \\gam_Q \\cdot psi_0; iz svake grupe "
                "djeluje najviše jedno djelovanje. Izostavljene su kombinacije jednake nekoj prethodnoj.");
}

}  // namespace vornak

// Report section 1: the input echo.
#include "calc/context.h"
#include "text/drawing_key.h"

namespace vornak {

// Reads only ctx.In and the material values already derived in ctx (ShapeName, Fck, Fcd, Fctm,
// Fyd). It writes section 1 as tables for project, geometry, materials, soil and loads, and sets
// nothing in ctx.Res.
void WriteInputSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;

    rep.AddHeading("1. Ulazni podaci");
    TRepItem& project = rep.AddTable("");
    project.AddRow("Podatak|Vrijednost");
    project.AddRow("Projekt|" + CellText(in.Projekt));
    project.AddRow("Građevina|" + CellText(in.Gradjevina));
    project.AddRow("Pozicija|" + CellText(in.Pozicija));
    // Only the designer row is optional and is dropped when empty. The other project rows are
    // printed even if their text is empty.
    if (!in.Projektant.empty()) project.AddRow("Projektant|" + CellText(in.Projektant));
    project.AddRow("Propisi|HRN EN 1990, HRN EN 1992-1-1, HRN EN 1997-1");

    rep.AddSubheading("1.1 Geometrija");
    TRepItem& geo = rep.AddTable("");
    geo.AddRow("Oznaka|Opis|Vrijednost");
    geo.AddRow("Tip|oblik temelja|" + ctx.ShapeName);
    geo.AddRow("B|duljina temelja (smjer x)|" + Qty(in.B, 2, unit::Metre));
    geo.AddRow("L|širina temelja (smjer y)|" + Qty(in.L, 2, unit::Metre));
    geo.AddRow("H|ukupna visina temelja|" + Qty(in.H, 2, unit::Metre));
    // Extra geometry rows exist only for the stepped and pyramidal shapes; any other shape shows
    // just the common dimensions.
    if (in.Tip == shStepped) {
        geo.AddRow("H1|visina donjeg bloka|" + Qty(in.H1, 2, unit::Metre));
        // The first value goes through Num and the second through Qty, so the unit appears once,
        // after the pair.
        geo.AddRow("B1 \\cdot L1|gornja stepenica|" + Num(in.B1, 2) + " x " + Qty(in.L1, 2, unit::Metre));
    } else if (in.Tip == shPyramidal) {
        geo.AddRow("H0|visina ruba|" + Qty(in.H0, 2, unit::Metre));
        geo.AddRow("Bt x Lt|gornja ploha|" + Num(in.Bt, 2) + " x " + Qty(in.Lt, 2, unit::Metre));
    }
    geo.AddRow("bx x by|presjek stupa|" + Num(in.Bc, 2) + " x " + Qty(in.Lc, 2, unit::Metre));
    geo.AddRow("Df|dubina temeljenja|" + Qty(in.Df, 2, unit::Metre));
    rep.AddFigure(std::string(DrawingKeyText(TDrawingKey::Geometry)),
                  "Geometrija temelja - tlocrt i presjeci");

    rep.AddSubheading("1.2 Materijali");
    TRepItem& mat = rep.AddTable("");
    mat.AddRow("Oznaka|Opis|Vrijednost");
    mat.AddRow("Beton|razred čvrstoće|" + ConcreteClassName(in));
    mat.AddRow("f_ck|karakteristična tlačna čvrstoća|" + Qty(ctx.Fck, 1, unit::MegaPascal));
    // The formula shows the input factors, but the printed result is ctx.Fcd as already derived in
    // ctx; it is not evaluated from these factors here.
    mat.AddRow("f_cd|= \\alp_cc \\cdot f_ck / \\gam_c = " + Num(in.AlfaCC, 2) + " \\cdot " + Num(ctx.Fck, 0) +
               " / " + Num(in.GamaC, 2) + "|" + Qty(ctx.Fcd, 2, unit::MegaPascal));
    mat.AddRow("f_ctm|srednja vlačna čvrstoća|" + Qty(ctx.Fctm, 2, unit::MegaPascal));
    mat.AddRow("Čelik|B500B, f_yk|" + Qty(in.Fyk, 0, unit::MegaPascal));
    mat.AddRow("f_yd|= f_yk / \\gam_s = " + Num(in.Fyk, 0) + " / " + Num(in.GamaS, 2) + "|" +
               Qty(ctx.Fyd, 1, unit::MegaPascal));
    mat.AddRow("c_nom|zaštitni sloj betona|" + Qty(in.Cnom, 0, unit::Millimetre));
    mat.AddRow("\\gam_b|zapreminska težina betona|" + Qty(in.GamaBet, 1, unit::UnitWeight));

    rep.AddSubheading("1.3 Temeljno tlo");
    TRepItem& soil = rep.AddTable("");
    soil.AddRow("Oznaka|Opis|Vrijednost");
    // The soil strength rows depend on the method; a method other than the three listed gets only
    // the common soil rows below.
    if (in.Metoda == smGiven) {
        soil.AddRow("\\sig_Rd|zadana proračunska nosivost tla|" + Qty(in.SigmaRd, 1, unit::KiloPascal));
    } else if (in.Metoda == smDrained) {
        soil.AddRow("Metoda|HRN EN 1997-1, Dodatak D (drenirano)|");
        soil.AddRow("\\phi'_k|karakteristični kut trenja|" + Qty(in.FiK, 1, unit::Degree));
        soil.AddRow("c'_k|karakteristična kohezija|" + Qty(in.Ck, 1, unit::KiloPascal));
        soil.AddRow("\\gam'|zapreminska težina tla ispod temelja|" + Qty(in.GamaTla, 1, unit::UnitWeight));
        soil.AddRow("\\gam_\\phi' / \\gam_c' / \\gam_R,v|parcijalni faktori|" + Num(in.GamaFi, 2) + " / " +
                    Num(in.GamaCef, 2) + " / " + Num(in.GamaRv, 2));
    } else if (in.Metoda == smUndrained) {
        soil.AddRow("Metoda|HRN EN 1997-1, Dodatak D (nedrenirano)|");
        soil.AddRow("c_u,k|nedrenirana čvrstoća|" + Qty(in.Cu, 1, unit::KiloPascal));
        soil.AddRow("\\gam_cu / \\gam_R,v|parcijalni faktori|" + Num(in.GamaCu, 2) + " / " +
                    Num(in.GamaRv, 2));
    }
    soil.AddRow("\\gam_z|zapreminska težina zasipa|" + Qty(in.GamaZasip, 1, unit::UnitWeight));
    soil.AddRow("E_s|modul stišljivosti tla|" + Qty(in.Es, 1, unit::MegaPascal));
    soil.AddRow("\\nu|Poissonov koeficijent tla|" + Num(in.NiTla, 2));
    soil.AddRow("s_dop|dopušteno slijeganje|" + Qty(in.SDop, 0, unit::Millimetre));

    rep.AddSubheading("1.4 Opterećenja (proračunske vrijednosti na vrhu temelja)");
    rep.AddText(
        "Mx - moment oko osi x (ekscentricitet u smjeru y), My - moment oko osi y (ekscentricitet u smjeru "
        "x).");
    // When characteristic combinations are supplied, the actions table comes first, and the load
    // table gains three characteristic columns.
    const bool generated = !in.LCk.empty();
    if (generated) WriteActionsTable(ctx);
    TRepItem& loads = rep.AddTable("");
    loads.AddRow(generated
                     ? "Kombinacija|N_Ed [kN]|M_Ed,x [kNm]|M_Ed,y [kNm]|N_k [kN]|M_k,x [kNm]|M_k,y [kNm]"
                     : "Kombinacija|N_Ed [kN]|M_Ed,x [kNm]|M_Ed,y [kNm]");
    // Combinations are numbered from 1 here, as ctx.Lc expects.
    for (int k = 1; k <= in.NumLC; ++k) {
        const TLoadCase& lc = ctx.Lc(k);
        std::string row = CellText(lc.Naziv) + "|" + Num(lc.N, 1) + "|" + Num(lc.Mx, 1) + "|" + Num(lc.My, 1);
        if (generated) {
            // LCk is read at k - 1 in step with ctx.Lc(k), so it must hold at least NumLC entries
            // in the same order.
            const TLoadCase& ch = in.LCk[static_cast<std::size_t>(k - 1)];
            row += "|" + Num(ch.N, 1) + "|" + Num(ch.Mx, 1) + "|" + Num(ch.My, 1);
        }
        loads.AddRow(row);
    }
    // The early return means exactly one serviceability sentence is printed. With supplied
    // combinations it describes them; otherwise it describes division by the average factor γ_F.
    if (generated) {
        rep.AddText(
            "Za granično stanje uporabljivosti koriste se karakteristične kombinacije istih djelovanja (svi "
            "parcijalni faktori 1,0; vodeće promjenjivo djelovanje puno, ostala s psi_0).");
        return;
    }
    rep.AddText(
        "Za granično stanje uporabljivosti opterećenja se dobivaju dijeljenjem s prosječnim parcijalnim "
        "faktorom \\gam_F = " +
        Num(in.GamaF, 2) + ".");
}

}  // namespace vornak

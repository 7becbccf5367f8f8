// Report section 2: self-weight of the footing and of the backfill above it.
#include "calc/context.h"

namespace vornak {

void WriteSelfWeightSection(TCalcContext& ctx, const TSelfWeight& w) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    res.Vt = w.Vt;
    res.Gt = w.Gt;
    res.Vz = w.Vz;
    res.Gz = w.Gz;

    // "·" below is the middle dot itself, not markup.
    TReport& rep = ctx.Rep;
    rep.AddHeading("2. Vlastita težina temelja i zasipa");
    rep.AddFormula("V_t = " + Qty(w.Vt, 3, unit::CubicMetre) + "   \\Rightarrow   G_t = V_t · \\gam_b = " +
                   Num(w.Vt, 3) + " · " + Num(in.GamaBet, 1) + " = " + Qty(w.Gt, 1, unit::Kilonewton));
    rep.AddFormula("V_z = " + Qty(w.Vz, 3, unit::CubicMetre) + "   \\Rightarrow   G_z = V_z · \\gam_z = " +
                   Num(w.Vz, 3) + " · " + Num(in.GamaZasip, 1) + " = " + Qty(w.Gz, 1, unit::Kilonewton));
    rep.AddFormula("A = B · L = " + Num(in.B, 2) + " · " + Num(in.L, 2) + " = " +
                   Qty(ctx.A, 3, unit::SquareMetre));
}

}  // namespace vornak

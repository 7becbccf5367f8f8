// Report section 2: self-weight of the footing and of the backfill above it.
#include <algorithm>

#include "calc/calculate.h"
#include "calc/context.h"
#include "model/footing.h"

namespace vornak {

void WriteSelfWeightSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;

    res.Vt = FootingVolume(in);
    res.Gt = res.Vt * in.GamaBet;

    // The backfill is the soil inside the footprint from the base up to ground level, less the
    // concrete; the column is not deducted.
    const double hb = std::min(in.H, in.Df);
    res.Vz = std::max(ctx.A * hb - VolumeBelow(in, hb), 0.0);
    if (in.Df > in.H) res.Vz += (in.Df - in.H) * ctx.A;
    res.Gz = res.Vz * in.GamaZasip;

    // "·" below is the middle dot itself, not markup.
    TReport& rep = ctx.Rep;
    rep.AddHeading("2. Vlastita težina temelja i zasipa");
    rep.AddFormula("V_t = " + Num(res.Vt, 3) + " m\\^3   \\Rightarrow   G_t = V_t · \\gam_b = " +
                   Num(res.Vt, 3) + " · " + Num(in.GamaBet, 1) + " = " + Num(res.Gt, 1) + " kN");
    rep.AddFormula("V_z = " + Num(res.Vz, 3) + " m\\^3   \\Rightarrow   G_z = V_z · \\gam_z = " +
                   Num(res.Vz, 3) + " · " + Num(in.GamaZasip, 1) + " = " + Num(res.Gz, 1) + " kN");
    rep.AddFormula("A = B · L = " + Num(in.B, 2) + " · " + Num(in.L, 2) + " = " + Num(ctx.A, 3) + " m\\^2");
}

}  // namespace vornak

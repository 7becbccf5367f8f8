// Report section 2: self-weight of the footing and of the backfill above it.
#include <algorithm>

#include "calc/context.h"
#include "model/footing.h"

namespace vornak {

namespace {

struct TSelfWeight {
    double Vt = 0, Gt = 0;  // m3, kN: the footing
    double Vz = 0, Gz = 0;  // m3, kN: the backfill
};

TSelfWeight ComputeSelfWeight(const TVornakInput& in, double area) {
    TSelfWeight w;
    w.Vt = FootingVolume(in);
    w.Gt = w.Vt * in.GamaBet;
    // The backfill is the soil inside the footprint from the base up to ground level, less the
    // concrete; the column is not deducted.
    const double hb = std::min(in.H, in.Df);
    w.Vz = std::max(area * hb - VolumeBelow(in, hb), 0.0);
    if (in.Df > in.H) w.Vz += (in.Df - in.H) * area;
    w.Gz = w.Vz * in.GamaZasip;
    return w;
}

}  // namespace

void WriteSelfWeightSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    const TSelfWeight w = ComputeSelfWeight(in, ctx.A);
    res.Vt = w.Vt;
    res.Gt = w.Gt;
    res.Vz = w.Vz;
    res.Gz = w.Gz;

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

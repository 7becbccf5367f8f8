// Report section 4.2: settlement of the footing under the largest net characteristic pressure.
#include "calc/context.h"
#include "calc/serviceability.h"

namespace vornak {

// Writes the settlement subsection. ElasticSettlement turns the largest net characteristic
// pressure into a settlement, which is stored in the results and printed as two formulas.
// WriteCheck then receives its ratio to the allowed settlement and the combination that gave that
// pressure, which is 0 when no net pressure is positive.
void WriteSettlementSection(TCalcContext& ctx, const TNetMax& q_net_max) {
    const TVornakInput& in = ctx.In;
    TReport& rep = ctx.Rep;

    rep.AddSubheading("4.2 Slijeganje");
    const TSettlement s = ElasticSettlement(in, q_net_max.Q);
    ctx.Res.Settlement = s.S;
    rep.AddText(
        "Slijeganje krutog temelja na elastičnom poluprostoru (pojednostavnjeno, bez utjecaja dubine "
        "stišljivog sloja):");
    rep.AddFormula("q_net = (N_k + G) / A - \\gam_z Df = " + Qty(s.QNet, 1, unit::KiloPascal) +
                   ";   L/B = " + Num(s.Ratio, 2) + "  \\Rightarrow  I_p = " + Num(s.Ip, 3));
    // E_s is entered in MPa; multiplying by 1000 prints it in kPa, matching q_net.
    rep.AddFormula("s = q_net · B · (1 - \\nu\\^2) · I_p / E_s = " + Num(s.QNet, 1) + " · " + Num(s.B, 2) +
                   " · " + Num(s.Factor, 3) + " · " + Num(s.Ip, 3) + " / " + Num(1000 * in.Es, 0) + " = " +
                   Qty(s.S, 1, unit::Millimetre));
    WriteCheck(ctx, "Slijeganje: s \\le s_dop = " + Qty(in.SDop, 0, unit::Millimetre), TCheckId::Settlement,
               s.Eta, q_net_max.Lc,
               "s = " + Qty(s.S, 1, unit::Millimetre) + ", s_dop = " + Qty(in.SDop, 0, unit::Millimetre));
}

}  // namespace vornak

// What the report sections of one calculation share: the input, the result, the report, the policy
// of the sums and the material values. What one section computes for a later one (the self-weight,
// the net pressures, the bending design) is passed along the call chain by Calculate, never through
// here or through the result, so the order of the sections is checked by the compiler. The result
// is written by the sections, never read back by a later one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/bending.h"
#include "calc/checks.h"
#include "calc/policy.h"
#include "calc/pressure.h"
#include "calc/result.h"
#include "calc/self_weight.h"
#include "calc/serviceability.h"
#include "model/footing.h"
#include "model/input.h"
#include "text/number_text.h"
#include "text/report.h"
#include "text/units.h"

namespace vornak {

struct TCalcContext {
    TCalcContext(const TVornakInput& in, TCalcResult& res, TReport& rep, TCalcPolicy policy)
        : In(in), Res(res), Rep(rep), Policy(policy) {}

    const TVornakInput& In;
    TCalcResult& Res;
    TReport& Rep;
    TCalcPolicy Policy;

    double Fck = 0, Fcd = 0, Fyd = 0, Fctm = 0;  // MPa
    double A = 0;                                // m2, B x L
    std::string ShapeName;

    const TLoadCase& Lc(int k) const { return In.LC[static_cast<std::size_t>(k - 1)]; }
};

// Net design pressure of every combination (column forces only), index = combination - 1.
using TNetPressures = std::vector<TPressure>;

// A number as a person reads it in the report: decimal comma, fixed decimals.
inline std::string Num(double value, int decimals) {
    return FloatToTextComma(decimals, value);
}
// The same number with its unit ("12,5 kPa").
inline std::string Qty(double value, int decimals, std::string_view unit) {
    return unit::QuantityText(decimals, value, unit);
}

// The check line of the report and the entry of the result's check list, written together, with the
// governing combination (0 for none) and the governing values in one line of markup.
void WriteCheck(TCalcContext& ctx, std::string_view report_text, TCheckId check, double ratio,
                std::int32_t lc = 0, std::string detail = {});

// The bending design of one direction and its bars.
inline const TBendDirection& DesignAlong(const TBendingDesign& design, TAxis axis) {
    return axis == axX ? design.X : design.Y;
}
inline const TBarSet& BarsAlong(const TBendingDesign& design, TAxis axis) {
    return axis == axX ? design.BarX : design.BarY;
}

// Report sections in the order Calculate writes them.
void WriteInputSection(TCalcContext& ctx);
// 1.4 with load cases: their table and the rule of the generated combinations.
void WriteActionsTable(TCalcContext& ctx);
void WriteSelfWeightSection(TCalcContext& ctx, const TSelfWeight& w);
void WriteBearingSection(TCalcContext& ctx, const TSelfWeight& w);       // 3.1
void WriteEccentricitySection(TCalcContext& ctx, const TSelfWeight& w);  // 3.2
// False, with the message written, when a resultant lies outside the footing.
bool SolveNetPressures(TCalcContext& ctx, TNetPressures& net);
void WriteDesignPressureSection(TCalcContext& ctx, const TNetPressures& net);                          // 3.3
void WriteBendingSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design);   // 3.4
void WritePunchingSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design);  // 3.5
void WriteShearSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design);     // 3.6
// 3.7; the result's bars of a direction whose anchorage fails lose BarsOk.
void WriteAnchorageSection(TCalcContext& ctx, const TNetPressures& net, const TBendingDesign& design);
// 4.1; returns q_net,max, which the settlement uses.
TNetMax WriteUpliftSection(TCalcContext& ctx, const TSelfWeight& w);
void WriteSettlementSection(TCalcContext& ctx, const TNetMax& q_net_max);                          // 4.2
void WriteCrackSection(TCalcContext& ctx, const TBendingDesign& design);                           // 4.3
void WriteScheduleSection(TCalcContext& ctx, const TSelfWeight& w, const TBendingDesign& design);  // 5
void WriteSummarySection(TCalcContext& ctx);

}  // namespace vornak

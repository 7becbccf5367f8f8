// The calculation driver: reset, validation, then the recipe of the report sections in order, each
// handed what the earlier ones computed.
#include "calc/calculate.h"

#include "calc/bending.h"
#include "calc/context.h"
#include "calc/validation.h"
#include "loads/combinations.h"

namespace vornak {

void AddResultCheck(TCalcResult& result, std::string name, double ratio, std::int32_t lc,
                    std::string detail) {
    // Once kMaxChecks entries are stored, further checks are dropped without notice and NumChecks
    // stays at the limit, so the report can hold more check lines than the result.
    if (result.NumChecks >= kMaxChecks) return;
    TCheck& check = result.Checks[static_cast<std::size_t>(result.NumChecks)];
    check.Name = std::move(name);
    check.Ratio = ratio;
    // Ok and VerdictText compare against the same kRatioTolerance, so a check's flag in the result
    // and its verdict in the report always agree.
    check.Ok = ratio <= kRatioTolerance;
    check.Lc = lc;
    check.Detail = std::move(detail);
    ++result.NumChecks;
}

std::string VerdictText(double ratio) {
    return ratio <= kRatioTolerance ? "zadovoljava" : "NE ZADOVOLJAVA";
}

void WriteCheck(TCalcContext& ctx, std::string_view report_text, TCheckId check, double ratio,
                std::int32_t lc, std::string detail) {
    // The result entry takes its name from the check table, not from report_text, so the summary
    // names stay fixed whatever the report line says.
    ctx.Rep.AddCheck(std::string(report_text), ratio);
    AddResultCheck(ctx.Res, std::string(CheckInfo(check).Name), ratio, lc, std::move(detail));
}

namespace {

const char* ShapeName(const TVornakInput& in) {
    switch (in.Tip) {
        case shStepped:
            return "stepenasti";
        case shPyramidal:
            return "piramidalni";
        default:
            return "pravokutni (prizmatični)";
    }
}

}  // namespace

namespace {

void CalculateCombinations(const TVornakInput& in, TCalcResult& result, TReport& report, TCalcPolicy policy);

}  // namespace

void Calculate(const TVornakInput& in, TCalcResult& result, TReport& report, TCalcPolicy policy) {
    // With load cases the combinations in use are the ones generated from them, each with its
    // characteristic counterpart; an input that already carries them (LCk) is not generated again.
    if (!in.Djelovanja.empty() && in.LCk.empty())
        CalculateCombinations(WithGeneratedCombinations(in), result, report, policy);
    else
        CalculateCombinations(in, result, report, policy);
}

namespace {

void CalculateCombinations(const TVornakInput& in, TCalcResult& result, TReport& report, TCalcPolicy policy) {
    // Both outputs are reset before validation, so a rejected input leaves only the error text and
    // its short report.
    result = TCalcResult{};
    report.Clear();

    result.InputMessages = CheckInput(in);
    if (!result.InputMessages.empty()) {
        const std::string messages = MessagesText(result.InputMessages);
        result.ErrorText = messages;
        report.AddHeading("Greška u ulaznim podacima");
        report.AddText(messages);
        return;
    }

    // The context keeps references to in, result and report; it is built only after validation has
    // passed, and every section below writes through it.
    TCalcContext ctx(in, result, report, policy);
    ctx.Fck = ConcreteFck(in);
    ctx.Fcd = ConcreteFcd(in);
    ctx.Fyd = SteelFyd(in);
    ctx.Fctm = ConcreteFctm(in);
    ctx.A = in.B * in.L;
    ctx.ShapeName = ShapeName(in);

    WriteInputSection(ctx);
    const TSelfWeight weight = SelfWeight(in);
    WriteSelfWeightSection(ctx, weight);

    report.AddHeading("3. Granično stanje nosivosti (GSN)");
    WriteBearingSection(ctx, weight);
    WriteEccentricitySection(ctx, weight);
    // A resultant outside the footing ends the calculation: the checks of 3.1 and 3.2 stay.
    TNetPressures net;
    if (!SolveNetPressures(ctx, net)) return;
    WriteDesignPressureSection(ctx, net);
    // The bending design is computed once and handed to 3.4 to 3.7, the crack check and the
    // schedule, so they all see the same bars.
    const TBendingDesign bending = DesignBending(in, net, policy);
    WriteBendingSection(ctx, net, bending);
    WritePunchingSection(ctx, net, bending);
    WriteShearSection(ctx, net, bending);
    WriteAnchorageSection(ctx, net, bending);

    report.AddHeading("4. Granično stanje uporabljivosti (GSU)");
    const TNetMax q_net_max = WriteUpliftSection(ctx, weight);
    WriteSettlementSection(ctx, q_net_max);
    WriteCrackSection(ctx, bending);

    report.AddPageBreak();
    WriteScheduleSection(ctx, weight, bending);

    // The summary comes last because it sums up the checks the earlier sections added.
    WriteSummarySection(ctx);
}

}  // namespace

}  // namespace vornak

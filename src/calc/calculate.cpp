// The calculation driver: reset, validation, the report sections in order, the verdict.
#include "calc/calculate.h"

#include "calc/context.h"
#include "model/footing.h"

namespace vornak {

void AddResultCheck(TCalcResult& result, std::string name, double ratio, std::int32_t lc,
                    std::string detail) {
    if (result.NumChecks >= kMaxChecks) return;
    TCheck& check = result.Checks[static_cast<std::size_t>(result.NumChecks)];
    check.Name = std::move(name);
    check.Ratio = ratio;
    check.Ok = ratio <= kRatioTolerance;
    check.Lc = lc;
    check.Detail = std::move(detail);
    ++result.NumChecks;
}

std::string VerdictText(double ratio) {
    return ratio <= kRatioTolerance ? "zadovoljava" : "NE ZADOVOLJAVA";
}

void Calculate(const TVornakInput& in, TCalcResult& result, TReport& report) {
    result = TCalcResult{};
    report.Clear();

    const std::string messages = ValidateInput(in);
    if (!messages.empty()) {
        result.ErrorText = messages;
        report.AddHeading("Greška u ulaznim podacima");
        report.AddText(messages);
        return;
    }

    TCalcContext ctx(in, result, report);
    ctx.Fck = ConcreteFck(in);
    ctx.Fcd = ConcreteFcd(in);
    ctx.Fyd = SteelFyd(in);
    ctx.Fctm = ConcreteFctm(in);
    ctx.A = in.B * in.L;
    ctx.ShapeName = in.Tip == shStepped     ? "stepenasti"
                    : in.Tip == shPyramidal ? "piramidalni"
                                            : "pravokutni (prizmatični)";

    WriteInputSection(ctx);
    WriteSelfWeightSection(ctx);

    report.AddHeading("3. Granično stanje nosivosti (GSN)");
    WriteBearingSection(ctx);
    WriteEccentricitySection(ctx);
    // A resultant outside the footing ends the calculation: the checks of 3.1 and 3.2 stay.
    if (!SolveNetPressures(ctx)) return;
    WriteDesignPressureSection(ctx);
    WriteBendingSection(ctx);
    WritePunchingSection(ctx);
    WriteShearSection(ctx);
    WriteAnchorageSection(ctx);

    report.AddHeading("4. Granično stanje uporabljivosti (GSU)");
    WriteUpliftSection(ctx);
    WriteSettlementSection(ctx);
    WriteCrackSection(ctx);

    report.AddPageBreak();
    WriteScheduleSection(ctx);

    WriteSummarySection(ctx);
}

}  // namespace vornak

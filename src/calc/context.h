// Working state shared by the report sections of one calculation.
#pragma once

#include <string>
#include <vector>

#include "calc/pressure.h"
#include "calc/result.h"
#include "model/input.h"
#include "text/number_text.h"
#include "text/report.h"

namespace vornak {

struct TCalcContext {
    TCalcContext(const TVornakInput& in, TCalcResult& res, TReport& rep) : In(in), Res(res), Rep(rep) {}

    const TVornakInput& In;
    TCalcResult& Res;
    TReport& Rep;

    double Fck = 0, Fcd = 0, Fyd = 0, Fctm = 0;  // MPa
    double A = 0;                                // m2, B x L
    std::string ShapeName;

    // Net design pressure of every combination (column forces only), index = combination - 1.
    std::vector<TPressure> NetPress;
    // Largest net characteristic pressure (N_k + G)/A - gamma_z Df, never below 0 (section 4.1;
    // the settlement uses it). kPa.
    double QNetMax = 0;
    int QNetLc = 0;  // the combination of QNetMax, 0 when no net pressure is positive

    // Bending results that punching, shear, anchorage and cracks reuse (set by section 3.4).
    double DFaceX = 0, DFaceY = 0;    // mm, effective depths at the column face
    double AsProvX = 0, AsProvY = 0;  // cm2, provided areas
    double MkX = 0, MkY = 0;          // kNm, service moments at the column face

    const TLoadCase& Lc(int k) const { return In.LC[static_cast<std::size_t>(k - 1)]; }
};

// A number as a person reads it in the report: decimal comma, fixed decimals.
inline std::string Num(double value, int decimals) {
    return FloatToTextComma(decimals, value);
}

// Report sections; each appends its items and checks. One returning false ends the calculation.
std::string ValidateInput(const TVornakInput& in);
void WriteInputSection(TCalcContext& ctx);
void WriteSelfWeightSection(TCalcContext& ctx);
void WriteBearingSection(TCalcContext& ctx);         // 3.1
void WriteEccentricitySection(TCalcContext& ctx);    // 3.2
bool SolveNetPressures(TCalcContext& ctx);           // false: a resultant outside the footing
void WriteDesignPressureSection(TCalcContext& ctx);  // 3.3
void WriteBendingSection(TCalcContext& ctx);         // 3.4
void WritePunchingSection(TCalcContext& ctx);        // 3.5
void WriteShearSection(TCalcContext& ctx);           // 3.6
void WriteAnchorageSection(TCalcContext& ctx);       // 3.7, clears BarsOk of a failing direction
void WriteUpliftSection(TCalcContext& ctx);          // 4.1
void WriteSettlementSection(TCalcContext& ctx);      // 4.2
void WriteCrackSection(TCalcContext& ctx);           // 4.3
void WriteScheduleSection(TCalcContext& ctx);        // 5
void WriteSummarySection(TCalcContext& ctx);

}  // namespace vornak

// The outcome of one calculation: values, chosen bars and the list of checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/input_message.h"
#include "calc/pressure.h"

namespace vornak {

inline constexpr int kMaxChecks = 24;

// The ratio of a check that has no meaningful ratio (no effective area, no positive resistance, a
// loaded section without effective depth): it fails, governs unless another case is worse, and
// keeps the report finite.
inline constexpr double kNoRatio = 99.0;

struct TCheck {
    std::string Name;
    double Ratio = 0;  // demand over resistance
    bool Ok = false;
    std::int32_t Lc = 0;  // governing combination, 1-based; 0 where no single combination governs
    std::string Detail;   // the governing values in one line of symbol markup
};

// Chosen reinforcement of one direction; U-shaped bars: a straight bottom part with a leg at each end.
struct TBarSet {
    char Dir = 0;           // 'x' or 'y'
    std::int32_t Mark = 0;  // 1 lower layer, 2 upper layer
    std::int32_t Dia = 0;   // mm
    double Spacing = 0;     // mm
    std::int32_t NumBars = 0;
    double AsReq = 0;   // cm2
    double AsMin = 0;   // cm2
    double AsProv = 0;  // cm2
    double ShapeB = 0;  // mm, straight bottom part
    double ShapeA = 0;  // mm, each leg
    double Length = 0;  // mm, cut length
    bool Lower = false;
    double DFace = 0;  // mm, effective depth at the column face
    bool BarsOk = false;
};

struct TCalcResult {
    bool AllOk = false;
    std::string ErrorText;
    // The input check's messages with the fields they name (their texts make up ErrorText).
    std::vector<TInputMessage> InputMessages;
    double Vt = 0;  // m3
    double Gt = 0;  // kN
    double Gz = 0;  // kN
    double Vz = 0;  // m3
    TBarSet BarX;
    TBarSet BarY;
    bool XLower = false;
    std::int32_t LcBearing = 0;
    std::int32_t LcBendX = 0;
    std::int32_t LcBendY = 0;
    std::int32_t LcPunch = 0;
    TPressure PressUls;
    std::int32_t LcPressUls = 0;  // 1-based combination of PressUls (largest net pressure)
    TPressure PressSls;
    double SigMaxUls = 0;   // kPa
    double Settlement = 0;  // mm
    double SigMaxSls = 0;   // kPa
    double VBlinding = 0;   // m3
    double AFormwork = 0;   // m2
    double MassRebar = 0;   // kg
    std::int32_t NumChecks = 0;
    std::array<TCheck, kMaxChecks> Checks{};
};

// Whether the calculation ran to its end: input valid, not aborted, checks made.
inline bool Succeeded(const TCalcResult& result) {
    return result.ErrorText.empty() && result.NumChecks > 0;
}

// Appends a check; a 25th is dropped. `lc` and `detail` say which combination governs and with
// which values, for the overview of the window.
void AddResultCheck(TCalcResult& result, std::string name, double ratio, std::int32_t lc = 0,
                    std::string detail = {});

// "zadovoljava" or "NE ZADOVOLJAVA".
std::string VerdictText(double ratio);

}  // namespace vornak

// JSON of TCalcResult, fields in the record's order.
#include "cli/result_json.h"

#include <string>

namespace vornak {

namespace {

// Keys carry the field names. A Dir of 0 becomes an empty string; any other character becomes a
// one-character string.
nlohmann::ordered_json BarSetJson(const TBarSet& b) {
    return {
        {"Dir", b.Dir == 0 ? std::string() : std::string(1, b.Dir)},
        {"Mark", b.Mark},
        {"Dia", b.Dia},
        {"Spacing", b.Spacing},
        {"NumBars", b.NumBars},
        {"AsReq", b.AsReq},
        {"AsMin", b.AsMin},
        {"AsProv", b.AsProv},
        {"ShapeB", b.ShapeB},
        {"ShapeA", b.ShapeA},
        {"Length", b.Length},
        {"Lower", b.Lower},
        {"DFace", b.DFace},
        {"BarsOk", b.BarsOk},
    };
}

nlohmann::ordered_json PressureJson(const TPressure& p) {
    // Mode is written as its integer enum value, not as a name.
    return {
        {"Mode", static_cast<int>(p.Mode)},
        {"B", p.B},
        {"L", p.L},
        {"N", p.N},
        {"Mx", p.Mx},
        {"My", p.My},
        {"P0", p.P0},
        {"GradX", p.GradX},
        {"GradY", p.GradY},
        {"Ex", p.Ex},
        {"Ey", p.Ey},
        {"Bef", p.Bef},
        {"Lef", p.Lef},
        {"PUni", p.PUni},
        {"Valid", p.Valid},
    };
}

}  // namespace

// Assembles the result as one object: the checks array, the two bar sets, and the ULS and SLS
// pressures as nested objects built by the helpers above.
nlohmann::ordered_json ResultToJson(const TCalcResult& r) {
    nlohmann::ordered_json checks = nlohmann::ordered_json::array();
    // Only the first NumChecks entries of Checks are written, so the array's length matches the
    // NumChecks field written below.
    for (int i = 0; i < r.NumChecks; ++i) {
        const TCheck& c = r.Checks[static_cast<std::size_t>(i)];
        checks.push_back({{"Name", c.Name}, {"Ratio", c.Ratio}, {"Ok", c.Ok}});
    }
    // ordered_json keeps insertion order, so the keys appear in the order listed here rather than
    // sorted, as plain nlohmann::json would sort them.
    return {
        {"AllOk", r.AllOk},
        {"ErrorText", r.ErrorText},
        {"Vt", r.Vt},
        {"Gt", r.Gt},
        {"Gz", r.Gz},
        {"Vz", r.Vz},
        {"BarX", BarSetJson(r.BarX)},
        {"BarY", BarSetJson(r.BarY)},
        {"XLower", r.XLower},
        {"LcBearing", r.LcBearing},
        {"LcBendX", r.LcBendX},
        {"LcBendY", r.LcBendY},
        {"LcPunch", r.LcPunch},
        {"PressUls", PressureJson(r.PressUls)},
        {"LcPressUls", r.LcPressUls},
        {"PressSls", PressureJson(r.PressSls)},
        {"SigMaxUls", r.SigMaxUls},
        {"Settlement", r.Settlement},
        {"SigMaxSls", r.SigMaxSls},
        {"VBlinding", r.VBlinding},
        {"AFormwork", r.AFormwork},
        {"MassRebar", r.MassRebar},
        {"NumChecks", r.NumChecks},
        {"Checks", checks},
    };
}

}  // namespace vornak

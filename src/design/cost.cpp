// Quantities and unit prices of a footing design.
#include "design/cost.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "calc/schedule.h"
#include "model/footing.h"
#include "text/number_text.h"

namespace vornak {

double ExcavationVolume(const TVornakInput& in) {
    const double grow = 2 * kExcavationWorkingSpace;
    // The plan grows by the working space on each side. B = 2, L = 3, Df = 1,2 gives 3 × 4 × 1,2 =
    // 14,4 m3, and a negative Df counts as 0.
    return (in.B + grow) * (in.L + grow) * std::max(in.Df, 0.0);
}

TQuantities FootingQuantities(const TVornakInput& in, double steel_kg) {
    TQuantities q;
    q.Concrete = FootingVolume(in);
    q.Blinding = BlindingVolume(in);
    q.Steel = steel_kg;
    q.Formwork = FormworkArea(in);
    q.Excavation = ExcavationVolume(in);
    return q;
}

TCostParts PriceQuantities(const TVornakInput& in, const TQuantities& q) {
    TCostParts c;
    c.Concrete = q.Concrete * in.CijenaBetona;
    c.Blinding = q.Blinding * in.CijenaPodloznog;
    c.Steel = q.Steel * in.CijenaArmature;
    c.Formwork = q.Formwork * in.CijenaOplate;
    c.Excavation = q.Excavation * in.CijenaIskopa;
    c.Total = c.Concrete + c.Blinding + c.Steel + c.Formwork + c.Excavation;
    return c;
}

std::string GivenNumberText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // A value worked out from a decimal (a column plus 0,20 m) shows as that decimal.
    const double rounded = std::nearbyint(v * 1e6) / 1e6;
    // The rounding is kept only when it moves v by noise. 0,4 + 0,2 = 0,6000000000000001 becomes
    // 0,6, while 0,1234567 would move by 3e-7 and stays as given. The tolerance scales with large
    // values.
    if (std::fabs(rounded - v) <= 1e-12 * std::max(1.0, std::fabs(v))) v = rounded;
    std::array<char, 64> buf{};
    // to_chars without a format gives the shortest text that reads back to the same double, and
    // the fallback runs only if it fails.
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    std::string text = ec == std::errc{} ? std::string(buf.data(), end) : FloatToText(6, v);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string CheckUnitPrices(const TVornakInput& in) {
    struct TPrice {
        const char* Key;
        const char* Caption;
        const char* Unit;
        double Value;
    };
    const TPrice prices[] = {
        {"CijenaBetona", "betona temelja", "EUR/m3", in.CijenaBetona},
        {"CijenaPodloznog", "podložnog betona", "EUR/m3", in.CijenaPodloznog},
        {"CijenaArmature", "armature", "EUR/kg", in.CijenaArmature},
        {"CijenaOplate", "oplate", "EUR/m2", in.CijenaOplate},
        {"CijenaIskopa", "iskopa", "EUR/m3", in.CijenaIskopa},
    };
    bool any_positive = false;
    for (const TPrice& p : prices) {
        // isfinite comes first because NaN fails every comparison and would otherwise pass the
        // range test. The first bad price in list order is the one reported.
        if (!std::isfinite(p.Value) || p.Value < 0 || p.Value > kMaxUnitPrice)
            return std::string("Jedinična cijena ") + p.Caption + " (" + p.Key +
                   ") = " + GivenNumberText(p.Value) + " nije ispravna: mora biti broj od 0 do " +
                   FloatToTextComma(0, kMaxUnitPrice) + " " + p.Unit + ".";
        any_positive = any_positive || p.Value > 0;
    }
    // This is reached only when every price is in range, so the all-zero message never hides an
    // invalid price.
    if (!any_positive)
        return "Sve jedinične cijene su 0: bez cijena se rješenja ne mogu usporediti. Zadajte barem "
               "jednu cijenu veću od 0.";
    return {};
}

}  // namespace vornak

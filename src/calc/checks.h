// The ten checks of a footing, once: the summary's name, the overview's short word, the report
// section that computes each and the clause it verifies. The report, the window's overview and its
// help page all read this table.
#pragma once

#include <array>
#include <string_view>

namespace vornak {

enum class TCheckId {
    Bearing,
    Eccentricity,
    Bending,
    Punching,
    PunchingFace,
    Shear,
    Anchorage,
    Uplift,
    Settlement,
    Cracks
};

struct TCheckInfo {
    TCheckId Id;
    std::string_view Name;     // the summary's and the result's name, "GSN - savijanje"
    std::string_view Short;    // the verdict's word, "savijanje"
    std::string_view Section;  // the report section that computes it, "3.4"
    std::string_view Clause;   // what it verifies
};

// clang-format off
inline constexpr std::array<TCheckInfo, 10> kChecks = {{
    {TCheckId::Bearing, "GSN - nosivost tla", "nosivost tla", "3.1", "HRN EN 1997-1, 6.5.2 i Dodatak D"},
    {TCheckId::Eccentricity, "GSN - ekscentricitet", "ekscentricitet", "3.2", "HRN EN 1997-1, 6.5.4"},
    {TCheckId::Bending, "GSN - savijanje", "savijanje", "3.4", "HRN EN 1992-1-1, 6.1 i 9.2.1.1"},
    {TCheckId::Punching, "GSN - proboj (kontrolni opseg)", "proboj", "3.5", "HRN EN 1992-1-1, 6.4.4"},
    {TCheckId::PunchingFace, "GSN - proboj (lice stupa)", "proboj na licu stupa", "3.5", "HRN EN 1992-1-1, 6.4.5 (3)"},
    {TCheckId::Shear, "GSN - poprečna sila", "poprečna sila", "3.6", "HRN EN 1992-1-1, 6.2.2"},
    {TCheckId::Anchorage, "GSN - sidrenje", "sidrenje", "3.7", "HRN EN 1992-1-1, 8.4 i 9.8.2.2"},
    {TCheckId::Uplift, "GSU - odizanje temelja", "odizanje", "4.1", "HRN EN 1997-1, 6.5.4"},
    {TCheckId::Settlement, "GSU - slijeganje", "slijeganje", "4.2", "HRN EN 1997-1, 6.6 i Dodatak F"},
    {TCheckId::Cracks, "GSU - pukotine / naprezanja", "pukotine", "4.3", "HRN EN 1992-1-1, 7.2 i 7.3.3"},
}};
// clang-format on

inline constexpr const TCheckInfo& CheckInfo(TCheckId id) {
    return kChecks[static_cast<std::size_t>(id)];
}

// The row of a check by its name, or nullptr (a result of another origin may name other checks).
inline constexpr const TCheckInfo* FindCheck(std::string_view name) {
    for (const TCheckInfo& c : kChecks)
        if (c.Name == name) return &c;
    return nullptr;
}

// The table is in the order of the ids.
static_assert([] {
    for (std::size_t i = 0; i < kChecks.size(); ++i)
        if (static_cast<std::size_t>(kChecks[i].Id) != i) return false;
    return true;
}());

}  // namespace vornak

#include "loads/combinations.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <set>
#include <string_view>

#include "text/number_text.h"

namespace vornak {

namespace {

// Beyond this many formed combinations the enumeration stops (a list that is almost all duplicates
// would otherwise take minutes): 20 load cases can form millions.
constexpr std::size_t kMaxFormed = 1'000'000;

struct TTerm {
    const TAction* Action;
    double DesignFactor;
    double CharFactor;
};

TCombination Form(const std::vector<TTerm>& terms) {
    TCombination c;
    std::string name;
    for (const TTerm& t : terms) {
        if (!name.empty()) name += " + ";
        name += FactorText(t.DesignFactor) + "\xC2\xB7" + t.Action->Naziv;
        c.Design.N += t.DesignFactor * t.Action->N;
        c.Design.Mx += t.DesignFactor * t.Action->Mx;
        c.Design.My += t.DesignFactor * t.Action->My;
        c.Char.N += t.CharFactor * t.Action->N;
        c.Char.Mx += t.CharFactor * t.Action->Mx;
        c.Char.My += t.CharFactor * t.Action->My;
    }
    c.Design.Naziv = name;
    c.Char.Naziv = name;
    return c;
}

}  // namespace

std::string FactorText(double factor) {
    return FloatToTextComma(2, factor);
}

TCombinationSet GenerateCombinations(const TVornakInput& in) {
    TCombinationSet set;
    std::vector<const TAction*> permanent;
    std::vector<std::vector<const TAction*>> groups;
    std::vector<std::string> group_names;
    for (const TAction& a : in.Djelovanja) {
        if (a.Vrsta != akVariable) {
            permanent.push_back(&a);
            continue;
        }
        std::size_t g = groups.size();
        if (!a.Grupa.empty()) {
            for (std::size_t i = 0; i < group_names.size(); ++i) {
                if (group_names[i] == a.Grupa) g = i;
            }
        }
        if (g == groups.size()) {
            groups.emplace_back();
            group_names.push_back(a.Grupa);
        }
        groups[g].push_back(&a);
    }

    std::size_t formed = 0;
    // Design forces of the combinations kept, for the exact comparison (-0 and 0 compare equal,
    // as == has them; a NaN equals nothing).
    std::set<std::array<double, 3>> seen;
    // Adds the combination unless an earlier one has the same design forces; false once the list
    // is full or the enumeration has run long enough.
    auto add = [&](const std::vector<TTerm>& terms) {
        TCombination c = Form(terms);
        ++formed;
        const std::array<double, 3> key{c.Design.N + 0.0, c.Design.Mx + 0.0, c.Design.My + 0.0};
        const bool has_nan = std::isnan(key[0]) || std::isnan(key[1]) || std::isnan(key[2]);
        if (has_nan || seen.insert(key).second) {
            if (set.List.size() >= static_cast<std::size_t>(kMaxGeneratedCombinations)) {
                set.TooMany = true;
                return false;
            }
            set.List.push_back(std::move(c));
        }
        if (formed >= kMaxFormed) {
            set.TooMany = true;
            return false;
        }
        return true;
    };
    auto with_permanent = [&](double gamma_g, std::vector<TTerm> terms) {
        std::vector<TTerm> all;
        for (const TAction* g : permanent)
            all.push_back({g, gamma_g, 1.0});
        all.insert(all.end(), terms.begin(), terms.end());
        return all;
    };

    // Odometer over the groups: option 0 is "nothing", option j the group's j-th case.
    std::vector<std::size_t> option(groups.size(), 0);
    while (true) {
        std::vector<const TAction*> chosen;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (option[g] > 0) chosen.push_back(groups[g][option[g] - 1]);
        }
        if (chosen.empty()) {
            // Without permanent cases the empty choice forms no combination.
            if (!permanent.empty() &&
                (!add(with_permanent(in.GamaGSup, {})) || !add(with_permanent(in.GamaGInf, {}))))
                return set;
        } else {
            for (std::size_t lead = 0; lead < chosen.size(); ++lead) {
                std::vector<TTerm> variable;
                variable.push_back({chosen[lead], in.GamaQ, 1.0});
                for (std::size_t o = 0; o < chosen.size(); ++o) {
                    if (o != lead)
                        variable.push_back({chosen[o], in.GamaQ * chosen[o]->Psi0, chosen[o]->Psi0});
                }
                if (!add(with_permanent(in.GamaGSup, variable)) ||
                    !add(with_permanent(in.GamaGInf, variable)))
                    return set;
            }
        }
        // Next choice: the last group changes fastest.
        std::size_t g = groups.size();
        while (g > 0) {
            --g;
            if (++option[g] <= groups[g].size()) break;
            option[g] = 0;
            if (g == 0) return set;
        }
        if (groups.empty()) return set;
    }
}

TVornakInput WithGeneratedCombinations(const TVornakInput& in) {
    TVornakInput out = in;
    if (in.Djelovanja.empty()) return out;
    const TCombinationSet set = GenerateCombinations(in);
    out.LC.clear();
    out.LCk.clear();
    for (const TCombination& c : set.List) {
        out.LC.push_back(c.Design);
        out.LCk.push_back(c.Char);
    }
    out.NumLC = static_cast<std::int32_t>(set.List.size()) + (set.TooMany ? 1 : 0);
    if (set.TooMany) {
        // The entry beyond the limit only carries the count to the validation.
        out.LC.push_back(TLoadCase{});
        out.LCk.push_back(TLoadCase{});
    }
    return out;
}

}  // namespace vornak

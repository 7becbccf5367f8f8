// Looking up a row of the input field table.
#include "model/input_fields.h"

#include <stdexcept>

namespace vornak {

const TInputField* FindInputField(std::string_view key) {
    // The scan is linear with an exact, case-sensitive key match, and the first row holding the
    // key wins.
    for (const TInputField& f : kInputFields)
        if (f.Key == key) return &f;
    return nullptr;
}

const TInputField& InputField(std::string_view key) {
    if (const TInputField* f = FindInputField(key)) return *f;
    throw std::logic_error("Nepoznato polje ulaznih podataka: " + std::string(key));
}

bool FieldInUse(const TInputField& f, int shape, int method) {
    const bool drained = method == smDrained, undrained = method == smUndrained;
    switch (f.Use) {
        case TFieldUse::Always:
            return true;
        case TFieldUse::Stepped:
            return shape == shStepped;
        case TFieldUse::Pyramidal:
            return shape == shPyramidal;
        case TFieldUse::GivenResistance:
            // The bearing calculation takes the given resistance for every code other than the two
            // Annex D methods.
            return !drained && !undrained;
        case TFieldUse::Drained:
            return drained;
        case TFieldUse::Undrained:
            return undrained;
        case TFieldUse::AnnexD:
            return drained || undrained;
    }
    // This is reached only for a Use value outside the enumerators.
    return true;
}

std::string FieldName(const TInputField& f) {
    std::string name(f.Caption);
    // Example: caption "\gam_c" with note "beton" gives "\gam_c (beton)".
    if (!f.Note.empty()) name += " (" + std::string(f.Note) + ")";
    return name;
}

std::string_view FieldSymbol(const TInputField& f) {
    const std::size_t dash = f.Caption.find(" - ");
    // A caption without " - " is returned whole, so "\gam_c" stays "\gam_c".
    return dash == std::string_view::npos ? f.Caption : f.Caption.substr(0, dash);
}

}  // namespace vornak

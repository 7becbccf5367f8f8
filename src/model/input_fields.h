// The scalar fields of the input record, declared once in the order of the project file's keys:
// the project file reads and writes them, the validation bounds them, the window binds its boxes to
// them and the fuzz target draws them from this one table. The load combinations ([Opt] and
// [LC1] ... [LC30]) repeat per combination and are handled beside it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/input.h"

namespace vornak {

enum class TFieldKind { Text, Integer, Number };

// When the validation checks a number field's range: always, or only when the chosen soil method
// uses the field (a value kept for another method is not refused).
enum class TFieldUse { Always, GivenResistance, Drained, Undrained, AnnexD };

// The range the validation accepts for a number field: a value outside [Min, Max], or not finite,
// is refused with a message naming both ends. The ranges keep every formula finite and every loop
// short (bar counts and spacing grids grow with the dimensions, pressures with the other numbers)
// and hold every value an engineer enters. Min == Max: no range, the field has rules of its own.
struct TFieldBound {
    double Min = 0, Max = 0;
    std::string_view Unit;  // written after the bounds in the message; may be empty
    TFieldUse Use = TFieldUse::Always;
    constexpr bool Checked() const { return Min < Max; }
};

inline constexpr double kMaxDimension = 100.0;  // m, either sign

struct TInputField {
    std::string_view Section;  // INI section of the project file
    std::string_view Key;      // INI key, also the name of the field in validation messages
    TFieldKind Kind = TFieldKind::Number;
    std::string_view Caption;  // text fields: how the user is told about the field ("Građevina")
    std::string TVornakInput::*Text = nullptr;  // Kind Text
    double TVornakInput::*Number = nullptr;     // Kind Number
    // Kind Integer: the value widened to long long, and stored back (8-bit codes keep the low byte).
    long long (*GetInteger)(const TVornakInput&) = nullptr;
    void (*SetInteger)(TVornakInput&, long long) = nullptr;
    int FileDecimals = 0;  // Number: decimals written to the project file
    int FormDecimals = 0;  // Number: decimals the window shows
    TFieldBound Bound;     // Number: the range the validation accepts
};

namespace input_field_detail {

template <auto Member>
long long Get(const TVornakInput& in) {
    return static_cast<long long>(in.*Member);
}

template <auto Member>
void Set(TVornakInput& in, long long value) {
    using T = std::remove_cvref_t<decltype(in.*Member)>;
    in.*Member = static_cast<T>(value);
}

constexpr TInputField Row(std::string_view section, std::string_view key, TFieldKind kind) {
    TInputField f;
    f.Section = section;
    f.Key = key;
    f.Kind = kind;
    return f;
}

constexpr TInputField Text(std::string_view section, std::string_view key, std::string_view caption,
                           std::string TVornakInput::*member) {
    TInputField f = Row(section, key, TFieldKind::Text);
    f.Caption = caption;
    f.Text = member;
    return f;
}

template <auto Member>
constexpr TInputField Integer(std::string_view section, std::string_view key) {
    TInputField f = Row(section, key, TFieldKind::Integer);
    f.GetInteger = &Get<Member>;
    f.SetInteger = &Set<Member>;
    return f;
}

constexpr TInputField Number(std::string_view section, std::string_view key, double TVornakInput::*member,
                             int file_decimals, int form_decimals, TFieldBound bound) {
    TInputField f = Row(section, key, TFieldKind::Number);
    f.Number = member;
    f.FileDecimals = file_decimals;
    f.FormDecimals = form_decimals;
    f.Bound = bound;
    return f;
}

}  // namespace input_field_detail

// clang-format off
inline constexpr auto kInputFields = [] {
    using namespace input_field_detail;
    using I = TVornakInput;
    using U = TFieldUse;
    constexpr TFieldBound D{-kMaxDimension, kMaxDimension, "m"}, N{};
    // Partial factors: at least 1 (a factor below 1 would raise a resistance or lower a load) and
    // at most 2, well above every value of the Eurocodes' tables.
    constexpr TFieldBound F{1, 2, ""};
    return std::array{
        Text("Opce", "Projekt", "Projekt", &I::Projekt),
        Text("Opce", "Gradjevina", "Građevina", &I::Gradjevina),
        Text("Opce", "Pozicija", "Pozicija", &I::Pozicija),
        Text("Opce", "Projektant", "Projektant", &I::Projektant),
        Integer<&I::Tip>("Geo", "Tip"),
        Number("Geo", "B", &I::B, 4, 2, D),
        Number("Geo", "L", &I::L, 4, 2, D),
        Number("Geo", "H", &I::H, 4, 2, D),
        Number("Geo", "B1", &I::B1, 4, 2, D),
        Number("Geo", "L1", &I::L1, 4, 2, D),
        Number("Geo", "H1", &I::H1, 4, 2, D),
        Number("Geo", "H0", &I::H0, 4, 2, D),
        Number("Geo", "Bt", &I::Bt, 4, 2, D),
        Number("Geo", "Lt", &I::Lt, 4, 2, D),
        Number("Geo", "Bc", &I::Bc, 4, 2, D),
        Number("Geo", "Lc", &I::Lc, 4, 2, D),
        Number("Geo", "Df", &I::Df, 4, 2, D),
        Number("Geo", "GamaZasip", &I::GamaZasip, 3, 1, {0, 30, "kN/m3"}),
        Number("Geo", "GamaBet", &I::GamaBet, 3, 1, {10, 30, "kN/m3"}),
        Integer<&I::Beton>("Mat", "Beton"),
        Number("Mat", "Fyk", &I::Fyk, 1, 0, {200, 700, "MPa"}),
        Number("Mat", "GamaC", &I::GamaC, 3, 2, F),
        Number("Mat", "GamaS", &I::GamaS, 3, 2, F),
        Number("Mat", "AlfaCC", &I::AlfaCC, 3, 2, {0.5, 1, ""}),
        Number("Mat", "Cnom", &I::Cnom, 1, 0, N),
        Integer<&I::MinFi>("Mat", "MinFi"),
        Number("Mat", "SMax", &I::SMax, 1, 0, N),
        Number("Mat", "SMin", &I::SMin, 1, 0, N),
        Integer<&I::Metoda>("Tlo", "Metoda"),
        Number("Tlo", "SigmaRd", &I::SigmaRd, 2, 1, {10, 10000, "kPa", U::GivenResistance}),
        Number("Tlo", "FiK", &I::FiK, 2, 1, {0, 60, "st", U::Drained}),
        Number("Tlo", "Ck", &I::Ck, 2, 1, {0, 1000, "kPa", U::Drained}),
        Number("Tlo", "Cu", &I::Cu, 2, 1, {1, 1000, "kPa", U::Undrained}),
        Number("Tlo", "GamaTla", &I::GamaTla, 3, 1, {0, 30, "kN/m3", U::Drained}),
        Number("Tlo", "GamaFi", &I::GamaFi, 3, 2, {1, 2, "", U::Drained}),
        Number("Tlo", "GamaCef", &I::GamaCef, 3, 2, {1, 2, "", U::Drained}),
        Number("Tlo", "GamaCu", &I::GamaCu, 3, 2, {1, 2, "", U::Undrained}),
        Number("Tlo", "GamaRv", &I::GamaRv, 3, 2, {1, 2, "", U::AnnexD}),
        Number("Tlo", "Es", &I::Es, 2, 1, {1, 10000, "MPa"}),
        Number("Tlo", "NiTla", &I::NiTla, 3, 2, {0, 0.5, ""}),
        Number("Tlo", "SDop", &I::SDop, 1, 0, {1, 500, "mm"}),
        Number("Fak", "GamaG", &I::GamaG, 3, 2, F),
        Number("Fak", "GamaF", &I::GamaF, 3, 2, F),
        Number("Fak", "Wk", &I::Wk, 2, 1, {0.1, 1, "mm"}),
        // The design assistant's unit prices (EUR): a section older versions skip; the
        // calculation does not use them.
        Number("Cijene", "CijenaBetona", &I::CijenaBetona, 2, 2, N),
        Number("Cijene", "CijenaPodloznog", &I::CijenaPodloznog, 2, 2, N),
        Number("Cijene", "CijenaArmature", &I::CijenaArmature, 2, 2, N),
        Number("Cijene", "CijenaOplate", &I::CijenaOplate, 2, 2, N),
        Number("Cijene", "CijenaIskopa", &I::CijenaIskopa, 2, 2, N),
        // The project's identity and the footing's place on site: sections older files lack, so
        // they load with no identity and the footing at the site's origin. Site coordinates reach
        // a few thousand kilometres in national grids.
        Text("Projekt", "UUID", "Identitet projekta", &I::Uuid),
        Number("Lokacija", "X", &I::LokX, 4, 3, {-1e7, 1e7, "m"}),
        Number("Lokacija", "Y", &I::LokY, 4, 3, {-1e7, 1e7, "m"}),
        Number("Lokacija", "Z", &I::LokZ, 4, 3, {-1e4, 1e4, "m"}),
        Number("Lokacija", "Kut", &I::LokKut, 4, 2, {-360, 360, "st"}),
    };
}();
// clang-format on

// The row of a key, or nullptr.
const TInputField* FindInputField(std::string_view key);

}  // namespace vornak

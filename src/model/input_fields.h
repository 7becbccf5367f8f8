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

// The finite-and-bounded check the validation makes of a number field: none (the field has only
// rules of its own), a dimension within +-kMaxDimension, any other number within +-kMaxValue.
enum class TFieldBound { None, Dimension, Value };

// Bounds that keep every later loop and product finite: bar counts and spacing grids grow with the
// dimensions, pressures with the other numbers.
inline constexpr double kMaxDimension = 100.0;  // m
inline constexpr double kMaxValue = 1.0e6;      // any other number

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
    TFieldBound Bound = TFieldBound::None;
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
    constexpr auto D = TFieldBound::Dimension, V = TFieldBound::Value, N = TFieldBound::None;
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
        Number("Geo", "GamaZasip", &I::GamaZasip, 3, 1, V),
        Number("Geo", "GamaBet", &I::GamaBet, 3, 1, V),
        Integer<&I::Beton>("Mat", "Beton"),
        Number("Mat", "Fyk", &I::Fyk, 1, 0, V),
        Number("Mat", "GamaC", &I::GamaC, 3, 2, V),
        Number("Mat", "GamaS", &I::GamaS, 3, 2, V),
        Number("Mat", "AlfaCC", &I::AlfaCC, 3, 2, V),
        Number("Mat", "Cnom", &I::Cnom, 1, 0, N),
        Integer<&I::MinFi>("Mat", "MinFi"),
        Number("Mat", "SMax", &I::SMax, 1, 0, N),
        Number("Mat", "SMin", &I::SMin, 1, 0, N),
        Integer<&I::Metoda>("Tlo", "Metoda"),
        Number("Tlo", "SigmaRd", &I::SigmaRd, 2, 1, V),
        Number("Tlo", "FiK", &I::FiK, 2, 1, V),
        Number("Tlo", "Ck", &I::Ck, 2, 1, V),
        Number("Tlo", "Cu", &I::Cu, 2, 1, V),
        Number("Tlo", "GamaTla", &I::GamaTla, 3, 1, V),
        Number("Tlo", "GamaFi", &I::GamaFi, 3, 2, V),
        Number("Tlo", "GamaCef", &I::GamaCef, 3, 2, V),
        Number("Tlo", "GamaCu", &I::GamaCu, 3, 2, V),
        Number("Tlo", "GamaRv", &I::GamaRv, 3, 2, V),
        Number("Tlo", "Es", &I::Es, 2, 1, V),
        Number("Tlo", "NiTla", &I::NiTla, 3, 2, V),
        Number("Tlo", "SDop", &I::SDop, 1, 0, V),
        Number("Fak", "GamaG", &I::GamaG, 3, 2, V),
        Number("Fak", "GamaF", &I::GamaF, 3, 2, V),
        Number("Fak", "Wk", &I::Wk, 2, 1, V),
        // The design assistant's unit prices (EUR): a section older versions skip; the
        // calculation does not use them.
        Number("Cijene", "CijenaBetona", &I::CijenaBetona, 2, 2, N),
        Number("Cijene", "CijenaPodloznog", &I::CijenaPodloznog, 2, 2, N),
        Number("Cijene", "CijenaArmature", &I::CijenaArmature, 2, 2, N),
        Number("Cijene", "CijenaOplate", &I::CijenaOplate, 2, 2, N),
        Number("Cijene", "CijenaIskopa", &I::CijenaIskopa, 2, 2, N),
    };
}();
// clang-format on

// The row of a key, or nullptr.
const TInputField* FindInputField(std::string_view key);

}  // namespace vornak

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
#include "text/units.h"

namespace vornak {

enum class TFieldKind { Text, Integer, Number };

// Which footing shape or soil method uses a field: the window enables its box only then, and the
// validation checks a soil field's range only then (a value kept for another method is not
// refused). A dimension of the other shapes is still bounded: the file keeps it and the drawings
// and the design assistant may turn it into the footing's own.
enum class TFieldUse { Always, Stepped, Pyramidal, GivenResistance, Drained, Undrained, AnnexD };

// The range the validation accepts for a number field: a value outside [Min, Max], or not finite,
// is refused with a message naming both ends. The ranges keep every formula finite and every loop
// short (bar counts and spacing grids grow with the dimensions, pressures with the other numbers)
// and hold every value an engineer enters. Min == Max: no range, the field has rules of its own.
struct TFieldBound {
    double Min = 0, Max = 0;
    constexpr bool Checked() const { return Min < Max; }
};

inline constexpr double kMaxDimension = 100.0;  // m, either sign
// The most decimals a field that keeps its given decimals writes.
inline constexpr int kMaxKeptDecimals = 6;

// The units of the fields (text/units.h).
namespace field_unit = unit;

struct TInputField {
    std::string_view Section;  // INI section of the project file
    std::string_view Key;      // INI key; the window's boxes and the validation's messages name it
    TFieldKind Kind = TFieldKind::Number;
    // How the window shows the field, in symbol markup: the caption beside its box or list
    // ("B - duljina (smjer x)", "\gam_c") and the unit after it (may be empty).
    std::string_view Caption;
    std::string_view Unit;
    // A word in brackets after a caption that is only a symbol, where a message names the field
    // away from its group ("\gam_c (beton)"); empty where the caption says enough.
    std::string_view Note;
    bool OnPage = true;  // the input page shows it (a box, or a list for an integer code)
    TFieldUse Use = TFieldUse::Always;
    std::string TVornakInput::*Text = nullptr;  // Kind Text
    double TVornakInput::*Number = nullptr;     // Kind Number
    // Kind Integer: the value widened to long long, and stored back (8-bit codes keep the low byte).
    long long (*GetInteger)(const TVornakInput&) = nullptr;
    void (*SetInteger)(TVornakInput&, long long) = nullptr;
    int FileDecimals = 0;  // Number: decimals written to the project file (at least)
    // Number: written with as many more decimals (up to kMaxKeptDecimals) as the value needs to
    // read back unchanged; a unit price is kept to the cent fraction it was given in.
    bool KeepDecimals = false;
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

constexpr TInputField Row(std::string_view section, std::string_view key, TFieldKind kind,
                          std::string_view caption) {
    TInputField f;
    f.Section = section;
    f.Key = key;
    f.Kind = kind;
    f.Caption = caption;
    return f;
}

// The window's unit, note, use and place of a row.
constexpr TInputField With(TInputField f, std::string_view unit, TFieldUse use = TFieldUse::Always,
                           std::string_view note = {}) {
    f.Unit = unit;
    f.Use = use;
    f.Note = note;
    return f;
}

constexpr TInputField Hidden(TInputField f) {
    f.OnPage = false;
    return f;
}

constexpr TInputField Text(std::string_view section, std::string_view key, std::string_view caption,
                           std::string TVornakInput::*member) {
    TInputField f = Row(section, key, TFieldKind::Text, caption);
    f.Text = member;
    return f;
}

template <auto Member>
constexpr TInputField Integer(std::string_view section, std::string_view key, std::string_view caption) {
    TInputField f = Row(section, key, TFieldKind::Integer, caption);
    f.GetInteger = &Get<Member>;
    f.SetInteger = &Set<Member>;
    return f;
}

constexpr TInputField Number(std::string_view section, std::string_view key, std::string_view caption,
                             double TVornakInput::*member, int file_decimals, int form_decimals,
                             TFieldBound bound) {
    TInputField f = Row(section, key, TFieldKind::Number, caption);
    f.Number = member;
    f.FileDecimals = file_decimals;
    f.FormDecimals = form_decimals;
    f.Bound = bound;
    return f;
}

// A unit price: two decimals in the file and the form, more when the price was given with them.
constexpr TInputField Price(std::string_view key, std::string_view caption, double TVornakInput::*member) {
    TInputField f = Hidden(Number("Cijene", key, caption, member, 2, 2, {}));
    f.KeepDecimals = true;
    return f;
}

}  // namespace input_field_detail

// clang-format off
inline constexpr auto kInputFields = [] {
    using namespace input_field_detail;
    using namespace field_unit;
    using I = TVornakInput;
    using U = TFieldUse;
    constexpr TFieldBound D{-kMaxDimension, kMaxDimension}, N{};
    // Partial factors: at least 1 (a factor below 1 would raise a resistance or lower a load) and
    // at most 2, well above every value of the Eurocodes' tables.
    constexpr TFieldBound F{1, 2};
    return std::array{
        Text("Opce", "Projekt", "Projekt", &I::Projekt),
        Text("Opce", "Gradjevina", "Građevina", &I::Gradjevina),
        Text("Opce", "Pozicija", "Pozicija temelja", &I::Pozicija),
        Text("Opce", "Projektant", "Projektant", &I::Projektant),
        // Keys added since the format's first version: an older file lacks them and they stay empty.
        Text("Opce", "Kontrolirao", "Kontrolirao", &I::Kontrolirao),
        Text("Opce", "Tvrtka", "Tvrtka", &I::Tvrtka),
        Text("Opce", "BrojNacrta", "Broj nacrta", &I::BrojNacrta),
        Text("Opce", "Revizija", "Revizija", &I::Revizija),
        Text("Opce", "Datum", "Datum", &I::Datum),
        Integer<&I::Tip>("Geo", "Tip", "Oblik temelja"),
        With(Number("Geo", "B", "B - duljina (smjer x)", &I::B, 4, 2, D), Metre),
        With(Number("Geo", "L", "L - širina (smjer y)", &I::L, 4, 2, D), Metre),
        With(Number("Geo", "H", "H - ukupna visina", &I::H, 4, 2, D), Metre),
        With(Number("Geo", "B1", "B1 - gornja stepenica", &I::B1, 4, 2, D), Metre, U::Stepped),
        With(Number("Geo", "L1", "L1 - gornja stepenica", &I::L1, 4, 2, D), Metre, U::Stepped),
        With(Number("Geo", "H1", "H1 - visina donjeg bloka", &I::H1, 4, 2, D), Metre, U::Stepped),
        With(Number("Geo", "H0", "H0 - visina ruba", &I::H0, 4, 2, D), Metre, U::Pyramidal),
        With(Number("Geo", "Bt", "Bt - gornja ploha (x)", &I::Bt, 4, 2, D), Metre, U::Pyramidal),
        With(Number("Geo", "Lt", "Lt - gornja ploha (y)", &I::Lt, 4, 2, D), Metre, U::Pyramidal),
        With(Number("Geo", "Bc", "bx - stup (smjer x)", &I::Bc, 4, 2, D), Metre),
        With(Number("Geo", "Lc", "by - stup (smjer y)", &I::Lc, 4, 2, D), Metre),
        With(Number("Geo", "Df", "Df - dubina temeljenja", &I::Df, 4, 2, D), Metre),
        With(Number("Geo", "GamaZasip", "\\gam zasipa", &I::GamaZasip, 3, 1, {0, 30}), UnitWeight),
        With(Number("Geo", "GamaBet", "\\gam betona", &I::GamaBet, 3, 1, {10, 30}), UnitWeight),
        Integer<&I::Beton>("Mat", "Beton", "Razred betona"),
        With(Number("Mat", "Fyk", "f_yk (B500B)", &I::Fyk, 1, 0, {200, 700}), MegaPascal),
        With(Number("Mat", "GamaC", "\\gam_c", &I::GamaC, 3, 2, F), {}, U::Always, "beton"),
        With(Number("Mat", "GamaS", "\\gam_s", &I::GamaS, 3, 2, F), {}, U::Always, "armatura"),
        With(Number("Mat", "AlfaCC", "\\alp_cc", &I::AlfaCC, 3, 2, {0.5, 1}), {}, U::Always, "beton"),
        With(Number("Mat", "Cnom", "c_nom - zaštitni sloj", &I::Cnom, 1, 0, N), Millimetre),
        With(Integer<&I::MinFi>("Mat", "MinFi", "najmanji promjer"), Millimetre),
        With(Number("Mat", "SMax", "najveći razmak šipki", &I::SMax, 1, 0, N), Millimetre),
        With(Number("Mat", "SMin", "najmanji razmak šipki", &I::SMin, 1, 0, N), Millimetre),
        Integer<&I::Metoda>("Tlo", "Metoda", "Nosivost tla"),
        With(Number("Tlo", "SigmaRd", "\\sig_Rd", &I::SigmaRd, 2, 1, {10, 10000}), KiloPascal, U::GivenResistance, "tlo"),
        With(Number("Tlo", "FiK", "\\phi'_k - kut trenja", &I::FiK, 2, 1, {0, 60}), Degree, U::Drained),
        With(Number("Tlo", "Ck", "c'_k - kohezija", &I::Ck, 2, 1, {0, 1000}), KiloPascal, U::Drained),
        With(Number("Tlo", "Cu", "c_u,k - nedren. čvrstoća", &I::Cu, 2, 1, {1, 1000}), KiloPascal, U::Undrained),
        With(Number("Tlo", "GamaTla", "\\gam' tla ispod temelja", &I::GamaTla, 3, 1, {0, 30}), UnitWeight, U::Drained),
        With(Number("Tlo", "GamaFi", "\\gam_\\phi'", &I::GamaFi, 3, 2, {1, 2}), {}, U::Drained, "tlo"),
        With(Number("Tlo", "GamaCef", "\\gam_c'", &I::GamaCef, 3, 2, {1, 2}), {}, U::Drained, "tlo"),
        With(Number("Tlo", "GamaCu", "\\gam_cu", &I::GamaCu, 3, 2, {1, 2}), {}, U::Undrained, "tlo"),
        With(Number("Tlo", "GamaRv", "\\gam_R,v", &I::GamaRv, 3, 2, {1, 2}), {}, U::AnnexD, "tlo"),
        With(Number("Tlo", "Es", "E_s - modul stišljivosti", &I::Es, 2, 1, {1, 10000}), MegaPascal),
        With(Number("Tlo", "NiTla", "\\nu - Poissonov koef.", &I::NiTla, 3, 2, {0, 0.5}), {}),
        With(Number("Tlo", "SDop", "s_dop - dopušteno slijeganje", &I::SDop, 1, 0, {1, 500}), Millimetre),
        Number("Fak", "GamaG", "\\gam_G (vlastita težina)", &I::GamaG, 3, 2, F),
        Number("Fak", "GamaF", "\\gam_F (GSN -> GSU)", &I::GamaF, 3, 2, F),
        With(Number("Fak", "Wk", "w_k - širina pukotina", &I::Wk, 2, 1, {0.1, 1}), Millimetre),
        // The design assistant's unit prices (EUR): a section older versions skip; the
        // calculation does not use them, and the input page does not show them.
        Price("CijenaBetona", "cijena betona", &I::CijenaBetona),
        Price("CijenaPodloznog", "cijena podložnog betona", &I::CijenaPodloznog),
        Price("CijenaArmature", "cijena armature", &I::CijenaArmature),
        Price("CijenaOplate", "cijena oplate", &I::CijenaOplate),
        Price("CijenaIskopa", "cijena iskopa", &I::CijenaIskopa),
        // The project's identity and the footing's place on site: sections older files lack, so
        // they load with no identity and the footing at the site's origin. Site coordinates reach
        // a few thousand kilometres in national grids.
        Hidden(Text("Projekt", "UUID", "identitet projekta", &I::Uuid)),
        With(Number("Lokacija", "X", "X - os temelja", &I::LokX, 4, 3, {-1e7, 1e7}), Metre),
        With(Number("Lokacija", "Y", "Y - os temelja", &I::LokY, 4, 3, {-1e7, 1e7}), Metre),
        With(Number("Lokacija", "Z", "Z - kota terena", &I::LokZ, 4, 3, {-1e4, 1e4}), Metre),
        With(Number("Lokacija", "Kut", "kut osi x", &I::LokKut, 4, 2, {-360, 360}), Degree),
    };
}();
// clang-format on

// The row of a key, or nullptr.
const TInputField* FindInputField(std::string_view key);

// The row of a key; throws std::logic_error for a key the table does not hold.
const TInputField& InputField(std::string_view key);

// Whether a footing of shape `shape` (a TShape code) designed with soil method `method` (a
// TSoilMethod code) uses the field. A code outside the lists counts as the prismatic shape and
// the given resistance, as the calculation takes it.
bool FieldInUse(const TInputField& f, int shape, int method);

// How a message names the field, in symbol markup: the caption, with its note in brackets
// ("\gam_c (beton)", "B - duljina (smjer x)").
std::string FieldName(const TInputField& f);

// The symbol of the field alone, for a message that gives its value: the caption up to " - "
// ("B", "bx", "H1").
std::string_view FieldSymbol(const TInputField& f);

}  // namespace vornak

// Load cases ("Djelovanja"): the characteristic column forces of one action each, from which the
// design combinations of HRN EN 1990 are generated (loads/combinations.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornak {

inline constexpr int kMaxActions = 20;

enum TActionKind : std::uint8_t { akPermanent = 0, akVariable = 1 };  // G (stalno), Q (promjenjivo)

// One load case: characteristic forces at the top of the footing, signs as in the combinations.
struct TAction {
    std::string Naziv;
    std::uint8_t Vrsta = akPermanent;  // a TActionKind code
    std::string Kategorija;            // a TActionCategory code, variable actions only
    double Psi0 = 0, Psi1 = 0, Psi2 = 0;
    // Actions of one group never act together (wind +x, -x, +y, -y); empty: a group of its own.
    std::string Grupa;
    double N = 0;   // kN, compression positive
    double Mx = 0;  // kNm about x: eccentricity along y (L)
    double My = 0;  // kNm about y: eccentricity along x (B)

    friend bool operator==(const TAction&, const TAction&) = default;
};

// HRN EN 1990, Table A1.1: recommended combination factors per category of variable action.
struct TActionCategory {
    std::string_view Code;  // as the project file stores it
    std::string_view Name;  // as the window lists it
    double Psi0, Psi1, Psi2;
};

inline constexpr std::array<TActionCategory, 11> ActionCategories = {{
    {"A", "A - stambeni prostori", 0.7, 0.5, 0.3},
    {"B", "B - uredi", 0.7, 0.5, 0.3},
    {"C", "C - prostori za okupljanje", 0.7, 0.7, 0.6},
    {"D", "D - trgovine", 0.7, 0.7, 0.6},
    {"E", "E - skladišta", 1.0, 0.9, 0.8},
    {"F", "F - promet, vozila do 30 kN", 0.7, 0.7, 0.6},
    {"G", "G - promet, vozila 30 do 160 kN", 0.7, 0.5, 0.3},
    {"H", "H - krovovi", 0.0, 0.0, 0.0},
    {"Snijeg", "Snijeg (do 1000 m n.m.)", 0.5, 0.2, 0.0},
    {"Vjetar", "Vjetar", 0.6, 0.2, 0.0},
    {"Temperatura", "Temperatura (ne od požara)", 0.6, 0.5, 0.0},
}};

// The category of a code (letter case ignored), or nullptr.
const TActionCategory* FindActionCategory(std::string_view code);

// A variable action of the category with its recommended factors; an unknown code gives category A.
TAction VariableAction(std::string naziv, std::string_view category, double n, double mx, double my,
                       std::string grupa = {});
TAction PermanentAction(std::string naziv, double n, double mx, double my);

}  // namespace vornak

// The engineer's input for one footing design, its example data and the concrete class table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/actions.h"

namespace vornak {

inline constexpr int kMaxLoadCases = 30;
// Combinations generated from load cases: the calculation takes up to this many.
inline constexpr int kMaxGeneratedCombinations = 500;

// One design load combination at the top of the footing (ultimate limit state values).
struct TLoadCase {
    std::string Naziv;
    double N = 0;   // kN, compression positive
    double Mx = 0;  // kNm about x: eccentricity along y (L)
    double My = 0;  // kNm about y: eccentricity along x (B)

    friend bool operator==(const TLoadCase&, const TLoadCase&) = default;
};

// The shape code of TVornakInput::Tip as the project file stores it; any other value is drawn and
// calculated as prismatic.
enum TShape : std::uint8_t { shPrismatic = 0, shStepped = 1, shPyramidal = 2 };

// The soil method code of TVornakInput::Metoda as the project file stores it: a given design bearing
// resistance or the Annex D bearing formula, drained or undrained.
enum TSoilMethod : std::uint8_t { smGiven = 0, smDrained = 1, smUndrained = 2 };

// Default unit prices (EUR) of the design assistant's cost.
inline constexpr double kDefaultPriceConcrete = 130.0;   // per m3
inline constexpr double kDefaultPriceBlinding = 95.0;    // per m3
inline constexpr double kDefaultPriceSteel = 1.40;       // per kg
inline constexpr double kDefaultPriceFormwork = 28.0;    // per m2
inline constexpr double kDefaultPriceExcavation = 18.0;  // per m3

// Field order is the order of the project file's keys; model/input_fields.h lists the fields.
struct TVornakInput {
    std::string Projekt;
    std::string Gradjevina;
    std::string Pozicija;
    std::string Projektant;
    // The title block of a signed drawing and the report's title page: who checked the design, the
    // designer's company, the drawing number, its revision and date (a text as the office writes it).
    std::string Kontrolirao;
    std::string Tvrtka;
    std::string BrojNacrta;
    std::string Revizija;
    std::string Datum;
    std::uint8_t Tip = shPrismatic;     // a TShape code
    double B = 0, L = 0, H = 0;         // m
    double B1 = 0, L1 = 0, H1 = 0;      // m, stepped
    double H0 = 0, Bt = 0, Lt = 0;      // m, pyramidal
    double Bc = 0, Lc = 0;              // m, column
    double Df = 0;                      // m, ground level to footing base
    double GamaZasip = 0, GamaBet = 0;  // kN/m3
    std::int32_t Beton = 0;             // index into ConcreteClasses
    double Fyk = 0;                     // MPa
    double GamaC = 0, GamaS = 0, AlfaCC = 0;
    double Cnom = 0;                // mm
    std::int32_t MinFi = 0;         // mm
    double SMax = 0, SMin = 0;      // mm
    std::uint8_t Metoda = smGiven;  // a TSoilMethod code
    double SigmaRd = 0;             // kPa
    double FiK = 0;                 // degrees
    double Ck = 0, Cu = 0;          // kPa
    double GamaTla = 0;             // kN/m3
    double GamaFi = 0, GamaCef = 0, GamaCu = 0, GamaRv = 0;
    double Es = 0;  // MPa
    double NiTla = 0;
    double SDop = 0;  // mm
    double GamaG = 0, GamaF = 0;
    double Wk = 0;  // mm
    std::int32_t NumLC = 0;
    // The hand-entered combinations (30 entries); when load cases are given, the generated ones
    // (loads/combinations.h, up to kMaxGeneratedCombinations) take their place in a copy.
    std::vector<TLoadCase> LC = std::vector<TLoadCase>(kMaxLoadCases);
    // Characteristic counterparts of LC, one per combination in use, when LC was generated from
    // load cases; empty for hand-entered combinations (serviceability then divides by GamaF).
    std::vector<TLoadCase> LCk;
    // Load cases ("Djelovanja") and the partial factors of their combinations (EN 1990, set B).
    std::vector<TAction> Djelovanja;
    double GamaGSup = 1.35, GamaGInf = 1.00, GamaQ = 1.50;
    // Unit prices of the design assistant's cost (EUR), section [Cijene] of the project file.
    // They start at the defaults so that a record without them still prices a design.
    double CijenaBetona = kDefaultPriceConcrete;     // per m3 of footing concrete
    double CijenaPodloznog = kDefaultPriceBlinding;  // per m3 of blinding concrete
    double CijenaArmature = kDefaultPriceSteel;      // per kg of reinforcement
    double CijenaOplate = kDefaultPriceFormwork;     // per m2 of formwork
    double CijenaIskopa = kDefaultPriceExcavation;   // per m3 of excavation
    // The project's identity, a random UUID given when the project is first saved (empty before):
    // the IFC model derives its global ids from it, so a re-export updates the same objects.
    std::string Uuid;
    // Where the footing stands on site: the point of the ground level above its centre (m, site
    // coordinates; Z its elevation) and the angle of its x axis from the site's x axis (degrees,
    // anticlockwise). Only the IFC model uses them.
    double LokX = 0, LokY = 0, LokZ = 0, LokKut = 0;

    friend bool operator==(const TVornakInput&, const TVornakInput&) = default;
};

struct TConcreteClass {
    std::string_view Name;
    double Fck;  // MPa
};

// C12/15 stands last: stored project files index this table.
inline constexpr std::array<TConcreteClass, 9> ConcreteClasses = {{
    {"C16/20", 16},
    {"C20/25", 20},
    {"C25/30", 25},
    {"C30/37", 30},
    {"C35/45", 35},
    {"C40/50", 40},
    {"C45/55", 45},
    {"C50/60", 50},
    {"C12/15", 12},
}};

// Sets every field to its example value and combinations 1 to 3; combinations 4 to 30 keep theirs.
void SetExampleData(TVornakInput& in);

// A new record holding the example data (combinations 4 to 30 empty).
TVornakInput ExampleInput();

// A new project identity: a version 4 UUID ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case)
// from the system's random source.
std::string NewProjectUuid();

// Gives the record an identity when it has none (a project saved for the first time); returns
// whether it did.
bool EnsureProjectUuid(TVornakInput& in);

std::string ConcreteClassName(const TVornakInput& in);
double ConcreteFck(const TVornakInput& in);
double ConcreteFcd(const TVornakInput& in);
double ConcreteFctm(const TVornakInput& in);
double ConcreteFctd(const TVornakInput& in);
double SteelFyd(const TVornakInput& in);

double BarArea(int diameter);  // mm2
double BarMass(int diameter);  // kg/m

}  // namespace vornak

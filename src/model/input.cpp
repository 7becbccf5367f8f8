// Example data and material values derived from the input.
#include "model/input.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>

namespace vornak {

void SetExampleData(TVornakInput& in) {
    in.Projekt = "Glavni projekt - konstrukcija";
    in.Gradjevina = "Građevina";
    in.Pozicija = "POZ T1";
    in.Projektant.clear();
    in.Kontrolirao.clear();
    in.Tvrtka.clear();
    in.BrojNacrta.clear();
    in.Revizija.clear();
    in.Datum.clear();
    in.Tip = shPrismatic;
    in.B = 2.4, in.L = 2.0, in.H = 0.6;
    in.B1 = 1.2, in.L1 = 1.0, in.H1 = 0.4;
    in.H0 = 0.3, in.Bt = 0.6, in.Lt = 0.6;
    in.Bc = 0.4, in.Lc = 0.4;
    in.Df = 1.2;
    in.GamaZasip = 19.0, in.GamaBet = 25.0;
    in.Beton = 2;
    in.Fyk = 500.0;
    in.GamaC = 1.5, in.GamaS = 1.15, in.AlfaCC = 1.0;
    in.Cnom = 50.0;
    in.MinFi = 12;
    in.SMax = 250.0, in.SMin = 100.0;
    in.Metoda = smDrained;
    in.SigmaRd = 400.0;
    in.FiK = 30.0;
    in.Ck = 0.0;
    in.Cu = 100.0;
    in.GamaTla = 19.0;
    in.GamaFi = 1.0, in.GamaCef = 1.0, in.GamaCu = 1.0, in.GamaRv = 1.4;
    in.Es = 30.0;
    in.NiTla = 0.3;
    in.SDop = 25.0;
    in.GamaG = 1.35, in.GamaF = 1.4;
    in.Wk = 0.3;
    in.NumLC = 3;
    // A record that held generated combinations gets the 30 entries of the hand-entered grid back.
    if (in.LC.size() < static_cast<std::size_t>(kMaxLoadCases)) in.LC.resize(kMaxLoadCases);
    in.LC[0] = {"K1 max N", 1500, 60, 120};
    in.LC[1] = {"K2 max Mx", 1100, 180, 40};
    in.LC[2] = {"K3 max My", 900, 30, 260};
    in.CijenaBetona = kDefaultPriceConcrete;
    in.CijenaPodloznog = kDefaultPriceBlinding;
    in.CijenaArmature = kDefaultPriceSteel;
    in.CijenaOplate = kDefaultPriceFormwork;
    in.CijenaIskopa = kDefaultPriceExcavation;
    in.Uuid.clear();
    in.LokX = in.LokY = in.LokZ = in.LokKut = 0;
    // The example has no load cases: its combinations are entered by hand.
    in.LCk.clear();
    in.Djelovanja.clear();
    in.GamaGSup = 1.35, in.GamaGInf = 1.00, in.GamaQ = 1.50;
}

TVornakInput ExampleInput() {
    TVornakInput in;
    SetExampleData(in);
    return in;
}

std::string NewProjectUuid() {
    // std::random_device is the operating system's random source on every supported system; two
    // projects must never share an identity, so no seeded generator stands in for it.
    std::random_device device;
    std::uint8_t b[16];
    for (std::size_t i = 0; i < 16; i += 4) {
        const auto word = static_cast<std::uint32_t>(device());
        for (std::size_t k = 0; k < 4; ++k)
            b[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

bool EnsureProjectUuid(TVornakInput& in) {
    if (!in.Uuid.empty()) return false;
    in.Uuid = NewProjectUuid();
    return true;
}

namespace {

// An index outside the table stands for C25/30.
const TConcreteClass& ConcreteClass(const TVornakInput& in) {
    if (in.Beton < 0 || in.Beton >= static_cast<int>(ConcreteClasses.size())) return ConcreteClasses[2];
    return ConcreteClasses[static_cast<std::size_t>(in.Beton)];
}

}  // namespace

std::string ConcreteClassName(const TVornakInput& in) {
    return std::string(ConcreteClass(in).Name);
}

double ConcreteFck(const TVornakInput& in) {
    return ConcreteClass(in).Fck;
}

double ConcreteFcd(const TVornakInput& in) {
    return in.AlfaCC * ConcreteFck(in) / in.GamaC;
}

// HRN EN 1992-1-1, Table 3.1.
double ConcreteFctm(const TVornakInput& in) {
    const double fck = ConcreteFck(in);
    if (fck <= 50) return 0.30 * std::pow(fck, 2.0 / 3.0);
    return 2.12 * std::log(1 + (fck + 8) / 10);
}

// alpha_ct = 0.7 applied to f_ctm stands for f_ctk,0.05 (3.1.6).
double ConcreteFctd(const TVornakInput& in) {
    return 0.7 * ConcreteFctm(in) / in.GamaC;
}

double SteelFyd(const TVornakInput& in) {
    return in.Fyk / in.GamaS;
}

double BarArea(int diameter) {
    const double d = diameter;
    return std::numbers::pi * d * d / 4;
}

double BarMass(int diameter) {
    const double d = diameter / 1000.0;
    return d * d * 7850 * std::numbers::pi / 4;
}

}  // namespace vornak

// Input validation: every message that applies, in a fixed order, each ended by CR LF.
#include <algorithm>
#include <cmath>

#include "calc/bending.h"
#include "calc/context.h"
#include "model/footing.h"
#include "model/input_fields.h"

namespace vornak {

namespace {

// Bounds of the rules below; the number fields' own bounds stand in the field table.
constexpr double kMaxSpacing = 1000.0;  // mm
constexpr double kMaxForce = 1.0e6;     // kN, kNm

bool Finite(double v) {
    return std::isfinite(v);
}

bool Uses(const TVornakInput& in, TFieldUse use) {
    switch (use) {
        case TFieldUse::Always:
            return true;
        case TFieldUse::GivenResistance:
            // The bearing calculation takes the given resistance for every code other than the two
            // Annex D methods, so an unknown code read from a file is checked like "given".
            return in.Metoda != smDrained && in.Metoda != smUndrained;
        case TFieldUse::Drained:
            return in.Metoda == smDrained;
        case TFieldUse::Undrained:
            return in.Metoda == smUndrained;
        case TFieldUse::AnnexD:
            return in.Metoda == smDrained || in.Metoda == smUndrained;
    }
    return true;
}

// A bound as few decimals show it exactly: 1, 0,5, 10000.
std::string BoundText(double v) {
    for (int d = 0; d < 3; ++d) {
        if (TextToFloat(FloatToText(d, v), 0) == v) return FloatToTextComma(d, v);
    }
    return FloatToTextComma(3, v);
}

// Load cases and the factors of their combinations; nothing to say without load cases.
template <typename Fail>
void ValidateActions(const TVornakInput& in, Fail& fail) {
    if (in.Djelovanja.empty()) return;
    if (in.Djelovanja.size() > static_cast<std::size_t>(kMaxActions))
        fail("Najviše je moguće zadati 20 djelovanja.");
    const bool factors_ok = Finite(in.GamaGSup) && Finite(in.GamaGInf) && Finite(in.GamaQ) &&
                            in.GamaGSup > 0 && in.GamaGInf >= 0 && in.GamaQ > 0 && in.GamaGSup <= 10 &&
                            in.GamaGInf <= 10 && in.GamaQ <= 10;
    if (!factors_ok)
        fail("Parcijalni faktori djelovanja gama_G,sup, gama_G,inf i gama_Q moraju biti između 0 i 10.");
    for (const TAction& a : in.Djelovanja) {
        if (a.Vrsta == akVariable &&
            !(a.Psi0 >= 0 && a.Psi0 <= 1 && a.Psi1 >= 0 && a.Psi1 <= 1 && a.Psi2 >= 0 && a.Psi2 <= 1))
            fail("Djelovanje " + a.Naziv + ": faktori psi moraju biti između 0 i 1.");
        if (!(Finite(a.N) && Finite(a.Mx) && Finite(a.My) && std::fabs(a.N) <= kMaxForce &&
              std::fabs(a.Mx) <= kMaxForce && std::fabs(a.My) <= kMaxForce))
            fail("Djelovanje " + a.Naziv +
                 ": sile i momenti moraju biti konačni brojevi, po iznosu najviše "
                 "1000000 kN odnosno kNm.");
    }
}

}  // namespace

std::string ValidateInput(const TVornakInput& in) {
    std::string msg;
    auto fail = [&msg](const std::string& text) { msg += text + "\r\n"; };

    const bool base_ok = in.B > 0 && in.L > 0 && in.H > 0;
    if (!base_ok) fail("Dimenzije B, L, H moraju biti > 0.");
    // Once B, L or H is refused, a comparison with them would only say the same thing again: one
    // cause, one message.
    if (!(in.Bc > 0 && in.Lc > 0) || (base_ok && !(in.Bc < in.B && in.Lc < in.L)))
        fail("Dimenzije stupa moraju biti > 0 i manje od dimenzija temelja.");
    if (in.Tip == shStepped) {
        if (!(in.H1 > 0) || (base_ok && !(in.H1 < in.H)))
            fail("Visina donje stepenice H1 mora biti 0 < H1 < H.");
        if (!(in.B1 >= in.Bc && in.L1 >= in.Lc) || (base_ok && !(in.B1 < in.B && in.L1 < in.L)))
            fail("Gornja stepenica mora biti veća od stupa i manja od temelja.");
    }
    if (in.Tip == shPyramidal) {
        if (!(in.H0 > 0) || (base_ok && !(in.H0 < in.H))) fail("Visina ruba H0 mora biti 0 < H0 < H.");
        if (!(in.Bt >= in.Bc && in.Lt >= in.Lc) || (base_ok && !(in.Bt < in.B && in.Lt < in.L)))
            fail("Gornja ploha piramide mora biti veća od stupa i manja od temelja.");
    }
    if (!(in.NumLC >= 1)) fail("Nije zadana niti jedna kombinacija opterećenja.");
    // Combinations generated from load cases (LCk filled) may number up to kMaxGeneratedCombinations.
    const bool generated = !in.LCk.empty();
    const int limit = generated ? kMaxGeneratedCombinations : kMaxLoadCases;
    const int used = std::min({in.NumLC, limit, static_cast<int>(in.LC.size())});
    for (int k = 1; k <= used; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        if (!(lc.N > 0)) fail("Kombinacija " + lc.Naziv + ": N mora biti tlačna sila > 0.");
    }
    if (!(in.Cnom >= 20 && in.Cnom <= 150)) fail("Zaštitni sloj mora biti između 20 i 150 mm.");

    // Beyond the table above: values by which later sections divide or step.
    if (in.NumLC > limit)
        fail(generated
                 ? "Djelovanja daju više od 500 kombinacija opterećenja; smanjite broj djelovanja ili ih "
                   "povežite u grupe."
                 : "Najviše je moguće zadati 30 kombinacija opterećenja.");
    ValidateActions(in, fail);
    for (int k = 1; k <= used; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        for (double v : {lc.N, lc.Mx, lc.My}) {
            if (!(Finite(v) && std::fabs(v) <= kMaxForce)) {
                fail("Kombinacija " + lc.Naziv +
                     ": sile i momenti moraju biti konačni brojevi, po iznosu najviše " +
                     "1000000 kN odnosno kNm.");
                break;
            }
        }
    }
    for (const TInputField& f : kInputFields) {
        if (f.Kind != TFieldKind::Number || !f.Bound.Checked() || !Uses(in, f.Bound.Use)) continue;
        const double v = in.*(f.Number);
        if (Finite(v) && v >= f.Bound.Min && v <= f.Bound.Max) continue;
        const std::string unit = f.Bound.Unit.empty() ? "" : " " + std::string(f.Bound.Unit);
        if (f.Bound.Min == -f.Bound.Max)
            fail("Podatak " + std::string(f.Key) + " mora biti konačan broj, po iznosu najviše " +
                 BoundText(f.Bound.Max) + unit + ".");
        else
            fail("Podatak " + std::string(f.Key) + " mora biti konačan broj između " +
                 BoundText(f.Bound.Min) + " i " + BoundText(f.Bound.Max) + unit + ".");
    }

    if (!(in.SMin >= kMinBarSpacing)) fail("Najmanji razmak šipki mora biti najmanje 50 mm.");
    if (!(in.SMax >= in.SMin)) fail("Najveći razmak šipki ne smije biti manji od najmanjeg.");
    if (!(in.SMax <= kMaxSpacing)) fail("Najveći razmak šipki ne smije biti veći od 1000 mm.");
    // The U bars' legs run from the lower layers up to the top cover at the footing's edge; a thinner
    // edge would give legs of negative length and effective depths of a few millimetres.
    const double edge_mm = 1000 * EdgeHeight(in);
    if (edge_mm > 0 && in.Cnom >= 20 && in.Cnom <= 150 && !(edge_mm >= 2 * in.Cnom + 50))
        fail("Visina temelja na rubu mora biti najmanje 2 · c_nom + 50 mm.");
    // One line per bar in the drawings and the model: the count is bounded before anything is drawn.
    const double length_mm = 1000 * std::max(in.B, in.L);
    if (in.SMin >= kMinBarSpacing && Finite(length_mm) && length_mm <= 1000 * kMaxDimension &&
        length_mm / in.SMin + 1 > kMaxBarsPerDirection)
        fail(
            "Broj šipki u jednom smjeru uz najmanji razmak bio bi veći od 1000; povećajte najmanji razmak "
            "šipki.");
    auto is_bar = [](int d) {
        return std::find(BarDiameters.begin(), BarDiameters.end(), d) != BarDiameters.end() ||
               std::find(LargerBarDiameters.begin(), LargerBarDiameters.end(), d) != LargerBarDiameters.end();
    };
    if (!is_bar(in.MinFi))
        fail(
            "Najmanji promjer šipke mora biti jedan od promjera 10, 12, 14, 16, 18, 20, 22, 25, 28, 32 i 40 "
            "mm.");
    return msg;
}

}  // namespace vornak

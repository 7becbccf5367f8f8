// Input validation: every message that applies, in a fixed order, each ended by CR LF.
#include <algorithm>
#include <cmath>

#include "calc/context.h"
#include "model/footing.h"
#include "model/input_fields.h"

namespace vornak {

namespace {

// Bounds of the rules below; the number fields' own bounds stand in the field table.
constexpr double kMaxSpacing = 1000.0;  // mm
constexpr double kMaxForce = 1.0e6;     // kN, kNm
constexpr double kMaxFiK = 60.0;        // degrees; Annex D is not meant for steeper angles

bool Finite(double v) {
    return std::isfinite(v);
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
    const int used = std::min(in.NumLC, kMaxLoadCases);
    for (int k = 1; k <= used; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        if (!(lc.N > 0)) fail("Kombinacija " + lc.Naziv + ": N mora biti tlačna sila > 0.");
    }
    if (!(in.Cnom >= 20 && in.Cnom <= 150)) fail("Zaštitni sloj mora biti između 20 i 150 mm.");

    // Beyond the table above: values by which later sections divide or step.
    if (in.NumLC > kMaxLoadCases) fail("Najviše je moguće zadati 30 kombinacija opterećenja.");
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
        if (f.Kind != TFieldKind::Number || f.Bound == TFieldBound::None) continue;
        const double v = in.*(f.Number);
        if (f.Bound == TFieldBound::Dimension && !(Finite(v) && std::fabs(v) <= kMaxDimension))
            fail("Podatak " + std::string(f.Key) + " mora biti konačan broj, po iznosu najviše 100 m.");
        if (f.Bound == TFieldBound::Value && !(Finite(v) && std::fabs(v) <= kMaxValue))
            fail("Podatak " + std::string(f.Key) + " mora biti konačan broj, po iznosu najviše 1000000.");
    }

    auto factor = [&](double v, const char* name) {
        if (!(v > 0)) fail(std::string("Parcijalni faktor ") + name + " mora biti > 0.");
    };
    factor(in.GamaC, "gama_c");
    factor(in.GamaS, "gama_s");
    factor(in.GamaG, "gama_G");
    factor(in.GamaF, "gama_F");
    if (in.Metoda == smDrained) {
        factor(in.GamaFi, "gama_fi'");
        factor(in.GamaCef, "gama_c'");
    }
    if (in.Metoda == smUndrained) factor(in.GamaCu, "gama_cu");
    if (in.Metoda == smDrained || in.Metoda == smUndrained) factor(in.GamaRv, "gama_R,v");
    if (!(in.AlfaCC > 0)) fail("Faktor alfa_cc mora biti > 0.");
    if (in.Metoda == smDrained && !(in.FiK >= 0 && in.FiK <= kMaxFiK))
        fail("Kut trenja fi'_k mora biti između 0 i 60 st.");
    if (!(in.Fyk > 0)) fail("Granica popuštanja čelika f_yk mora biti > 0.");
    if (!(in.Es > 0)) fail("Modul stišljivosti tla E_s mora biti > 0.");
    if (!(in.SDop > 0)) fail("Dopušteno slijeganje s_dop mora biti > 0.");
    // Beyond 0.5 the elastic settlement factor (1 - nu^2) turns the settlement upside down.
    if (!(in.NiTla >= 0 && in.NiTla <= 0.5)) fail("Poissonov koeficijent tla ni mora biti između 0 i 0,5.");
    if (!(in.SMin > 0)) fail("Najmanji razmak šipki mora biti > 0.");
    if (!(in.SMax >= in.SMin)) fail("Najveći razmak šipki ne smije biti manji od najmanjeg.");
    if (!(in.SMax <= kMaxSpacing)) fail("Najveći razmak šipki ne smije biti veći od 1000 mm.");
    // The U bars' legs run from the lower layers up to the top cover at the footing's edge; a thinner
    // edge would give legs of negative length and effective depths of a few millimetres.
    const double edge_mm = 1000 * EdgeHeight(in);
    if (edge_mm > 0 && in.Cnom >= 20 && in.Cnom <= 150 && !(edge_mm >= 2 * in.Cnom + 50))
        fail("Visina temelja na rubu mora biti najmanje 2 · c_nom + 50 mm.");
    return msg;
}

}  // namespace vornak

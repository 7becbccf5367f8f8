// Input validation: every message that applies, in a fixed order, each with what it names.
#include "calc/validation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calc/bending.h"
#include "model/actions.h"
#include "model/footing.h"
#include "model/input_fields.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"

namespace vornak {

namespace {

// Bounds of the rules below; the number fields' own bounds stand in the field table.
constexpr double kMaxSpacing = 1000.0;  // mm
constexpr double kMaxForce = 1.0e6;     // kN, kNm

bool Finite(double v) {
    return std::isfinite(v);
}

// A bound as few decimals show it exactly: 1, 0,5, 10000.
std::string BoundText(double v) {
    for (int d = 0; d < 3; ++d) {
        if (TextToFloat(FloatToText(d, v), 0) == v) return FloatToTextComma(d, v);
    }
    return FloatToTextComma(3, v);
}

// The end of a sentence after a unit: none where the unit's plain text already ends with a point.
const char* SentenceEnd(std::string_view unit) {
    return MarkupToPlain(unit).ends_with('.') ? "" : ".";
}

class TMessages {
  public:
    // A message about the fields `keys`.
    void Fail(std::string text, std::initializer_list<std::string_view> keys = {}) {
        list_.push_back({std::move(text), std::vector<std::string_view>(keys), kNoCombination});
    }
    // A message about the fields in `keys` (in that order), with their values given after it as
    // the window shows them: "bx = 3,20 m, B = 3,00 m".
    void FailWithValues(const std::string& text, const std::vector<std::string_view>& keys,
                        const TVornakInput& in) {
        std::string values;
        for (std::string_view key : keys) {
            const TInputField& f = InputField(key);
            if (!values.empty()) values += ", ";
            values += std::string(FieldSymbol(f)) + " = " +
                      unit::WithUnit(FloatToTextComma(f.FormDecimals, in.*(f.Number)), f.Unit);
        }
        list_.push_back({values.empty() ? text : text + " Zadano: " + values + ".", keys, kNoCombination});
    }
    void FailCombination(std::string text, int combination) {
        list_.push_back({std::move(text), {}, combination});
    }
    std::vector<TInputMessage> Take() { return std::move(list_); }

  private:
    std::vector<TInputMessage> list_;
};

// The keys of the failed parts of a rule "inner > 0 (or >= lower), and inner < outer": the inner
// field where it is too small, both where it is not below the outer one (when that one is usable).
void AddInside(std::vector<std::string_view>& keys, const TVornakInput& in, std::string_view inner,
               std::string_view lower, bool lower_inclusive, std::string_view outer, bool outer_ok) {
    const double v = in.*(InputField(inner).Number);
    const double lo = lower.empty() ? 0 : in.*(InputField(lower).Number);
    const bool low_ok = lower_inclusive ? v >= lo : v > lo;
    const bool high_ok = !outer_ok || v < in.*(InputField(outer).Number);
    auto add = [&keys](std::string_view key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    if (!low_ok) {
        add(inner);
        if (!lower.empty()) add(lower);
    }
    if (!high_ok) {
        add(inner);
        add(outer);
    }
}

// Load cases and the factors of their combinations; nothing to say without load cases.
template <typename Fail>
void ValidateActions(const TVornakInput& in, Fail&& fail) {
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

std::vector<TInputMessage> CheckInput(const TVornakInput& in) {
    TMessages m;
    const bool base_ok = in.B > 0 && in.L > 0 && in.H > 0;
    if (!base_ok) {
        std::vector<std::string_view> keys;
        for (std::string_view key : {"B", "L", "H"})
            if (!(in.*(InputField(key).Number) > 0)) keys.push_back(key);
        m.FailWithValues("Dimenzije B, L, H moraju biti > 0.", keys, in);
    }
    // Once B, L or H is refused, a comparison with them would only say the same thing again: one
    // cause, one message.
    if (!(in.Bc > 0 && in.Lc > 0) || (base_ok && !(in.Bc < in.B && in.Lc < in.L))) {
        std::vector<std::string_view> keys;
        AddInside(keys, in, "Bc", "", false, "B", base_ok);
        AddInside(keys, in, "Lc", "", false, "L", base_ok);
        m.FailWithValues("Dimenzije stupa moraju biti > 0 i manje od dimenzija temelja.", keys, in);
    }
    if (in.Tip == shStepped) {
        if (!(in.H1 > 0) || (base_ok && !(in.H1 < in.H))) {
            std::vector<std::string_view> keys;
            AddInside(keys, in, "H1", "", false, "H", base_ok);
            m.FailWithValues("Visina donje stepenice H1 mora biti 0 < H1 < H.", keys, in);
        }
        if (!(in.B1 >= in.Bc && in.L1 >= in.Lc) || (base_ok && !(in.B1 < in.B && in.L1 < in.L))) {
            std::vector<std::string_view> keys;
            AddInside(keys, in, "B1", "Bc", true, "B", base_ok);
            AddInside(keys, in, "L1", "Lc", true, "L", base_ok);
            m.FailWithValues("Gornja stepenica mora biti veća od stupa i manja od temelja.", keys, in);
        }
    }
    if (in.Tip == shPyramidal) {
        if (!(in.H0 > 0) || (base_ok && !(in.H0 < in.H))) {
            std::vector<std::string_view> keys;
            AddInside(keys, in, "H0", "", false, "H", base_ok);
            m.FailWithValues("Visina ruba H0 mora biti 0 < H0 < H.", keys, in);
        }
        if (!(in.Bt >= in.Bc && in.Lt >= in.Lc) || (base_ok && !(in.Bt < in.B && in.Lt < in.L))) {
            std::vector<std::string_view> keys;
            AddInside(keys, in, "Bt", "Bc", true, "B", base_ok);
            AddInside(keys, in, "Lt", "Lc", true, "L", base_ok);
            m.FailWithValues("Gornja ploha piramide mora biti veća od stupa i manja od temelja.", keys, in);
        }
    }
    if (!(in.NumLC >= 1))
        m.FailCombination("Nije zadana niti jedna kombinacija opterećenja.", kEveryCombination);
    // Combinations generated from load cases (LCk filled) may number up to kMaxGeneratedCombinations.
    const bool generated = !in.LCk.empty();
    const int limit = generated ? kMaxGeneratedCombinations : kMaxLoadCases;
    const int used = std::min({in.NumLC, limit, static_cast<int>(in.LC.size())});
    for (int k = 1; k <= used; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        if (!(lc.N > 0))
            m.FailCombination("Kombinacija " + lc.Naziv + ": N mora biti tlačna sila > 0.", k - 1);
    }
    if (!(in.Cnom >= 20 && in.Cnom <= 150)) m.Fail("Zaštitni sloj mora biti između 20 i 150 mm.", {"Cnom"});

    // Beyond the table above: values by which later sections divide or step.
    if (in.NumLC > limit)
        m.FailCombination(generated ? "Djelovanja daju više od 500 kombinacija opterećenja; smanjite broj "
                                      "djelovanja ili ih povežite u grupe."
                                    : "Najviše je moguće zadati 30 kombinacija opterećenja.",
                          kEveryCombination);
    ValidateActions(in, [&m](std::string text) { m.Fail(std::move(text)); });
    for (int k = 1; k <= used; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k - 1)];
        for (double v : {lc.N, lc.Mx, lc.My}) {
            if (!(Finite(v) && std::fabs(v) <= kMaxForce)) {
                m.FailCombination("Kombinacija " + lc.Naziv +
                                      ": sile i momenti moraju biti konačni brojevi, po iznosu najviše " +
                                      "1000000 kN odnosno kNm.",
                                  k - 1);
                break;
            }
        }
    }
    for (const TInputField& f : kInputFields) {
        if (f.Kind != TFieldKind::Number || !f.Bound.Checked()) continue;
        // A soil value kept for another method is not refused; a dimension of another shape is.
        const bool shape_only = f.Use == TFieldUse::Stepped || f.Use == TFieldUse::Pyramidal;
        if (!shape_only && !FieldInUse(f, in.Tip, in.Metoda)) continue;
        const double v = in.*(f.Number);
        if (Finite(v) && v >= f.Bound.Min && v <= f.Bound.Max) continue;
        const std::string name = FieldName(f);
        if (f.Bound.Min == -f.Bound.Max)
            m.Fail(name + ": mora biti konačan broj, po iznosu najviše " +
                       unit::WithUnit(BoundText(f.Bound.Max), f.Unit) + SentenceEnd(f.Unit),
                   {f.Key});
        else
            m.Fail(name + ": mora biti konačan broj između " + BoundText(f.Bound.Min) + " i " +
                       unit::WithUnit(BoundText(f.Bound.Max), f.Unit) + SentenceEnd(f.Unit),
                   {f.Key});
    }

    if (!(in.SMin >= kMinBarSpacing)) m.Fail("Najmanji razmak šipki mora biti najmanje 50 mm.", {"SMin"});
    if (!(in.SMax >= in.SMin))
        m.Fail("Najveći razmak šipki ne smije biti manji od najmanjeg.", {"SMax", "SMin"});
    if (!(in.SMax <= kMaxSpacing)) m.Fail("Najveći razmak šipki ne smije biti veći od 1000 mm.", {"SMax"});
    // The U bars' legs run from the lower layers up to the top cover at the footing's edge; a thinner
    // edge would give legs of negative length and effective depths of a few millimetres.
    const double edge_mm = 1000 * EdgeHeight(in);
    if (edge_mm > 0 && in.Cnom >= 20 && in.Cnom <= 150 && !(edge_mm >= 2 * in.Cnom + 50)) {
        const std::string_view edge = in.Tip == shStepped ? "H1" : in.Tip == shPyramidal ? "H0" : "H";
        m.Fail("Visina temelja na rubu mora biti najmanje 2 · c_nom + 50 mm.", {edge, "Cnom"});
    }
    // One line per bar in the drawings and the model: the count is bounded before anything is drawn.
    const double length_mm = 1000 * std::max(in.B, in.L);
    if (in.SMin >= kMinBarSpacing && Finite(length_mm) && length_mm <= 1000 * kMaxDimension &&
        length_mm / in.SMin + 1 > kMaxBarsPerDirection)
        m.Fail(
            "Broj šipki u jednom smjeru uz najmanji razmak bio bi veći od 1000; povećajte najmanji razmak "
            "šipki.",
            {"SMin", "B", "L"});
    auto is_bar = [](int d) {
        return std::find(BarDiameters.begin(), BarDiameters.end(), d) != BarDiameters.end() ||
               std::find(LargerBarDiameters.begin(), LargerBarDiameters.end(), d) != LargerBarDiameters.end();
    };
    if (!is_bar(in.MinFi))
        m.Fail(
            "Najmanji promjer šipke mora biti jedan od promjera 10, 12, 14, 16, 18, 20, 22, 25, 28, 32 i 40 "
            "mm.",
            {"MinFi"});
    return m.Take();
}

std::string MessagesText(const std::vector<TInputMessage>& messages) {
    std::string text;
    for (const TInputMessage& m : messages)
        text += m.Text + "\r\n";
    return text;
}

std::string ValidateInput(const TVornakInput& in) {
    return MessagesText(CheckInput(in));
}

}  // namespace vornak

// The field table against the record: every field survives a save and a load, and the table's rows
// are unique and in the file's order.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/input_fields.h"
#include "model/project_file.h"

namespace vornak {
namespace {

// Every member gets a value of its own, unlike the example's and unlike every other member's, set
// through a structured binding rather than the table: a member the table forgets, or a row that
// points at the wrong member, comes back from the file with the example's value. Adding a member to
// the record stops this from compiling until the member is listed here.
TVornakInput EveryFieldDistinct() {
    TVornakInput in;
    auto& [projekt, gradjevina, pozicija, projektant, kontrolirao, tvrtka, broj_nacrta, revizija, datum, tip,
           b, l, h, b1, l1, h1, h0, bt, lt, bc, lc, df, gama_zasip, gama_bet, beton, fyk, gama_c, gama_s,
           alfa_cc, cnom, min_fi, s_max, s_min, metoda, sigma_rd, fi_k, ck, cu, gama_tla, gama_fi, gama_cef,
           gama_cu, gama_rv, es, ni_tla, s_dop, gama_g, gama_f, wk, num_lc, load_cases, characteristic,
           actions, gama_g_sup, gama_g_inf, gama_q, c_betona, c_podloznog, c_armature, c_oplate, c_iskopa,
           uuid, lok_x, lok_y, lok_z, lok_kut] = in;
    projekt = "Projekt čćžšđ";
    gradjevina = "Zgrada";
    pozicija = "T7";
    projektant = "Ivo";
    kontrolirao = "Ana Šimić";
    tvrtka = "Biro d.o.o.";
    broj_nacrta = "K-1";
    revizija = "R3";
    datum = "17.12.2026.";
    uuid = "0b6f1c2a-5d3e-4f70-8a91-2c4b6d8e0f13";
    tip = shPyramidal;
    metoda = smUndrained;
    beton = 6;
    min_fi = 16;
    double next = 100.5;
    for (double* v :
         {&b,        &l,          &h,          &b1,       &l1,         &h1,          &h0,         &bt,
          &lt,       &bc,         &lc,         &df,       &gama_zasip, &gama_bet,    &fyk,        &gama_c,
          &gama_s,   &alfa_cc,    &cnom,       &s_max,    &s_min,      &sigma_rd,    &fi_k,       &ck,
          &cu,       &gama_tla,   &gama_fi,    &gama_cef, &gama_cu,    &gama_rv,     &es,         &ni_tla,
          &s_dop,    &gama_g,     &gama_f,     &wk,       &c_betona,   &c_podloznog, &c_armature, &c_oplate,
          &c_iskopa, &gama_g_sup, &gama_g_inf, &gama_q,   &lok_x,      &lok_y,       &lok_z,      &lok_kut}) {
        *v = next;
        next += 1;
    }
    // Three combinations, as many as the example: a load fills the first three from the example
    // before it reads the file.
    num_lc = 3;
    load_cases[0] = {"prva", 1234.5, -12.25, 7.125};
    load_cases[1] = {"druga", 99, 0, -1};
    load_cases[2] = {"treća", 0.5, 3, 0};
    // Load cases with their factors (the characteristic combinations are derived, never stored).
    characteristic.clear();
    actions = {VariableAction("Vjetar", "Vjetar", 12.5, -3, 4.25, "W"), PermanentAction("G", 700, 1, 2)};
    actions[0].Psi1 = 0.35;
    return in;
}

TEST(InputFields, EveryFieldSurvivesSaveAndLoad) {
    const TVornakInput in = EveryFieldDistinct();
    TVornakInput loaded;
    LoadProjectFromBytes(loaded, ProjectFileText(in));
    EXPECT_TRUE(loaded == in) << ProjectFileText(loaded);
    EXPECT_FALSE(ExampleInput() == in);
}

TEST(InputFields, KeysAreUniqueAndSectionsContiguous) {
    std::set<std::string> keys;
    std::set<std::string> closed_sections;
    std::string_view section;
    for (const TInputField& f : kInputFields) {
        EXPECT_TRUE(keys.insert(std::string(f.Key)).second) << "doubled key " << f.Key;
        if (f.Section != section) {
            EXPECT_TRUE(closed_sections.insert(std::string(section)).second) << "section again " << f.Section;
            section = f.Section;
        }
        EXPECT_EQ(f.Text != nullptr, f.Kind == TFieldKind::Text) << f.Key;
        EXPECT_EQ(f.Number != nullptr, f.Kind == TFieldKind::Number) << f.Key;
        EXPECT_EQ(f.SetInteger != nullptr, f.Kind == TFieldKind::Integer) << f.Key;
    }
    EXPECT_EQ(FindInputField("GamaRv")->FormDecimals, 2);
    EXPECT_EQ(FindInputField("nema"), nullptr);
}

}  // namespace
}  // namespace vornak

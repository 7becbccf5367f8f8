// The calculation driver: validation messages, self-weight, the check list and the verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/calculate.h"
#include "calc/checks.h"
#include "calc/context.h"
#include "calc/validation.h"
#include "model/footing.h"
#include "text/markup.h"

namespace vornak {
namespace {

// Runs a full Calculate and returns only its ErrorText. A test can then compare the calculation's
// error text with what CheckInput reports for the same input.
std::string Messages(const TVornakInput& in) {
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    return r.ErrorText;
}

TEST(Validation, ExampleIsValid) {
    // Every case below starts from ExampleInput and breaks one rule, so the example must pass with
    // an empty ValidateInput result.
    EXPECT_EQ(ValidateInput(ExampleInput()), "");
}

// Each rule alone: its message (plain text), the fields it names (the one to fix first in front)
// and the combination it is about. A field's message names it as the input page shows it, and a
// geometry rule gives the values it compared.
TEST(Validation, EachConditionGivesItsMessageAndFields) {
    // kNoCombination marks a message tied to no combination, and kEveryCombination one about the
    // combination list as a whole. Any other value is the zero-based index into LC, so index 1 is
    // printed as K2.
    constexpr int none = kNoCombination, every = kEveryCombination;
    struct Case {
        const char* message;
        // The expected field keys, joined by single spaces with the field to fix first leading.
        // The string is empty for messages about combinations.
        const char* keys;
        int combination;
        // A captureless lambda that converts to a plain function pointer and is applied to a fresh
        // ExampleInput for each case.
        void (*change)(TVornakInput&);
    } cases[] = {
        {"Dimenzije B, L, H moraju biti > 0. Zadano: H = 0,00 m.", "H", none,
         [](TVornakInput& in) { in.H = 0; }},
        {"Dimenzije B, L, H moraju biti > 0. Zadano: B = -1,00 m, L = 0,00 m.", "B L", none,
         [](TVornakInput& in) { in.B = -1, in.L = 0; }},
        {"Dimenzije stupa moraju biti > 0 i manje od dimenzija temelja. Zadano: by = 2,00 m, L = 2,00 m.",
         "Lc L", none, [](TVornakInput& in) { in.Lc = 2.0; }},
        {"Dimenzije stupa moraju biti > 0 i manje od dimenzija temelja. Zadano: bx = 0,00 m.", "Bc", none,
         [](TVornakInput& in) { in.Bc = 0; }},
        {"Visina donje stepenice H1 mora biti 0 < H1 < H. Zadano: H1 = 0,60 m, H = 0,60 m.", "H1 H", none,
         [](TVornakInput& in) { in.Tip = 1, in.H1 = 0.6; }},
        {"Gornja stepenica mora biti veća od stupa i manja od temelja. Zadano: B1 = 2,40 m, B = 2,40 m.",
         "B1 B", none, [](TVornakInput& in) { in.Tip = 1, in.B1 = 2.4; }},
        {"Visina ruba H0 mora biti 0 < H0 < H. Zadano: H0 = 0,00 m.", "H0", none,
         [](TVornakInput& in) { in.Tip = 2, in.H0 = 0; }},
        {"Gornja ploha piramide mora biti veća od stupa i manja od temelja. Zadano: Lt = 0,30 m, by = 0,40 "
         "m.",
         "Lt Lc", none, [](TVornakInput& in) { in.Tip = 2, in.Lt = 0.3; }},
        {"Nije zadana niti jedna kombinacija opterećenja.", "", every,
         [](TVornakInput& in) { in.NumLC = 0; }},
        {"Kombinacija K2 max Mx: N mora biti tlačna sila > 0.", "", 1,
         [](TVornakInput& in) { in.LC[1].N = 0; }},
        {"Zaštitni sloj mora biti između 20 i 150 mm.", "Cnom", none,
         [](TVornakInput& in) { in.Cnom = 19.99; }},
        {"Zaštitni sloj mora biti između 20 i 150 mm.", "Cnom", none,
         [](TVornakInput& in) { in.Cnom = 150.01; }},
        // Beyond the basic table: values later sections divide by or step through.
        {"Najviše je moguće zadati 30 kombinacija opterećenja.", "", every,
         [](TVornakInput& in) {
             // 31 is one over the 30-combination limit. Every LC slot gets a compressive N of 100,
             // so the count is the only fault and no per-combination N message appears.
             in.NumLC = 31;
             for (auto& lc : in.LC)
                 lc = {"K", 100, 0, 0};
         }},
        {"Kombinacija K1 max N: sile i momenti moraju biti konačni brojevi, po iznosu najviše 1000000 kN "
         "odnosno kNm.",
         "", 0, [](TVornakInput& in) { in.LC[0].My = std::numeric_limits<double>::infinity(); }},
        {"Df - dubina temeljenja: mora biti konačan broj, po iznosu najviše 100 m.", "Df", none,
         [](TVornakInput& in) { in.Df = 1e300; }},
        {"w_k - širina pukotina: mora biti konačan broj između 0,1 i 1 mm.", "Wk", none,
         [](TVornakInput& in) { in.Wk = std::numeric_limits<double>::quiet_NaN(); }},
        // Each partial factor and material value within its range, the bounds in the message.
        {"gama_c (beton): mora biti konačan broj između 1 i 2.", "GamaC", none,
         [](TVornakInput& in) { in.GamaC = 0; }},
        {"gama_s (armatura): mora biti konačan broj između 1 i 2.", "GamaS", none,
         [](TVornakInput& in) { in.GamaS = 2.01; }},
        {"gama_G (vlastita težina): mora biti konačan broj između 1 i 2.", "GamaG", none,
         [](TVornakInput& in) { in.GamaG = 0.99; }},
        {"gama_F (GSN -> GSU): mora biti konačan broj između 1 i 2.", "GamaF", none,
         [](TVornakInput& in) { in.GamaF = 1e-300; }},
        {"gama_fi' (tlo): mora biti konačan broj između 1 i 2.", "GamaFi", none,
         [](TVornakInput& in) { in.GamaFi = 0.001; }},
        {"gama_c' (tlo): mora biti konačan broj između 1 i 2.", "GamaCef", none,
         [](TVornakInput& in) { in.GamaCef = 0; }},
        {"gama_cu (tlo): mora biti konačan broj između 1 i 2.", "GamaCu", none,
         [](TVornakInput& in) { in.Metoda = 2, in.GamaCu = 0; }},
        {"gama_R,v (tlo): mora biti konačan broj između 1 i 2.", "GamaRv", none,
         [](TVornakInput& in) { in.GamaRv = 0; }},
        {"alfa_cc (beton): mora biti konačan broj između 0,5 i 1.", "AlfaCC", none,
         [](TVornakInput& in) { in.AlfaCC = 0; }},
        {"fi'_k - kut trenja: mora biti konačan broj između 0 i 60 st.", "FiK", none,
         [](TVornakInput& in) { in.FiK = 75; }},
        {"f_yk (B500B): mora biti konačan broj između 200 i 700 MPa.", "Fyk", none,
         [](TVornakInput& in) { in.Fyk = 0; }},
        {"E_s - modul stišljivosti: mora biti konačan broj između 1 i 10000 MPa.", "Es", none,
         [](TVornakInput& in) { in.Es = 0; }},
        {"s_dop - dopušteno slijeganje: mora biti konačan broj između 1 i 500 mm.", "SDop", none,
         [](TVornakInput& in) { in.SDop = 0; }},
        {"ni - Poissonov koef.: mora biti konačan broj između 0 i 0,5.", "NiTla", none,
         [](TVornakInput& in) { in.NiTla = 0.51; }},
        {"gama betona: mora biti konačan broj između 10 i 30 kN/m3.", "GamaBet", none,
         [](TVornakInput& in) { in.GamaBet = std::numeric_limits<double>::infinity(); }},
        {"sigma_Rd (tlo): mora biti konačan broj između 10 i 10000 kPa.", "SigmaRd", none,
         [](TVornakInput& in) { in.Metoda = 0, in.SigmaRd = 0; }},
        {"c_u,k - nedren. čvrstoća: mora biti konačan broj između 1 i 1000 kPa.", "Cu", none,
         [](TVornakInput& in) { in.Metoda = 2, in.Cu = 0.5; }},
        {"Najmanji razmak šipki mora biti najmanje 50 mm.", "SMin", none,
         [](TVornakInput& in) { in.SMin = 0; }},
        {"Najmanji razmak šipki mora biti najmanje 50 mm.", "SMin", none,
         [](TVornakInput& in) { in.SMin = 49.99; }},
        {"Broj šipki u jednom smjeru uz najmanji razmak bio bi veći od 1000; povećajte najmanji razmak "
         "šipki.",
         "SMin B L", none, [](TVornakInput& in) { in.B = 50.05, in.SMin = 50; }},
        {"Najmanji promjer šipke mora biti jedan od promjera 10, 12, 14, 16, 18, 20, 22, 25, 28, 32 i 40 mm.",
         "MinFi", none, [](TVornakInput& in) { in.MinFi = 1 << 30; }},
        {"Najmanji promjer šipke mora biti jedan od promjera 10, 12, 14, 16, 18, 20, 22, 25, 28, 32 i 40 mm.",
         "MinFi", none, [](TVornakInput& in) { in.MinFi = 13; }},
        {"Najveći razmak šipki ne smije biti manji od najmanjeg.", "SMax SMin", none,
         [](TVornakInput& in) { in.SMax = 90; }},
        {"Najveći razmak šipki ne smije biti veći od 1000 mm.", "SMax", none,
         [](TVornakInput& in) { in.SMax = 1e300; }},
        {"Visina temelja na rubu mora biti najmanje 2 · c_nom + 50 mm.", "H0 Cnom", none,
         [](TVornakInput& in) { in.Tip = 2, in.H0 = 0.149; }},
    };
    // Each case must give exactly one message whose plain text, keys and combination index match.
    // Calculate's error text must equal the raw message Text followed by CR LF.
    for (const Case& c : cases) {
        TVornakInput in = ExampleInput();
        c.change(in);
        const std::vector<TInputMessage> messages = CheckInput(in);
        ASSERT_EQ(messages.size(), 1u) << c.message;
        // Text carries markup, so it is compared only after MarkupToPlain. The ErrorText
        // comparison below uses the raw Text, so ErrorText keeps the markup form.
        EXPECT_EQ(MarkupToPlain(messages[0].Text), c.message);
        std::string keys;
        // Keys holds string_views; joining them lets one EXPECT check both order and content, e.g.
        // Lc and L become "Lc L".
        for (std::string_view k : messages[0].Keys)
            keys += (keys.empty() ? "" : " ") + std::string(k);
        EXPECT_EQ(keys, c.keys) << c.message;
        EXPECT_EQ(messages[0].Combination, c.combination) << c.message;
        // The calculation's error text is the messages, each ended by CR LF.
        EXPECT_EQ(Messages(in), messages[0].Text + "\r\n");
    }
    // In the window's symbols the message names the field as its caption shows it.
    TVornakInput in = ExampleInput();
    in.GamaC = 0;
    // MarkupToUnicode renders the markup as the window shows it: the plain form gama_c becomes
    // γ_c.
    const std::u16string shown = MarkupToUnicode(CheckInput(in)[0].Text);
    EXPECT_TRUE(shown.starts_with(u"γ_c (beton): ")) << MarkupToPlain(CheckInput(in)[0].Text);
    in = ExampleInput();
    in.FiK = 75;
    // The plain text's "st." for the angle bound comes out as a degree sign in the Unicode form.
    EXPECT_TRUE(MarkupToUnicode(CheckInput(in)[0].Text).ends_with(u"između 0 i 60°"));
}

TEST(Validation, BoundariesAndUnusedFields) {
    TVornakInput in = ExampleInput();
    for (double cnom : {20.0, 150.0}) {
        in.Cnom = cnom;
        EXPECT_EQ(ValidateInput(in), "") << cnom;
    }
    // Cnom is still 150 from the loop's last pass, so the bound is 2 · 150 + 50 = 350 mm, i.e.
    // 0.35 m.
    in.H = 0.35;  // exactly 2 c_nom + 50 mm at the edge with the largest cover
    EXPECT_EQ(ValidateInput(in), "");
    in = ExampleInput();
    in.SMin = 50;  // the smallest spacing and the largest bar count still accepted
    // B / SMin here is 49.95 / 0.05 = 999, against 50.05 / 0.05 = 1001 for the refused case above.
    in.B = 49.95;
    // Allowed diameters, including both ends of the list (10 and 40), combined with the largest
    // accepted bar count.
    for (int d : {10, 25, 28, 40}) {
        in.MinFi = d;
        EXPECT_EQ(ValidateInput(in), "") << d;
    }
    in = ExampleInput();
    in.Tip = 1;
    in.B1 = in.Bc;  // the step may be as wide as the column
    EXPECT_EQ(ValidateInput(in), "");
    in = ExampleInput();
    // Metoda 0 reads the soil from SigmaRd, as the SigmaRd case above shows. The zeroed factors
    // and FiK 90, which would be outside 0–60, therefore raise nothing.
    in.Metoda = 0;  // factors of the methods not chosen are not used, so not checked
    in.GamaFi = in.GamaCef = in.GamaCu = in.GamaRv = 0;
    in.FiK = 90;
    in.H1 = -1;  // nor the fields of the other shapes
    EXPECT_EQ(ValidateInput(in), "");
}

// A refused footing dimension is not compared with the column, the step or the pyramid's top
// again: each of these inputs gives the one message about B, L, H.
TEST(Validation, OneCauseGivesOneMessage) {
    // Each case gives a non-positive footing dimension for one of the three shapes. Only the
    // dimensions message may follow, with no column, step or pyramid comparison against the
    // refused value.
    const struct {
        int Tip;
        void (*change)(TVornakInput&);
    } cases[] = {
        {0, [](TVornakInput& in) { in.L = -1; }},   {1, [](TVornakInput& in) { in.B = -2.4; }},
        {1, [](TVornakInput& in) { in.H = 0; }},    {2, [](TVornakInput& in) { in.L = 0; }},
        {2, [](TVornakInput& in) { in.H = -0.6; }},
    };
    for (const auto& c : cases) {
        TVornakInput in = ExampleInput();
        // Tip is a std::uint8_t in the input, so the int from the table is cast.
        in.Tip = static_cast<std::uint8_t>(c.Tip);
        c.change(in);
        const std::vector<TInputMessage> messages = CheckInput(in);
        ASSERT_EQ(messages.size(), 1u) << "shape " << c.Tip;
        EXPECT_TRUE(messages[0].Text.starts_with("Dimenzije B, L, H moraju biti > 0. Zadano: "))
            << "shape " << c.Tip;
    }
}

// Four faults at once. Messages come in a fixed rule order (dimensions, then combinations by
// index, then cover), not in the order the fields were changed.
TEST(Validation, SeveralMessagesInOrderAndShortReport) {
    TVornakInput in = ExampleInput();
    in.B = 0;
    in.Cnom = 10;
    in.LC[0].N = 0;
    // A zero N and a negative N both fail the compressive rule and are reported as K1 and K3.
    in.LC[2].N = -5;
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    EXPECT_EQ(r.ErrorText,
              "Dimenzije B, L, H moraju biti > 0. Zadano: B = 0,00 m.\r\n"
              "Kombinacija K1 max N: N mora biti tlačna sila > 0.\r\n"
              "Kombinacija K3 max My: N mora biti tlačna sila > 0.\r\n"
              "Zaštitni sloj mora biti između 20 i 150 mm.\r\n");
    // A refused input runs no checks and sets AllOk to false. The report then holds just a heading
    // and the whole error text as one item.
    EXPECT_EQ(r.NumChecks, 0);
    EXPECT_FALSE(r.AllOk);
    ASSERT_EQ(rep.Count(), 2);
    EXPECT_EQ(rep.Item(0).Kind, rkHeading);
    EXPECT_EQ(rep.Item(0).Text, "Greška u ulaznim podacima");
    EXPECT_EQ(rep.Item(1).Text, r.ErrorText);
}

// With a 2.4 × 2.0 m footing 0.6 m high, backfill is (Df − 0.6) · 4.8 m³. Df 1.2 gives 2.88; Df
// 0.6 or 0.3 gives none. The soil weight is Vz · 19. The footing's own volume stays 2.88 m³ and
// its weight 72 kN (25 kN/m³).
TEST(SelfWeight, BackfillForEveryDepth) {
    TVornakInput in = ExampleInput();
    struct Case {
        double df, vz;
    } cases[] = {{1.2, 2.88}, {0.6, 0.0}, {0.3, 0.0}, {2.0, 4.8 * 1.4}};
    for (const Case& c : cases) {
        in.Df = c.df;
        TCalcResult r;
        TReport rep;
        Calculate(in, r, rep);
        EXPECT_NEAR(r.Vz, c.vz, 1e-12) << c.df;
        EXPECT_NEAR(r.Gz, c.vz * 19, 1e-9) << c.df;
        EXPECT_NEAR(r.Vt, 2.88, 1e-12);
        EXPECT_NEAR(r.Gt, 72.0, 1e-12);
    }
    // A stepped footing partly above ground: soil only around the lower block.
    in.Tip = 1;
    // Df 0.5 lies below the top. The soil is 4.8 · 0.5 less the body below that depth: the lower
    // block 4.8 · 0.4 = 1.92, plus 0.1 m of the 1.2 m² step.
    in.Df = 0.5;
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    EXPECT_NEAR(r.Vz, 4.8 * 0.5 - (1.92 + 1.2 * 0.1), 1e-9);
}

TEST(SelfWeight, SectionAreaAndVolumeBelow) {
    TVornakInput in = ExampleInput();
    in.Tip = 2;
    // SectionArea gives the plan area of the body at a height above the base. Below the pyramid's
    // edge height the full 4.8 m² applies.
    EXPECT_DOUBLE_EQ(SectionArea(in, 0.1), 4.8);
    // Halfway up the frustum each side is the mean of its base and top sides, here 1.5 by 1.3.
    EXPECT_NEAR(SectionArea(in, 0.45), 1.5 * 1.3, 1e-12);  // halfway up the frustum
    EXPECT_DOUBLE_EQ(SectionArea(in, 0.6), 0.0);           // the top face itself is above the body
    // At the full height VolumeBelow must equal FootingVolume exactly, not only within the
    // integration error.
    EXPECT_DOUBLE_EQ(VolumeBelow(in, 0.6), FootingVolume(in));
    // The midpoint rule integrates the frustum's quadratic area with an error of order dz^2.
    EXPECT_NEAR(VolumeBelow(in, 0.5999999), FootingVolume(in), 1e-5);
}

// A full calculation makes each of the ten checks of the checks table once, under the table's name,
// and the summary lists them under those names.
TEST(Checks, FullCalculationMakesTheTenChecksOfTheTable) {
    TCalcResult r;
    TReport rep;
    Calculate(ExampleInput(), r, rep);
    // ExampleInput passes every section, so the check count equals the table size.
    ASSERT_EQ(r.NumChecks, static_cast<int>(kChecks.size()));
    std::vector<int> seen(kChecks.size(), 0);
    for (int i = 0; i < r.NumChecks; ++i) {
        // Each name is looked up in kChecks, and seen counts hits per Id. The report text must
        // also contain each name followed by a space.
        const TCheckInfo* info = FindCheck(r.Checks[static_cast<std::size_t>(i)].Name);
        ASSERT_NE(info, nullptr) << r.Checks[static_cast<std::size_t>(i)].Name;
        ++seen[static_cast<std::size_t>(info->Id)];
        EXPECT_NE(rep.AsText().find(std::string(info->Name) + " "), std::string::npos) << info->Name;
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], 1) << kChecks[k].Name;
    // FindCheck returns null for a name not in the table.
    EXPECT_EQ(FindCheck("GSN - nepoznato"), nullptr);
}

TEST(Checks, ListKeepsTwentyFourAndTheTolerance) {
    TCalcResult r;
    // The first 25 additions have ratio 1 + 5e-10 and the last five ratio 2. Only the first 24 are
    // kept, so the later ones never enter the list.
    for (int i = 0; i < 30; ++i)
        AddResultCheck(r, "C" + std::to_string(i), i < 25 ? 1 + 5e-10 : 2);
    EXPECT_EQ(r.NumChecks, 24);
    EXPECT_TRUE(r.Checks[23].Ok);
    EXPECT_EQ(r.Checks[23].Name, "C23");
    // A ratio of 1 + 5e-10 still passes while 1 + 1e-8 fails, so the tolerance lies between them.
    // NaN fails.
    EXPECT_EQ(VerdictText(1 + 5e-10), "zadovoljava");
    EXPECT_EQ(VerdictText(1 + 1e-8), "NE ZADOVOLJAVA");
    EXPECT_EQ(VerdictText(std::nan("")), "NE ZADOVOLJAVA");
}

TEST(Report, ProjektantRowOnlyWhenGiven) {
    TVornakInput in = ExampleInput();
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    // The report table gets a Projektant row only when the field is given. With ExampleInput it is
    // absent.
    EXPECT_EQ(rep.AsText().find("| Projektant"), std::string::npos);
    in.Projektant = "Ivo Ivić";
    Calculate(in, r, rep);
    const std::string text = rep.AsText();
    // Once a name is set, the row appears with the name in its value cell.
    EXPECT_NE(text.find("| Projektant |"), std::string::npos);
    EXPECT_NE(text.find(" Ivo Ivić |"), std::string::npos);
}

}  // namespace
}  // namespace vornak

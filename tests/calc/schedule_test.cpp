// Bar schedule and material quantities, and the complete report: ten checks in order, no NaN or
// infinity in the report, the result or the drawings for valid input, the JSON of vornak-cli.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <regex>

#include "calc/calculate.h"
#include "calc/context.h"
#include "calc/schedule.h"
#include "calc/validation.h"
#include "cli/result_json.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "model/footing.h"
#include "model/input_fields.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

// Builds a bar set with two 300 mm legs (ShapeA) and a middle part (ShapeB) of Length minus 600,
// so the three pieces add up to Length. For example, 3060 gives a middle part of 2460.
TBarSet Bars(int mark, int dia, int count, double length) {
    TBarSet b;
    b.Mark = mark;
    b.Dia = dia;
    b.NumBars = count;
    b.Length = length;
    b.ShapeA = 300;
    b.ShapeB = length - 600;
    return b;
}

TEST(BarSchedule, RowOfElevenTwelveMillimetreBars) {
    // Length is in millimetres. 11 bars of 3.06 m give 33.66 m in all. The unit mass is the bar
    // cross-section times a steel density of 7850 kg/m^3: 0.012^2 π/4 x 7850 ≈ 0.888 kg/m, which
    // puts the mass near 29.9 kg.
    const TScheduleRow r = ScheduleRow(1, 'x', Bars(1, 12, 11, 3060));
    EXPECT_NEAR(r.TotalLength, 33.66, 1e-12);
    EXPECT_NEAR(r.UnitMass, 0.888, 0.0005);
    EXPECT_NEAR(r.UnitMass, 0.012 * 0.012 * 7850 * std::numbers::pi / 4, 1e-15);
    EXPECT_NEAR(r.Mass, r.UnitMass * 33.66, 1e-12);
    EXPECT_NEAR(r.Mass, 29.9, 0.05);
}

// The two cases swap which direction carries mark 1. The rows must still come out ordered by mark,
// and the per-diameter totals ordered by diameter.
TEST(BarSchedule, MarksAndDiameterTotals) {
    struct Case {
        TBarSet x, y;
        std::vector<char> dirs;  // of marks 1 and 2
        std::vector<int> total_dias;
    } cases[] = {
        // Same diameter: one total carrying both masses.
        {Bars(1, 12, 11, 3060), Bars(2, 12, 13, 2660), {'x', 'y'}, {12}},
        // y lower with the larger bars: totals still ascend by diameter.
        {Bars(2, 12, 11, 3060), Bars(1, 16, 9, 2660), {'y', 'x'}, {12, 16}},
    };
    for (const Case& c : cases) {
        TCalcResult res;
        res.BarX = c.x;
        res.BarY = c.y;
        const TBarSchedule s = BarSchedule(res);
        ASSERT_EQ(s.Rows.size(), 2u);
        EXPECT_EQ(s.Rows[0].Mark, 1);
        EXPECT_EQ(s.Rows[1].Mark, 2);
        EXPECT_EQ(s.Rows[0].Dir, c.dirs[0]);
        EXPECT_EQ(s.Rows[1].Dir, c.dirs[1]);
        ASSERT_EQ(s.Totals.size(), c.total_dias.size());
        double sum = 0;
        for (std::size_t i = 0; i < s.Totals.size(); ++i) {
            EXPECT_EQ(s.Totals[i].Dia, c.total_dias[i]);
            sum += s.Totals[i].Mass;
        }
        // The diameter totals together must hold exactly the mass of the rows, so grouping neither
        // drops nor doubles a set. When both sets share a diameter, a single total carries both
        // masses.
        EXPECT_NEAR(sum, s.Rows[0].Mass + s.Rows[1].Mass, 1e-12);
        EXPECT_EQ(s.Total, s.Rows[0].Mass + s.Rows[1].Mass);
    }
}

// The blinding reaches 0.1 m past each side and is 0.1 m thick. For 2.4 x 2.0 that is 2.6 x 2.2 x
// 0.1 = 0.572; for 1.0 x 1.0 it is 1.2 x 1.2 x 0.1 = 0.144; for 3.0 x 1.5 it is 3.2 x 1.7 x 0.1 =
// 0.544.
TEST(Quantities, BlindingTenCentimetresBeyondTheFooting) {
    struct Case {
        double b, l, v;
    } cases[] = {{2.4, 2.0, 0.572}, {1.0, 1.0, 0.144}, {3.0, 1.5, 0.544}};
    for (const Case& c : cases) {
        TVornakInput in = ExampleInput();
        in.B = c.b;
        in.L = c.l;
        EXPECT_NEAR(BlindingVolume(in), c.v, 1e-12) << c.b << " x " << c.l;
    }
}

TEST(ScheduleSection, ExampleRowsQuantitiesAndFigure) {
    const TVornakInput in = ExampleInput();
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    ASSERT_EQ(r.NumChecks, 10);
    EXPECT_NEAR(r.VBlinding, 0.572, 1e-12);
    EXPECT_DOUBLE_EQ(r.AFormwork, FormworkArea(in));
    // A tolerance of zero means the result's rebar mass must be exactly the schedule total.
    EXPECT_NEAR(r.MassRebar, BarSchedule(r).Total, 0);

    // The section-5 heading is found by its exact text. If it is absent, heading stays -1 and the
    // assertion below stops the test before heading - 1 is used as an index.
    int heading = -1;
    for (int i = 0; i < rep.Count(); ++i) {
        if (rep.Item(i).Kind == rkHeading && rep.Item(i).Text == "5. Iskaz armature i materijala")
            heading = i;
    }
    ASSERT_GT(heading, 0);
    EXPECT_EQ(rep.Item(heading - 1).Kind, rkPageBreak);
    // After the heading the test expects three items in a fixed order: the bar table, then the
    // materials table, then the figure.
    const TRepItem& bars = rep.Item(heading + 1);
    ASSERT_EQ(bars.Kind, rkTable);
    EXPECT_EQ(bars.Text, "Iskaz armature B500B:");
    // The leg and middle lengths add up to the bar length: 2 x 50 + 230 cm = 3.30 m. Mark 1 is 13
    // x 3.30 = 42.90 m at 1.208 kg/m, or 51.84 kg. Mark 2 is 45.76 m at 0.888, or 40.63 kg. The
    // grand total 92.47 prints as 92,5, even though the rounded row masses add up to 92,4.
    const std::vector<std::string> expected_bars = {
        "Poz.|\\fi [mm]|Oblik|a [cm]|b [cm]|l [m]|kom|\\Sig l [m]|kg/m|masa [kg]",
        "1|14|U (smjer x)|50,0|230,0|3,30|13|42,90|1,208|51,8",
        "2|12|U (smjer y)|48,0|190,0|2,86|16|45,76|0,888|40,6",
        "|\\fi12|ukupno|||||||40,6",
        "|\\fi14|ukupno|||||||51,8",
        "|||||||||92,5 kg",
    };
    EXPECT_EQ(bars.Rows, expected_bars);
    // Every row, including the totals with their empty cells, must split into exactly ten cells,
    // so the table stays rectangular.
    for (const std::string& row : bars.Rows) {
        std::vector<std::string> cells;
        EXPECT_EQ(SplitCells(row, cells), 10) << row;
    }
    const TRepItem& materials = rep.Item(heading + 2);
    EXPECT_EQ(materials.Text, "Iskaz materijala:");
    // The reinforcement rate is the rebar mass over the footing concrete: 92.47 / 2.880 ≈ 32.1
    // kg/m^3.
    const std::vector<std::string> expected_materials = {
        "Stavka|Jed.|Količina",
        "Beton temelja C25/30|m\\^3|2,880",
        "Podložni beton C12/15, d = 10 cm|m\\^3|0,572",
        "Oplata temelja (bočne plohe)|m\\^2|5,28",
        "Armatura B500B|kg|92,5",
        "Utrošak armature|kg/m\\^3|32,1",
        "Zasip temelja|m\\^3|2,880",
    };
    EXPECT_EQ(materials.Rows, expected_materials);
    const TRepItem& figure = rep.Item(heading + 3);
    EXPECT_EQ(figure.Kind, rkFigure);
    EXPECT_EQ(figure.Text, "NACRT");
    EXPECT_EQ(figure.Caption, "Nacrt armature temelja POZ T1");
}

// The ten check names in the order the calculation produces them. The result-record test and the
// JSON test both compare against this one list.
const char* const kCheckNames[] = {
    "GSN - nosivost tla",
    "GSN - ekscentricitet",
    "GSN - savijanje",
    "GSN - proboj (kontrolni opseg)",
    "GSN - proboj (lice stupa)",
    "GSN - poprečna sila",
    "GSN - sidrenje",
    "GSU - odizanje temelja",
    "GSU - slijeganje",
    "GSU - pukotine / naprezanja",
};

// Only the text up to the first space of each heading is kept, so the comparison sees section
// numbers and ignores titles.
TEST(CompleteReport, TenChecksInOrderAndTheSections) {
    TCalcResult r;
    TReport rep;
    Calculate(ExampleInput(), r, rep);
    ASSERT_EQ(r.NumChecks, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.Checks[static_cast<std::size_t>(i)].Name, kCheckNames[i]);
    EXPECT_TRUE(r.AllOk);
    // The sections in the driver's order.
    std::vector<std::string> titles;
    for (int i = 0; i < rep.Count(); ++i) {
        const TRepItem& it = rep.Item(i);
        if (it.Kind == rkHeading || it.Kind == rkSubheading)
            titles.push_back(it.Text.substr(0, it.Text.find(' ')));
    }
    const std::vector<std::string> expected = {"1.",  "1.1", "1.2", "1.3", "1.4", "2.",  "3.",
                                               "3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7",
                                               "4.",  "4.1", "4.2", "4.3", "5.",  "6."};
    EXPECT_EQ(titles, expected);
}

// Each name is searched for from just past the previous match, so a check printed out of order
// fails. The count that follows then rules out extra "Name" keys anywhere in the output.
TEST(CompleteReport, JsonOfTheExampleListsTheTenChecksInOrder) {
    const test::TCliRun run = test::RunCli("json --example");
    EXPECT_EQ(run.Status, 0);  // every check passes
    const std::string& out = run.Out;
    std::size_t pos = 0;
    for (const char* name : kCheckNames) {
        const std::size_t at = out.find(std::string("\"Name\": \"") + name + "\"", pos);
        ASSERT_NE(at, std::string::npos) << name;
        pos = at + 1;
    }
    std::size_t count = 0;
    for (std::size_t at = out.find("\"Name\""); at != std::string::npos; at = out.find("\"Name\"", at + 1))
        ++count;
    EXPECT_EQ(count, 10u);
    EXPECT_NE(out.find("\"NumChecks\": 10"), std::string::npos);
}

// Every number of the result record (what `vornak-cli json` prints) is finite.
void ExpectFinite(const TCalcResult& r, const std::string& what) {
    // Each value carries a label so a failure can be traced. Bar and pressure fields share one
    // label per group, and the printed value tells them apart.
    std::vector<std::pair<const char*, double>> values = {
        {"Vt", r.Vt},
        {"Gt", r.Gt},
        {"Gz", r.Gz},
        {"Vz", r.Vz},
        {"SigMaxUls", r.SigMaxUls},
        {"Settlement", r.Settlement},
        {"SigMaxSls", r.SigMaxSls},
        {"VBlinding", r.VBlinding},
        {"AFormwork", r.AFormwork},
        {"MassRebar", r.MassRebar},
    };
    for (const TBarSet* b : {&r.BarX, &r.BarY}) {
        for (double v :
             {b->Spacing, b->AsReq, b->AsMin, b->AsProv, b->ShapeB, b->ShapeA, b->Length, b->DFace})
            values.emplace_back("bars", v);
    }
    for (const TPressure* p : {&r.PressUls, &r.PressSls}) {
        for (double v : {p->B, p->L, p->N, p->Mx, p->My, p->P0, p->GradX, p->GradY, p->Ex, p->Ey, p->Bef,
                         p->Lef, p->PUni})
            values.emplace_back("pressure", v);
    }
    // Only the first NumChecks entries of Checks are read; the entries beyond them are not
    // examined.
    for (int i = 0; i < r.NumChecks; ++i)
        values.emplace_back("check", r.Checks[static_cast<std::size_t>(i)].Ratio);
    for (const auto& [name, v] : values)
        EXPECT_TRUE(std::isfinite(v)) << what << ": " << name << " = " << v;
}

TEST(CompleteReport, NoNanOrInfinityForValidInput) {
    using Change = std::function<void(TVornakInput&)>;
    // Each variant is a named change applied to a fresh copy of the example input, further down.
    std::vector<std::pair<std::string, Change>> variants = {
        {"example", [](TVornakInput&) {}},
        {"stepped", [](TVornakInput& in) { in.Tip = 1; }},
        {"pyramidal", [](TVornakInput& in) { in.Tip = 2; }},
        {"given resistance", [](TVornakInput& in) { in.Metoda = 0; }},
        {"undrained", [](TVornakInput& in) { in.Metoda = 2; }},
        {"drained without friction", [](TVornakInput& in) { in.FiK = 0; }},
        {"partial contact",
         [](TVornakInput& in) {
             in.LC[0].My = 600;
             in.LC[1].Mx = 700;
             in.LC[2].My = 900;
         }},
        {"pyramid with the thinnest edge",
         [](TVornakInput& in) {
             in.Tip = 2;
             in.H = 0.3;
             in.H0 = 0.21;
             in.Cnom = 80;
         }},
        {"step with the thinnest lower block",
         [](TVornakInput& in) {
             in.Tip = 1;
             in.H1 = 0.17;
             in.Cnom = 60;
         }},
        {"thinnest prism, largest cover",
         [](TVornakInput& in) {
             in.H = 0.35;
             in.Cnom = 150;
         }},
        {"no cantilever",
         [](TVornakInput& in) {
             in.Bc = 2.395;
             in.Lc = 1.995;
         }},
        {"short cantilever in x", [](TVornakInput& in) { in.B = 0.9; }},
        {"MinFi 28", [](TVornakInput& in) { in.MinFi = 28; }},
        {"one spacing", [](TVornakInput& in) { in.SMin = in.SMax = 300; }},
        {"smallest spacing", [](TVornakInput& in) { in.SMin = in.SMax = 50; }},
        {"net pressure below zero",
         [](TVornakInput& in) {
             in.GamaBet = 10;
             in.Df = 6;
             in.NumLC = 1;
             in.LC[0] = {"K1", 20, 0, 0};
         }},
        {"above ground", [](TVornakInput& in) { in.Df = -1; }},
        {"huge footing, a thousand bars each way",
         [](TVornakInput& in) {
             in.B = in.L = 99.9;
             in.H = 3;
         }},
        {"long and narrow",
         [](TVornakInput& in) {
             in.B = 12;
             in.L = 1;
             in.Bc = in.Lc = 0.3;
         }},
        {"huge loads",
         [](TVornakInput& in) {
             for (int k = 0; k < 3; ++k)
                 in.LC[static_cast<std::size_t>(k)].N = 1e6;
         }},
        {"tiny load",
         [](TVornakInput& in) {
             in.NumLC = 1;
             in.LC[0] = {"K", 1e-9, 0, 0};
         }},
        {"soft incompressible soil",
         [](TVornakInput& in) {
             in.Es = 1;
             in.NiTla = 0.5;
         }},
        {"weak steel, strict cracks",
         [](TVornakInput& in) {
             in.Fyk = 200;
             in.Wk = 0.1;
         }},
        {"weak concrete", [](TVornakInput& in) { in.Beton = 8, in.GamaC = 2, in.AlfaCC = 0.5; }},
        {"thirty combinations",
         [](TVornakInput& in) {
             in.NumLC = 30;
             for (int k = 0; k < 30; ++k)
                 in.LC[static_cast<std::size_t>(k)] = {"K" + std::to_string(k + 1), 500.0 + 50 * k,
                                                       (k % 7) * 40.0 - 120, (k % 5) * 70.0 - 140};
         }},
    };
    // The corners of the validation's ranges: each partial factor and material value alone at either
    // end, and all of them at their lower and at their upper ends together, for each soil method.
    for (const TInputField& f : kInputFields) {
        // Text fields, unbounded numbers and ranges symmetric about zero (Min == -Max) are left
        // out of the corner cases.
        if (f.Kind != TFieldKind::Number || !f.Bound.Checked() || f.Bound.Min == -f.Bound.Max) continue;
        for (const bool upper : {false, true}) {
            const double v = upper ? f.Bound.Max : f.Bound.Min;
            // The soil method is set from the field's Use, so a field that only one method reads
            // is tested under that method. Every other field runs with the drained method.
            const std::uint8_t method = f.Use == TFieldUse::GivenResistance ? smGiven
                                        : f.Use == TFieldUse::Undrained     ? smUndrained
                                                                            : smDrained;
            variants.emplace_back(
                std::string(f.Key) + (upper ? " at its upper bound" : " at its lower bound"),
                [&f, v, method](TVornakInput& in) {
                    in.Metoda = method;
                    in.*(f.Number) = v;
                });
        }
    }
    // Six more variants: every qualifying field at once at its lower or its upper bound, for each
    // of the three methods.
    for (const std::uint8_t method : {smGiven, smDrained, smUndrained}) {
        for (const bool upper : {false, true}) {
            variants.emplace_back(
                "every range at its " + std::string(upper ? "upper" : "lower") + " end, method " +
                    std::to_string(method),
                [method, upper](TVornakInput& in) {
                    in.Metoda = method;
                    for (const TInputField& f : kInputFields) {
                        if (f.Kind == TFieldKind::Number && f.Bound.Checked() && f.Bound.Min != -f.Bound.Max)
                            in.*(f.Number) = upper ? f.Bound.Max : f.Bound.Min;
                    }
                });
        }
    }
    // Matches nan or inf, optionally with a leading minus and in any case, only where no letter
    // touches either side. So "-inf" and "NaN" match, while words such as "info" or "financ" do
    // not.
    const std::regex bad("(^|[^A-Za-z])-?(nan|inf)([^A-Za-z]|$)", std::regex::icase);
    for (const auto& [name, change] : variants) {
        TVornakInput in = ExampleInput();
        change(in);
        // Every variant must pass validation first. Otherwise the run stops at the first invalid
        // variant and names it.
        ASSERT_EQ(ValidateInput(in), "") << name;
        TCalcResult r;
        TReport rep;
        Calculate(in, r, rep);
        EXPECT_EQ(r.NumChecks, 10) << name << ": " << r.ErrorText;
        ExpectFinite(r, name);
        // The JSON dump is searched for "null", which is taken to mean a number that could not be
        // written as finite.
        EXPECT_EQ(ResultToJson(r).dump().find("null"), std::string::npos) << name << ": a non-finite number";
        const std::string text = rep.AsText();
        std::smatch m;
        // On a match, the message shows up to 200 characters before it for context, followed by
        // the match itself.
        EXPECT_FALSE(std::regex_search(text, m, bad))
            << name << ": ..."
            << m.prefix().str().substr(std::max<std::ptrdiff_t>(0, m.prefix().length() - 200)) << m.str();
        // The three drawings of the figure items, built from the same input and result.
        for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
            // Each figure key is rebuilt as a drawing from the same input and result, dumped as
            // text, and searched with the same pattern.
            TDrawing drawing;
            BuildDrawingByKey(key, in, r, drawing);
            const std::string dump = DumpDrawing(drawing);
            EXPECT_FALSE(std::regex_search(dump, m, bad)) << name << ", " << key << ": " << m.str();
        }
    }
}

}  // namespace
}  // namespace vornak

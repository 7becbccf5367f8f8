// The foundation plan: its file, its creation from reaction and coordinate tables, the design of all
// footings and their grouping into types that every member passes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "plan/plan_design.h"
#include "plan/plan_file.h"
#include "plan/plan_import.h"

namespace vornak {
namespace {

// Reads an example file from the examples/plan folder, which is found relative to the test
// directory passed in as VORNAK_TEST_DIR.
std::string Example(const std::string& name) {
    return ReadFileBytes(std::string(VORNAK_TEST_DIR) + "/../examples/plan/" + name);
}

// The options of the import preset named "opci". The lookup's result is dereferenced directly, so
// these tests need that preset to exist.
TImportOptions Generic() {
    return FindImportPreset("opci")->Options;
}

// Builds a plan from the example reaction table and node coordinate table. On failure the first
// import error is reported, but the plan is still returned, so later failures in tests that use it
// come after this one.
TPlan SamplePlan() {
    const TPlanImport imp =
        PlanFromTables(ExampleInput(), Example("reakcije.txt"), Generic(), Example("cvorovi.txt"));
    EXPECT_TRUE(imp.Ok()) << (imp.Errors.empty() ? "" : imp.Errors.front());
    return imp.Plan;
}

// Leaves the footing's overrides (B, L, H, Df, SigmaRd) at their defaults, so FootingInput picks
// the sizing method itself unless a test sets one.
TPlanFooting Footing(std::string mark, std::string node, double x, double y, double rotation, double bc,
                     double lc, std::vector<TPlanForces> forces) {
    TPlanFooting f;
    f.Mark = std::move(mark);
    f.Node = std::move(node);
    f.X = x;
    f.Y = y;
    f.Rotation = rotation;
    f.Bc = bc;
    f.Lc = lc;
    f.Forces = std::move(forces);
    return f;
}

// Two load cases, three footings, one with every override.
TPlan SmallPlan() {
    // Two actions mean every footing must carry exactly two force triples; AddFooting refuses any
    // other count. Types and MaxExtra get values other than their defaults so the file round trip
    // covers them.
    TPlan plan = EmptyPlan();
    plan.Shared.Djelovanja = {PermanentAction("Stalno", 0, 0, 0), VariableAction("Korisno", "B", 0, 0, 0)};
    plan.Types = 2;
    plan.MaxExtra = 7.5;
    EXPECT_EQ(AddFooting(plan, Footing("T1", "11", 0, 0, 0, 0.4, 0.4, {{800, 10, -5}, {300, 0, 20}})), "");
    EXPECT_EQ(AddFooting(plan, Footing("T2", "12", 6.5, -1.25, 30, 0.5, 0.3, {{900, 0, 0}, {350, 5, 5}})),
              "");
    // A non-ASCII mark, an empty node and every override, so the file has to carry all of them.
    TPlanFooting t3 = Footing("Š3", "", 13, 0, 90, 0.4, 0.4, {{700, 0, 0}, {200, 0, 0}});
    t3.SigmaRd = 250;
    t3.Df = 1.6;
    t3.B = 2.0;
    t3.L = 1.8;
    t3.H = 0.6;
    EXPECT_EQ(AddFooting(plan, t3), "");
    return plan;
}

TEST(PlanFile, SavesAndLoadsTheWholePlan) {
    const TPlan plan = SmallPlan();
    // The text written back must match byte for byte, so writing a plan gives the same text every
    // time.
    const std::string text = PlanFileText(plan);
    TPlan back;
    LoadPlanFromBytes(back, text, "a.vrkp");
    EXPECT_EQ(back, plan);
    EXPECT_EQ(PlanFileText(back), text);

    // Through the file, replaced atomically.
    const std::string path = testing::TempDir() + "plan_roundtrip.vrkp";
    SavePlan(plan, path);
    TPlan read;
    LoadPlan(read, path);
    EXPECT_EQ(read, plan);
}

TEST(PlanFile, RefusesBadFilesNamingFileAndLine) {
    const std::string good = PlanFileText(SmallPlan());
    // Edits the first place a field appears in the good file's text. The EXPECT_NE fails loudly if
    // the written format no longer contains that field, for example if X is no longer written as
    // 6.500.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Gives the 1-based line of the first match as "redak N": the number of newlines before the
    // match, plus one.
    const auto line_of = [](const std::string& s, const std::string& what) {
        const std::size_t at = s.find(what);
        return "redak " + std::to_string(1 + std::count(s.begin(), s.begin() + static_cast<long>(at), '\n'));
    };
    struct TCase {
        std::string Text;
        std::string Expected;
    };
    const std::string bad_x = replace("X=6.500", "X=6,5m");
    const std::string dup = replace("Oznaka=T2", "Oznaka=t1");
    // The D2 line keeps only two of its three numbers. Lines end in CRLF, as the removed "\r\n" in
    // a later case shows, so the "\r" pins the line search to the end of the shortened line.
    const std::string few = replace("D2=350.000;5.000;5.000", "D2=350.000;5.000");
    const TCase cases[] = {
        {bad_x, line_of(bad_x, "X=6,5m") + ": [Temelj2] X=6,5m nije broj."},
        {dup, line_of(dup, "Oznaka=t1") + ": oznaka temelja t1 ponavlja se."},
        {few, line_of(few, "D2=350.000;5.000\r") + ": [Temelj2] D2=350.000;5.000 nisu tri broja N;Mx;My."},
        {replace("Temelja=3", "Temelja=4"), "plan navodi 4 temelja, a datoteka ih sadrži 3."},
        {replace("D2=300.000;0.000;20.000\r\n", ""), "temelj T1 nema sile slučaja D2."},
        {replace("[Plan]", "[Nacrt]"), "nije plan temelja"},
    };
    // Types is preset to 99 as a marker. Each bad file must throw PlanFileError, name the file by
    // its base name only (zgrada.vrkp, not /tmp/zgrada.vrkp), contain the expected text, and leave
    // the plan exactly as it was.
    for (const TCase& c : cases) {
        TPlan plan = SmallPlan();
        plan.Types = 99;
        try {
            LoadPlanFromBytes(plan, c.Text, "/tmp/zgrada.vrkp");
            ADD_FAILURE() << "accepted: " << c.Expected;
        } catch (const PlanFileError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("Datoteka \"zgrada.vrkp\""), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.Expected), std::string::npos) << msg;
        }
        EXPECT_EQ(plan.Types, 99) << "a refused file leaves the plan alone";
    }
}

// Marks are compared without regard to case, so "t2" clashes with T2. A footing with 1 force
// triple against the plan's 2 actions is refused, and neither refused footing is added.
TEST(Plan, MarksAreUniqueAndFootingsRoundTripAsProjects) {
    TPlan plan = SmallPlan();
    EXPECT_EQ(AddFooting(plan, Footing("t2", "", 0, 0, 0, 0.4, 0.4, {})),
              "Oznaka temelja t2 već postoji u planu.");
    EXPECT_EQ(AddFooting(plan, Footing("T9", "", 0, 0, 0, 0.4, 0.4, {{1, 2, 3}})),
              "Temelj T9 ima 1 slučajeva opterećenja, plan ih ima 2.");
    EXPECT_EQ(plan.Footings.size(), 3u);

    // T3 has B set, so its single-footing input uses the given-size method. Its SigmaRd, Df and B
    // overrides pass straight through, and Djelovanja[1] holds the second load case's forces.
    const TVornakInput t3 = FootingInput(plan, 2);
    EXPECT_EQ(t3.Pozicija, "Š3");
    EXPECT_EQ(t3.Metoda, smGiven);
    EXPECT_EQ(t3.SigmaRd, 250);
    EXPECT_EQ(t3.Df, 1.6);
    EXPECT_EQ(t3.B, 2.0);
    EXPECT_EQ(t3.Djelovanja[1].N, 200);

    // Saved back unchanged, then with the engineer's changes.
    const TPlan before = plan;
    // Writing back each footing's own input must leave the plan equal to before, so conversion in
    // both directions loses nothing.
    for (std::size_t i = 0; i < plan.Footings.size(); ++i)
        EXPECT_EQ(TakeFootingInput(plan, i, FootingInput(plan, i)), "");
    EXPECT_EQ(plan, before);
    // Changing N and H stores them on the footing, while B, which was not touched, stays unset
    // rather than turning into an override.
    TVornakInput t1 = FootingInput(plan, 0);
    t1.Djelovanja[0].N = 950;
    t1.H = 0.95;
    EXPECT_EQ(TakeFootingInput(plan, 0, t1), "");
    EXPECT_EQ(plan.Footings[0].Forces[0].N, 950);
    EXPECT_EQ(plan.Footings[0].H, 0.95);
    EXPECT_FALSE(plan.Footings[0].B);
    // With one load case fewer than the plan has, the input is refused with a message and the
    // footing keeps both of its force triples.
    t1.Djelovanja.pop_back();
    EXPECT_NE(TakeFootingInput(plan, 0, t1), "");
    EXPECT_EQ(plan.Footings[0].Forces.size(), 2u);
}

// The sample has at least 40 nodes and 7 load cases. The eighth footing lies at (6, 5.5), and
// CheckPlan finds nothing wrong with the imported plan.
TEST(PlanImport, BuildsEveryNodeAtItsPosition) {
    const TPlan plan = SamplePlan();
    ASSERT_GE(plan.Footings.size(), 40u);
    EXPECT_EQ(plan.Shared.Djelovanja.size(), 7u);
    EXPECT_EQ(plan.Footings[0].Mark, "T1");
    EXPECT_EQ(plan.Footings[0].Node, "101");
    EXPECT_EQ(plan.Footings[7].X, 6.0);
    EXPECT_EQ(plan.Footings[7].Y, 5.5);
    EXPECT_TRUE(CheckPlan(plan).empty());
}

TEST(PlanImport, TurnsMomentsIntoTheFootingsAxesAndNamesMissingData) {
    // Node C has neither coordinates nor a "Korisno" row. Both errors are collected instead of
    // stopping at the first one, and all three footings are still built.
    const std::string reactions =
        "Čvor;Slučaj;FZ;MX;MY\nA;Stalno;500;20;0\nA;Korisno;100;0;0\n"
        "B;Stalno;400;20;0\nB;Korisno;50;0;0\nC;Stalno;300;0;0\n";
    const TPlanImport imp =
        PlanFromTables(ExampleInput(), reactions, Generic(), "Čvor;X;Y;Kut\nA;0;0;0\nB;5;0;90\n");
    EXPECT_FALSE(imp.Ok());
    const auto has = [&](const std::string& s) {
        return std::find(imp.Errors.begin(), imp.Errors.end(), s) != imp.Errors.end();
    };
    EXPECT_TRUE(has("Čvor C nema koordinata u tablici koordinata.")) << imp.Errors.front();
    EXPECT_TRUE(has("Čvor C nema slučaj opterećenja \"Korisno\"."));
    ASSERT_EQ(imp.Plan.Footings.size(), 3u);
    // A and B have the same Mx = 20 in the plan's axes. B is turned by 90 degrees, so in its own
    // axes this becomes Mx = -0 and My = 20.
    const TPlanForces a = imp.Plan.Footings[0].Forces[0];
    const TPlanForces b = imp.Plan.Footings[1].Forces[0];
    // The same moment in the plan's axes; footing B is turned by 90 degrees.
    EXPECT_NEAR(b.Mx, -a.My, 1e-9);
    EXPECT_NEAR(b.My, a.Mx, 1e-9);
    EXPECT_NE(a.Mx, 0);

    // In a comma-separated table, a repeated node is reported with the rows of both of its
    // occurrences.
    const TPositionTable twice = ReadPositionTable("A,1,2\nA,3,4\n");
    ASSERT_EQ(twice.Errors.size(), 1u);
    EXPECT_EQ(twice.Errors[0], "Redak 2: čvor A već je naveden u retku 1.");
}

// Footings are 0.1 m apart, 1.7 between centres against two half-widths of 0.8, so they do not
// overlap. Giving T3 size 0 keeps it out of the check.
TEST(PlanDesign, OverlapsAreFoundAtPositionAndRotation) {
    TPlan plan = SmallPlan();
    plan.Footings[1].X = 1.7;  // T2 beside T1, both 1.6 m square
    plan.Footings[1].Y = 0;
    plan.Footings[1].Rotation = 0;
    const std::vector<double> b{1.6, 1.6, 0}, l{1.6, 1.6, 0};
    EXPECT_TRUE(OverlappingFootings(plan, b, l).empty());
    // Turned by 45 degrees its corner reaches 1.13 m towards T1.
    plan.Footings[1].Rotation = 45;
    EXPECT_EQ(OverlappingFootings(plan, b, l), std::vector<std::string>{"T1 i T2"});
    plan.Footings[1].Rotation = 0;
    // Half-widths of 0.85 + 0.85 equal the 1.7 m between centres, so the edges only touch.
    EXPECT_TRUE(OverlappingFootings(plan, {1.7, 1.7, 0}, {1.0, 1.0, 0}).empty()) << "touching is no overlap";
    // T3 at x = 1.0 with 0.6 + 0.6 of half-width reaches past T1 by 0.2 m. Its 90-degree turn does
    // not change a square, and T2 with size 0 stays out.
    plan.Footings[2].X = 1.0;
    EXPECT_EQ(OverlappingFootings(plan, {1.2, 0, 1.2}, {1.2, 0, 1.2}), std::vector<std::string>{"T1 i Š3"});
}

// Every member of every type calculated on its own with the type's dimensions.
void ExpectEveryMemberPasses(const TPlan& plan, const TPlanGrouping& g) {
    // Recalculates each member with the type's B, L and H. Every check ratio must stay at or below
    // 1, and the steel the member provides must not exceed the type's bars.
    for (const TPlanType& t : g.Types) {
        for (std::size_t f : t.Members) {
            TVornakInput in = FootingInput(plan, f);
            in.B = t.B;
            in.L = t.L;
            in.H = t.H;
            TCalcResult r;
            TReport report;
            Calculate(in, r, report);
            ASSERT_TRUE(Succeeded(r)) << plan.Footings[f].Mark << " " << r.ErrorText;
            for (int c = 0; c < r.NumChecks; ++c)
                EXPECT_LE(r.Checks[static_cast<std::size_t>(c)].Ratio, 1.0)
                    << "type " << t.Name << ", " << plan.Footings[f].Mark << ": "
                    << r.Checks[static_cast<std::size_t>(c)].Name;
            EXPECT_GE(r.BarX.AsProv, 0.0);
            EXPECT_LE(r.BarX.AsProv, t.BarX.AsProv + 1e-9);
            EXPECT_LE(r.BarY.AsProv, t.BarY.AsProv + 1e-9);
        }
    }
}

TEST(PlanDesign, DesignsGroupsAndVerifiesTheSamplePlan) {
    const TPlan plan = SamplePlan();
    // The counter is atomic, so the count stays exact even if progress is reported from other
    // threads.
    std::atomic<std::size_t> calls{0};
    TPlanDesignOptions o;
    o.Progress = [&](std::size_t done, std::size_t total) {
        EXPECT_LE(done, total);
        ++calls;
    };
    const TPlanDesign d = DesignPlan(plan, o);
    ASSERT_FALSE(d.Cancelled);
    // Progress is reported once per footing.
    EXPECT_EQ(calls.load(), plan.Footings.size());
    for (std::size_t i = 0; i < d.Footings.size(); ++i)
        EXPECT_TRUE(d.Footings[i].Designed) << plan.Footings[i].Mark << ": " << d.Footings[i].Problem;

    // As few types as keep the extra concrete within 10 %.
    const TPlanGrouping g = GroupPlan(plan, d, {});
    ASSERT_FALSE(g.Cancelled);
    EXPECT_GT(g.Types.size(), 1u);
    // For the sample's 40 or more footings this means fewer than 10 types.
    EXPECT_LT(g.Types.size(), plan.Footings.size() / 4);
    // A type's dimensions cost at least as much concrete as each footing's own design, and the
    // default grouping keeps that extra within 10 %.
    EXPECT_GE(g.TypeConcrete, g.OwnConcrete);
    EXPECT_LE(g.ExtraConcretePercent(), 10.0);
    std::size_t members = 0;
    for (const TPlanType& t : g.Types) {
        members += t.Members.size();
        EXPECT_TRUE(std::all_of(t.Passes.begin(), t.Passes.end(), [](bool p) { return p; })) << t.Name;
        // The governing member is the one with the highest utilisation ratio.
        EXPECT_EQ(t.Ratios[t.Governing], *std::max_element(t.Ratios.begin(), t.Ratios.end()));
    }
    EXPECT_EQ(members, plan.Footings.size());
    ExpectEveryMemberPasses(plan, g);

    // At most three types.
    TGroupOptions three;
    // Capping the count at three types can only keep the extra concrete the same or raise it.
    three.MaxTypes = 3;
    const TPlanGrouping g3 = GroupPlan(plan, d, three);
    EXPECT_LE(g3.Types.size(), 3u);
    EXPECT_GE(g3.ExtraConcretePercent(), g.ExtraConcretePercent());
    ExpectEveryMemberPasses(plan, g3);

    // The designed footings overlap nowhere on the sample's grid.
    std::vector<double> b, l;
    // TypeOf is used as an index directly. This holds only because every footing was designed and
    // typed, which was checked above.
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        b.push_back(g.Types[static_cast<std::size_t>(g.TypeOf[i])].B);
        l.push_back(g.Types[static_cast<std::size_t>(g.TypeOf[i])].L);
    }
    EXPECT_TRUE(OverlappingFootings(plan, b, l).empty());
}

// T3 loses its SigmaRd override, and T2 gets a fixed 0.6 m square under 900 kN. T2 is left
// undesigned with a stated problem and no type (-1), while the other footings are still designed
// and grouped.
TEST(PlanDesign, ListsAFootingWhereNothingPassesAndDesignsTheRest) {
    TPlan plan = SmallPlan();
    plan.Footings[2].SigmaRd.reset();
    plan.Footings[1].B = 0.6;  // far too small for 900 kN
    plan.Footings[1].L = 0.6;
    const TPlanDesign d = DesignPlan(plan, {});
    EXPECT_TRUE(d.Footings[0].Designed);
    EXPECT_FALSE(d.Footings[1].Designed);
    EXPECT_FALSE(d.Footings[1].Problem.empty());
    const TPlanGrouping g = GroupPlan(plan, d, {});
    EXPECT_EQ(g.TypeOf[1], -1);
    EXPECT_NE(g.TypeOf[0], -1);
}

TEST(PlanDesign, ACancelledRunSaysSo) {
    const TPlan plan = SamplePlan();
    // Progress raises the cancel flag once two footings are done. The run reports Cancelled and
    // leaves fewer than all footings designed.
    std::atomic<bool> cancel{false};
    TPlanDesignOptions o;
    o.Cancel = &cancel;
    o.Progress = [&](std::size_t done, std::size_t) {
        if (done >= 2) cancel = true;
    };
    const TPlanDesign d = DesignPlan(plan, o);
    EXPECT_TRUE(d.Cancelled);
    EXPECT_LT(std::count_if(d.Footings.begin(), d.Footings.end(),
                            [](const TFootingDesign& f) { return f.Designed; }),
              static_cast<long>(plan.Footings.size()));
}

}  // namespace
}  // namespace vornak

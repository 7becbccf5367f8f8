// The plan's bill of quantities (the single-footing quantities of every member with its type's
// design, summed) and the plan's report document as the walk sends it to every writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "calc/calculate.h"
#include "calc/schedule.h"
#include "design/cost.h"
#include "drawing/picture_size.h"
#include "export/docx_writer.h"
#include "export/print_layout.h"
#include "export/rtf_writer.h"
#include "plan/plan_quantities.h"
#include "plan/plan_report.h"
#include "plan/plan_summary.h"

namespace vornak {
namespace {

TPlanFooting Footing(std::string mark, double x, double bc, std::vector<TPlanForces> forces) {
    TPlanFooting f;
    f.Mark = std::move(mark);
    f.X = x;
    f.Bc = bc;
    f.Lc = bc;
    f.Forces = std::move(forces);
    return f;
}

// Five footings in two types at most; two differ in depth and column from their type's governing
// member, so a type's total is not its governing member times its count; T5 cannot be designed.
TPlan QuantityPlan() {
    TPlan plan = EmptyPlan();
    plan.Shared.Djelovanja = {PermanentAction("Stalno", 0, 0, 0), VariableAction("Korisno", "B", 0, 0, 0)};
    plan.Types = 2;
    EXPECT_EQ(AddFooting(plan, Footing("T1", 0, 0.4, {{600, 0, 0}, {200, 0, 0}})), "");
    TPlanFooting t2 = Footing("T2", 5, 0.5, {{650, 10, 0}, {200, 0, 0}});
    t2.Df = 1.8;
    EXPECT_EQ(AddFooting(plan, t2), "");
    EXPECT_EQ(AddFooting(plan, Footing("T3", 10, 0.4, {{1400, 0, 0}, {500, 0, 0}})), "");
    TPlanFooting t4 = Footing("T4", 15, 0.3, {{1350, 0, 20}, {450, 0, 0}});
    t4.Df = 1.2;
    EXPECT_EQ(AddFooting(plan, t4), "");
    TPlanFooting t5 = Footing("T5", 20, 0.4, {{900, 0, 0}, {300, 0, 0}});
    t5.B = t5.L = 0.6;  // far too small
    EXPECT_EQ(AddFooting(plan, t5), "");
    return plan;
}

// The plan designed and grouped once for every test of this file.
struct TDesigned {
    TPlan Plan;
    TPlanDesign Design;
    TPlanGrouping Grouping;
};

const TDesigned& Designed() {
    static const TDesigned designed = [] {
        TDesigned x;
        x.Plan = QuantityPlan();
        x.Design = DesignPlan(x.Plan, {});
        TGroupOptions options;
        options.MaxTypes = 2;
        x.Grouping = GroupPlan(x.Plan, x.Design, options);
        return x;
    }();
    return designed;
}

TEST(PlanQuantities, TotalsAreTheSumOfEveryMembersOwnCalculation) {
    const TPlan& plan = Designed().Plan;
    const TPlanDesign& d = Designed().Design;
    const TPlanGrouping& g = Designed().Grouping;
    ASSERT_EQ(g.TypeOf[4], -1);
    const TPlanQuantities q = PlanQuantities(plan, d, g);
    ASSERT_EQ(q.Types.size(), g.Types.size());

    // Each member calculated on its own with its type's dimensions, priced at the plan's prices.
    TQuantities sum;
    double cost = 0, own_concrete = 0;
    std::size_t members = 0;
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        if (g.TypeOf[i] < 0) {
            EXPECT_EQ(q.Footings[i].Concrete, 0) << plan.Footings[i].Mark;
            continue;
        }
        const TPlanType& t = g.Types[static_cast<std::size_t>(g.TypeOf[i])];
        const TVornakInput in = MemberInput(plan, t, i);
        TCalcResult r;
        TReport rep;
        Calculate(in, r, rep);
        ASSERT_TRUE(r.ErrorText.empty()) << r.ErrorText;
        // The type's bars: the same schedule as the single footing gives for them.
        const double steel = BarSchedule(t.BarX, t.BarY).Total;
        const double excavation = (in.B + 1) * (in.L + 1) * in.Df;
        sum.Concrete += r.Vt;
        sum.Blinding += r.VBlinding;
        sum.Formwork += r.AFormwork;
        sum.Steel += steel;
        sum.Excavation += excavation;
        cost += r.Vt * in.CijenaBetona + r.VBlinding * in.CijenaPodloznog + r.AFormwork * in.CijenaOplate +
                steel * in.CijenaArmature + excavation * in.CijenaIskopa;
        own_concrete += d.Footings[i].Design.Quantities.Concrete;
        EXPECT_NEAR(q.Footings[i].Excavation, excavation, 1e-9) << plan.Footings[i].Mark;
        ++members;
    }
    EXPECT_EQ(members, 4u);
    EXPECT_NEAR(q.Total.Concrete, sum.Concrete, 1e-9);
    EXPECT_NEAR(q.Total.Blinding, sum.Blinding, 1e-9);
    EXPECT_NEAR(q.Total.Formwork, sum.Formwork, 1e-9);
    EXPECT_NEAR(q.Total.Steel, sum.Steel, 1e-9);
    EXPECT_NEAR(q.Total.Excavation, sum.Excavation, 1e-9);
    EXPECT_NEAR(q.Cost.Total, cost, 1e-6);
    EXPECT_NEAR(q.Cost.Total,
                q.Cost.Concrete + q.Cost.Blinding + q.Cost.Steel + q.Cost.Formwork + q.Cost.Excavation, 1e-6);

    // The masses per diameter add up to the total, and the types' extra concrete to the plan's.
    double per_dia = 0, extra = 0;
    for (const TDiameterMass& m : q.SteelPerDiameter)
        per_dia += m.Mass;
    EXPECT_NEAR(per_dia, q.Total.Steel, 1e-9);
    for (const TPlanTypeQuantities& t : q.Types) {
        EXPECT_EQ(t.Count, g.Types[t.Type].Members.size());
        extra += t.ExtraConcrete();
    }
    EXPECT_NEAR(extra, sum.Concrete - own_concrete, 1e-9);
    EXPECT_GE(extra, -1e-9);
}

// Records what the walk sends: headings by level, tables by title, figures and their pages.
class TRecordingSink final : public TReportSink {
  public:
    void PageHeader(std::string_view) override { Calls += "H"; }
    void TitlePage(const TTitlePage& page) override {
        Calls += "P";
        Front = page;
    }
    void Contents(const std::vector<TContentsEntry>& entries) override {
        Calls += "C";
        Announced = entries;
    }
    void Title(std::string_view) override { Calls += "T"; }
    void Basis(std::string_view) override {}
    void Heading(std::string_view markup) override { Sent.push_back({1, std::string(markup)}); }
    void Subheading(std::string_view markup) override { Sent.push_back({2, std::string(markup)}); }
    void MinorHeading(std::string_view markup) override { Minor.emplace_back(markup); }
    void Text(std::string_view) override {}
    void Formula(std::string_view) override {}
    void Table(const TRepItem& item) override { Tables.push_back(item); }
    void BeginLandscape(const TReportFigure&) override { Landscape += "["; }
    void Figure(const TReportFigure& figure) override {
        Numbers.push_back(figure.Number);
        Landscape += figure.Sheet ? "S" : "f";
    }
    void EndLandscape(const TReportFigure&) override { Landscape += "]"; }
    void PageBreak() override {}
    void Check(std::string_view, std::string_view, std::string_view, bool) override {}

    const TRepItem* FindTable(std::string_view title) const {
        for (const TRepItem& t : Tables)
            if (t.Text == title) return &t;
        return nullptr;
    }

    std::string Calls, Landscape;
    TTitlePage Front;
    std::vector<TContentsEntry> Announced, Sent;
    std::vector<std::string> Minor;
    std::vector<TRepItem> Tables;
    std::vector<int> Numbers;
};

int Matches(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// The document's structure: the plan's chapters in order, the summary one row per footing, one
// full calculation per type under the type's heading with its members after it, the contents
// naming exactly the headings sent, figures numbered through the document and the plan drawing on
// a landscape page. Every writer marks the same headings.
TEST(PlanReport, OneDocumentOfChaptersThenOneCalculationPerType) {
    const TDesigned& x = Designed();
    const std::vector<std::string> overlaps = GroupedOverlaps(x.Plan, x.Grouping);
    const TReportFigure drawing = PlanDrawingFigure(x.Plan, x.Design, x.Grouping);
    // The plan is printed at the scale its sheet states, on a landscape page that holds it.
    ASSERT_TRUE(drawing.Drawing);
    EXPECT_TRUE(drawing.Scale >= 100 && drawing.Scale <= 250) << drawing.Scale;
    EXPECT_EQ(drawing.Drawing->Scale, drawing.Scale);
    EXPECT_GT(drawing.PageWidthMm, drawing.PageHeightMm);
    const TPictureSize printed = PictureSizeAtScale(*drawing.Drawing, drawing.Scale);
    EXPECT_LT(printed.Width, drawing.PageWidthMm);
    EXPECT_LT(printed.Height, drawing.PageHeightMm);
    const TReportDocument doc = PlanReportDocument(x.Plan, x.Design, x.Grouping, overlaps, "16.12.2026",
                                                   {"zgrada.vrkp", "ab"}, drawing);
    TRecordingSink sink;
    WalkDocument(doc, sink);

    EXPECT_EQ(sink.Calls, "HPCT");
    ASSERT_EQ(sink.Announced.size(), sink.Sent.size());
    for (std::size_t i = 0; i < sink.Sent.size(); ++i) {
        EXPECT_EQ(sink.Announced[i].Level, sink.Sent[i].Level) << i;
        EXPECT_EQ(sink.Announced[i].Text, sink.Sent[i].Text) << i;
    }
    const auto has_row = [](const TTitlePage& p, const std::string& label, const std::string& value) {
        return std::find(p.Rows.begin(), p.Rows.end(), std::pair{label, value}) != p.Rows.end();
    };
    EXPECT_TRUE(
        has_row(sink.Front, "Temelji", "5 temelja u " + std::to_string(x.Grouping.Types.size()) + " tipova"));
    EXPECT_TRUE(has_row(sink.Front, "Ulazna datoteka", "zgrada.vrkp"));

    // Level 1: the plan's chapters, then one heading per type naming its governing member.
    std::vector<std::string> top;
    for (const TContentsEntry& e : sink.Sent)
        if (e.Level == 1) top.push_back(e.Text);
    std::vector<std::string> expected = {"1. Sažetak plana", "2. Tipovi temelja",
                                         "3. Preklapanja i temelji bez rješenja",
                                         "4. Iskaz armature i materijala", "5. Nacrt plana temelja"};
    for (const TPlanType& t : x.Grouping.Types)
        expected.push_back("Tip " + t.Name + ": proračun mjerodavnog temelja " +
                           x.Plan.Footings[t.Members[t.Governing]].Mark);
    EXPECT_EQ(top, expected);

    // Under each type: its calculation's sections one level down, exactly once, then its members.
    std::size_t type = 0;
    std::vector<std::string> under;
    const auto check_type = [&] {
        if (under.empty()) return;
        EXPECT_EQ(std::count(under.begin(), under.end(), "1. Ulazni podaci"), 1) << type;
        EXPECT_EQ(std::count(under.begin(), under.end(), "6. Sažetak provjera"), 1) << type;
        EXPECT_EQ(under.back(), "Iskoristivost članova tipa " + x.Grouping.Types[type - 1].Name);
        under.clear();
    };
    for (const TContentsEntry& e : sink.Sent) {
        if (e.Level == 1 && e.Text.starts_with("Tip ")) {
            check_type();
            ++type;
        } else if (e.Level == 2 && type > 0) {
            under.push_back(e.Text);
        }
    }
    check_type();
    EXPECT_EQ(type, x.Grouping.Types.size());
    // The calculations' subsections are there, outside the contents.
    EXPECT_EQ(std::count(sink.Minor.begin(), sink.Minor.end(), "3.5 Proboj (HRN EN 1992-1-1, 6.4.4)"),
              static_cast<long>(x.Grouping.Types.size()));

    // One summary row per footing, the one without a design listed with its reason.
    const TRepItem* summary = sink.FindTable("Temelji plana:");
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->Rows.size(), x.Plan.Footings.size() + 1);
    EXPECT_NE(summary->Rows[5].find("nije dimenzioniran: "), std::string::npos);
    EXPECT_TRUE(summary->Rows[5].ends_with("|NE"));
    const TRepItem* none = sink.FindTable("Temelji za koje nijedno rješenje ne zadovoljava:");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Rows.size(), 2u);
    EXPECT_TRUE(none->Rows[1].starts_with("T5|"));
    const TRepItem* members = nullptr;
    for (const TRepItem& t : sink.Tables)
        if (!t.Rows.empty() && t.Rows[0].starts_with("Temelj|")) members = &t;
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->Rows.size(), x.Grouping.Types.back().Members.size() + 1);

    // Figures: the plan drawing on its landscape page first, then per type geometry, pressures and
    // the sheet on its own page; numbered 1, 2, 3 ...
    std::string figures = "[S]";
    for (std::size_t t = 0; t < x.Grouping.Types.size(); ++t)
        figures += "ff[S]";
    EXPECT_EQ(sink.Landscape, figures);
    for (std::size_t i = 0; i < sink.Numbers.size(); ++i)
        EXPECT_EQ(sink.Numbers[i], static_cast<int>(i + 1));

    // The writers mark every heading the contents list, and the minor headings not.
    const int n = static_cast<int>(sink.Sent.size());
    std::ostringstream rtf;
    WriteRtfDocument(doc, rtf);
    EXPECT_EQ(Matches(rtf.str(), R"(\\bkmkstart _Toc\d+\})"), n);
    EXPECT_EQ(Matches(rtf.str(), R"(PAGEREF _Toc\d+ )"), n);
    // The RTF sizes the summary's columns to their contents (equal widths break its numbers).
    const std::string r = rtf.str();
    const std::size_t row = r.find("\\trowd", r.find("Temelji plana:"));
    const std::string head = r.substr(row, r.find('\n', row) - row);
    std::vector<int> edges;
    const std::regex cellx(R"(\\cellx(\d+))");
    for (auto it = std::sregex_iterator(head.begin(), head.end(), cellx); it != std::sregex_iterator(); ++it)
        edges.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(edges.size(), 12u);
    EXPECT_EQ(edges.back(), 9638);
    EXPECT_GT(edges[9] - edges[8], edges[10] - edges[9]) << "the governing check wider than its ratio";
    std::string document_xml;
    for (const TDocxPart& part : BuildDocxDocumentParts(doc))
        if (part.Name == "word/document.xml") document_xml = part.Bytes;
    EXPECT_EQ(Matches(document_xml, R"(<w:bookmarkStart w:id="\d+" w:name="_Toc\d+"/>)"), n);
    std::size_t marks = 0;
    for (const TPrintPage& page : LayoutDocumentPages(doc))
        marks += page.Marks.size();
    EXPECT_EQ(marks, sink.Sent.size());
}

}  // namespace
}  // namespace vornak

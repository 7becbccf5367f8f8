// The plan's report document: its chapters as report items, and one calculation per type.
#include "plan/plan_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "common/sha256.h"
#include "export/report_runs.h"
#include "plan/plan_drawing.h"
#include "plan/plan_file.h"
#include "plan/plan_quantities.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// Numbers in the report use a decimal comma.
std::string Num(double v, int decimals) {
    return FloatToTextComma(decimals, v);
}

std::string Count(std::size_t n) {
    return std::to_string(n);
}

// A direction without bars shows "-" instead of a bar text.
std::string Bars(const TBarSet& b) {
    return b.NumBars > 0 ? BarsText(b) : "-";
}

std::string Dimensions(double b, double l, double h) {
    return Num(b, 2) + " x " + Num(l, 2) + " x " + Num(h, 2);
}

// A column head with its unit in brackets.
std::string Head(std::string_view name, std::string_view unit) {
    return std::string(name) + " [" + std::string(unit) + "]";
}

// B, L and H in three cells of their own, each a number that never breaks.
std::string DimensionCells(double b, double l, double h) {
    // The "|" separators make three table cells, matching the three heads of DimensionHeads.
    return Num(b, 2) + "|" + Num(l, 2) + "|" + Num(h, 2);
}

std::string DimensionHeads() {
    return Head("B", unit::Metre) + "|" + Head("L", unit::Metre) + "|" + Head("H", unit::Metre);
}

// The plan's tables have many columns: every document sizes them to their contents.
TRepItem& FittedTable(TReport& rep, std::string title) {
    TRepItem& table = rep.AddTable(std::move(title));
    table.FitColumns = true;
    return table;
}

std::string MarkCell(const TPlan& plan, std::size_t footing) {
    return CellText(plan.Footings[footing].Mark);
}

std::string MarkList(const TPlan& plan, const std::vector<std::size_t>& footings) {
    std::string list;
    for (const std::size_t f : footings)
        list += (list.empty() ? "" : ", ") + UserText(plan.Footings[f].Mark);
    return list;
}

// The member's place in its type.
std::size_t MemberIndex(const TPlanType& t, std::size_t footing) {
    // Position of the footing in Members. Checks, Ratios and Passes are indexed the same way, so
    // this index selects that footing's entries.
    return static_cast<std::size_t>(std::find(t.Members.begin(), t.Members.end(), footing) -
                                    t.Members.begin());
}

// Short, so the wide tables keep it on one line under "Zadov.".
std::string VerdictCell(bool ok) {
    return ok ? "da" : "NE";
}

std::string PlanName(const TPlan& plan) {
    return plan.Shared.Projekt.empty() ? std::string("plan temelja") : UserText(plan.Shared.Projekt);
}

void AddSummary(TReport& rep, const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& g) {
    rep.AddHeading("1. Sažetak plana");
    // A footing counts as designed when it has a type, that is TypeOf >= 0.
    const std::size_t designed = static_cast<std::size_t>(
        std::count_if(g.TypeOf.begin(), g.TypeOf.end(), [](int t) { return t >= 0; }));
    // The grouping mode shown follows plan.Types. With Types = 4 it reads "najviše 4 tipova"; with
    // Types = 0 and MaxExtra = 10 it reads "… dodatni beton do 10,0 %".
    std::string grouping = plan.Types > 0
                               ? "najviše " + std::to_string(plan.Types) + " tipova"
                               : "najmanje tipova uz dodatni beton do " + Num(plan.MaxExtra, 1) + " %";
    rep.AddText("Plan ima " + Count(plan.Footings.size()) + " temelja; dimenzionirano je " + Count(designed) +
                ", grupirano u " + Count(g.Types.size()) + " tipova (" + grouping +
                "). Svaki član tipa proračunan je s dimenzijama tipa i svojim opterećenjima.");
    // The angle column appears only if some footing is rotated. Heads and rows both test the same
    // flag, so the columns stay aligned.
    const bool rotated = std::any_of(plan.Footings.begin(), plan.Footings.end(),
                                     [](const TPlanFooting& f) { return f.Rotation != 0; });
    TRepItem& table = FittedTable(rep, "Temelji plana:");
    table.AddRow("Oznaka|" + Head("X", unit::Metre) + "|" + Head("Y", unit::Metre) + "|" +
                 (rotated ? Head("Kut", unit::Degree) + "|" : "") + "Tip|" + DimensionHeads() +
                 "|Armatura x|Armatura y|Mjerodavna provjera|" + std::string("\\eta") + "|Zadov.");
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        const TPlanFooting& f = plan.Footings[i];
        std::string row = MarkCell(plan, i) + "|" + Num(f.X, 2) + "|" + Num(f.Y, 2) + "|" +
                          (rotated ? Num(f.Rotation, 1) + "|" : "");
        // A footing past the end of TypeOf is treated as undesigned.
        const int ti = i < g.TypeOf.size() ? g.TypeOf[i] : -1;
        if (ti < 0) {
            const bool known = i < design.Footings.size() && !design.Footings[i].Problem.empty();
            // Six "-" cells fill Tip, B, L, H and both reinforcement columns. The reason takes the
            // check column, and "-" and "NE" fill the last two, so the row has as many cells as
            // the head.
            row += "-|-|-|-|-|-|nije dimenzioniran" +
                   (known ? ": " + CellText(MarkupToPlain(design.Footings[i].Problem)) : std::string()) +
                   "|-|NE";
        } else {
            const TPlanType& t = g.Types[static_cast<std::size_t>(ti)];
            const std::size_t k = MemberIndex(t, i);
            row += t.Name + "|" + DimensionCells(t.B, t.L, t.H) + "|" + Bars(t.BarX) + "|" + Bars(t.BarY) +
                   "|" + t.Checks[k] + "|" + PercentText(t.Ratios[k], 1) + "|" + VerdictCell(t.Passes[k]);
        }
        table.AddRow(row);
    }
}

void AddTypes(TReport& rep, const TPlan& plan, const TPlanGrouping& g, const TPlanQuantities& q) {
    rep.AddHeading("2. Tipovi temelja");
    rep.AddText(
        "Tip je jedno rješenje (B, L, H i armatura) za sve svoje članove; u svakom smjeru armatura "
        "tipa je najveća potrebna među članovima. Mjerodavan je član s najvećom iskoristivosti.");
    TRepItem& table = FittedTable(rep, "Tipovi temelja:");
    table.AddRow("Tip|Kom.|" + DimensionHeads() + "|Armatura x|Armatura y|Mjerodavan|" +
                 std::string("\\eta"));
    for (const TPlanTypeQuantities& tq : q.Types) {
        // tq.Type indexes the grouping's types; Governing indexes both Members and Ratios.
        const TPlanType& t = g.Types[tq.Type];
        table.AddRow(t.Name + "|" + Count(t.Members.size()) + "|" + DimensionCells(t.B, t.L, t.H) + "|" +
                     Bars(t.BarX) + "|" + Bars(t.BarY) + "|" + MarkCell(plan, t.Members[t.Governing]) + "|" +
                     PercentText(t.Ratios[t.Governing], 1));
    }
    // What grouping costs: the members as their type against each with its own cheapest design.
    TRepItem& extra = FittedTable(rep, "Dodatni beton i trošak zbog grupiranja (svi članovi tipa):");
    extra.AddRow("Tip|Kom.|" + Head("Beton tipa", unit::CubicMetre) + "|" +
                 Head("Vlastita rješenja", unit::CubicMetre) + "|" + Head("Dodatni beton", unit::CubicMetre) +
                 "|" + Head("Dodatni trošak", unit::Euro));
    for (const TPlanTypeQuantities& tq : q.Types) {
        extra.AddRow(g.Types[tq.Type].Name + "|" + Count(tq.Count) + "|" + Num(tq.Quantities.Concrete, 3) +
                     "|" + Num(tq.OwnConcrete, 3) + "|" + Num(tq.ExtraConcrete(), 3) + "|" +
                     Num(tq.ExtraCost(), 2));
    }
    for (const TPlanType& t : g.Types)
        rep.AddText("Tip " + t.Name + " (" + Count(t.Members.size()) + "): " + MarkList(plan, t.Members) +
                    ".");
    // Uses the grouping's own totals, not the sums from the quantities table above.
    rep.AddText("Dodatni beton zbog grupiranja: " +
                unit::QuantityText(3, g.TypeConcrete - g.OwnConcrete, unit::CubicMetre) + " (" +
                Num(g.ExtraConcretePercent(), 1) +
                " % betona temelja s vlastitim rješenjima); dodatni trošak: " +
                unit::QuantityText(2, g.TypeCost - g.OwnCost, unit::Euro) + ".");
}

void AddProblems(TReport& rep, const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& g,
                 const std::vector<std::string>& overlaps) {
    rep.AddHeading("3. Preklapanja i temelji bez rješenja");
    if (overlaps.empty()) {
        rep.AddText("Nijedan se temelj u tlocrtu ne preklapa s drugim.");
    } else {
        TRepItem& table =
            FittedTable(rep, "Temelji koji se u tlocrtu preklapaju s dimenzijama svojih tipova:");
        table.AddRow("Temelji");
        for (const std::string& o : overlaps)
            table.AddRow(CellText(o));
    }
    // The table is created with the first undesigned footing. If none exists, the text below says
    // so instead.
    TRepItem* none = nullptr;
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        if (i < g.TypeOf.size() && g.TypeOf[i] >= 0) continue;
        if (none == nullptr) {
            none = &FittedTable(rep, "Temelji za koje nijedno rješenje ne zadovoljava:");
            none->AddRow("Oznaka|Razlog");
        }
        // Problem texts carry markup, which is turned into plain text for a table cell.
        const std::string why = i < design.Footings.size() ? design.Footings[i].Problem : std::string();
        none->AddRow(MarkCell(plan, i) + "|" +
                     (why.empty() ? std::string("-") : CellText(MarkupToPlain(why))));
    }
    if (none == nullptr) rep.AddText("Svi su temelji dimenzionirani.");
}

void AddQuantities(TReport& rep, const TPlan& plan, const TPlanGrouping& g, const TPlanQuantities& q) {
    rep.AddHeading("4. Iskaz armature i materijala");
    rep.AddSubheading("4.1 Iskaz armature");
    TRepItem& bars = FittedTable(rep, "Iskaz armature B500B po tipovima (n: komada u jednom temelju):");
    bars.AddRow("Tip|Poz.|\\fi [mm]|Oblik|a [cm]|b [cm]|l [m]|n|Tem.|Ukupno kom.|\\Sig l [m]|masa [kg]");
    for (const TPlanTypeQuantities& tq : q.Types) {
        const TPlanType& t = g.Types[tq.Type];
        const double count = static_cast<double>(tq.Count);
        for (const TScheduleRow& r : tq.Schedule.Rows) {
            // Schedule shapes and lengths are converted for the heads: /10 gives the a and b
            // columns in cm, /1000 gives l in m. Counts, lengths and masses are per footing and
            // are multiplied by the type's members.
            bars.AddRow(t.Name + "|" + std::to_string(r.Mark) + "|" + std::to_string(r.Dia) + "|U " +
                        std::string(1, r.Dir) + "|" + Num(r.ShapeA / 10, 1) + "|" + Num(r.ShapeB / 10, 1) +
                        "|" + Num(r.Length / 1000, 2) + "|" + std::to_string(r.NumBars) + "|" +
                        Count(tq.Count) + "|" + Count(static_cast<std::size_t>(r.NumBars) * tq.Count) + "|" +
                        Num(count * r.TotalLength, 2) + "|" + Num(count * r.Mass, 1));
        }
    }
    for (const TDiameterMass& m : q.SteelPerDiameter)
        bars.AddRow("Ukupno||" + std::to_string(m.Dia) + "|||||||||" + Num(m.Mass, 1));
    bars.AddRow("Ukupno|||||||||||" + unit::QuantityText(1, q.Total.Steel, unit::Kilogram));

    rep.AddSubheading("4.2 Količine po tipovima");
    TRepItem& types = FittedTable(rep, "Količine svih članova tipa:");
    types.AddRow("Tip|Kom.|" + Head("Beton", unit::CubicMetre) + "|" +
                 Head("Podložni beton", unit::CubicMetre) + "|" + Head("Oplata", unit::SquareMetre) + "|" +
                 Head("Armatura", unit::Kilogram) + "|" + Head("Iskop", unit::CubicMetre) + "|" +
                 Head("Cijena", unit::Euro));
    const auto row = [](const std::string& head, const TQuantities& x, double cost) {
        return head + "|" + Num(x.Concrete, 3) + "|" + Num(x.Blinding, 3) + "|" + Num(x.Formwork, 2) + "|" +
               Num(x.Steel, 1) + "|" + Num(x.Excavation, 2) + "|" + Num(cost, 2);
    };
    // The members column of the total row is the sum over the types.
    std::size_t members = 0;
    for (const TPlanTypeQuantities& tq : q.Types) {
        types.AddRow(row(g.Types[tq.Type].Name + "|" + Count(tq.Count), tq.Quantities, tq.Cost.Total));
        members += tq.Count;
    }
    types.AddRow(row("Ukupno|" + Count(members), q.Total, q.Cost.Total));

    rep.AddSubheading("4.3 Iskaz materijala i troškovi");
    const TVornakInput& s = plan.Shared;
    TRepItem& bill = FittedTable(rep, "Iskaz materijala plana s jediničnim cijenama:");
    bill.AddRow("Stavka|Jed.|Količina|" + Head("Jed. cijena", unit::Euro) + "|" + Head("Iznos", unit::Euro));
    // Each amount is the quantity as shown times its unit price, in whole cents, and the total their
    // sum: every line and the total can be checked by hand.
    double total = 0;
    const auto item = [&bill, &total](const std::string& name, std::string_view u, double amount,
                                      int decimals, double price) {
        // The amount is rounded as the table shows it, then times the price, rounded to whole
        // cents. For example, 12.3456 m3 at 3 decimals is 12.346; 12.346 × 95.5 = 1179.043, which
        // becomes 1179.04.
        const double scale = std::pow(10.0, decimals);
        const double shown = std::nearbyint(amount * scale) / scale;
        const double cost = std::nearbyint(shown * price * 100) / 100;
        // The total is the sum of the rounded lines, so it can differ from q.Cost.Total by
        // rounding; the note below says so.
        total += cost;
        bill.AddRow(name + "|" + std::string(u) + "|" + Num(shown, decimals) + "|" + Num(price, 2) + "|" +
                    Num(cost, 2));
    };
    item("Beton temelja " + ConcreteClassName(s), unit::CubicMetre, q.Total.Concrete, 3, s.CijenaBetona);
    item("Podložni beton C12/15, d = 10 cm", unit::CubicMetre, q.Total.Blinding, 3, s.CijenaPodloznog);
    item("Oplata temelja (bočne plohe)", unit::SquareMetre, q.Total.Formwork, 2, s.CijenaOplate);
    item("Armatura B500B", unit::Kilogram, q.Total.Steel, 1, s.CijenaArmature);
    item("Iskop (radni prostor " + unit::QuantityText(2, kExcavationWorkingSpace, unit::Metre) + ")",
         unit::CubicMetre, q.Total.Excavation, 2, s.CijenaIskopa);
    bill.AddRow("Ukupno|" + std::string(unit::Euro) + "|||" + Num(total, 2));
    rep.AddText(
        "Iznos stavke je umnožak prikazane količine i jedinične cijene; cijene po tipovima (4.2) "
        "računate su s nezaokruženim količinama.");
}

// A type's own part before its calculation: heading, members and the type's design.
TReport TypeHead(const TPlan& plan, const TPlanType& t) {
    TReport rep;
    // Each type starts on a new page.
    rep.AddPageBreak();
    // Assumes at least one member; PlanReportDocument skips types without members.
    const std::size_t gov = t.Members[t.Governing];
    rep.AddHeading("Tip " + t.Name + ": proračun mjerodavnog temelja " + UserText(plan.Footings[gov].Mark));
    rep.AddText("Tip " + t.Name + ": " + Dimensions(t.B, t.L, t.H) + " m, armatura x " + Bars(t.BarX) +
                ", armatura y " + Bars(t.BarY) + "; članova " + Count(t.Members.size()) + ": " +
                MarkList(plan, t.Members) + ".");
    rep.AddText(
        "Slijedi potpuni proračun mjerodavnog člana " + UserText(plan.Footings[gov].Mark) +
        " s dimenzijama tipa i njegovim opterećenjima; iskoristivost ostalih članova navedena je "
        "iza proračuna. Proračun iskazuje armaturu potrebnu za opterećenja toga člana; tip se izvodi s "
        "armaturom tipa, u svakom smjeru najvećom potrebnom među članovima (iskaz armature plana).");
    return rep;
}

// The members' utilisations after the governing member's calculation.
TReport TypeMembers(const TPlan& plan, const TPlanType& t) {
    TReport rep;
    rep.AddSubheading("Iskoristivost članova tipa " + t.Name);
    TRepItem& table = FittedTable(rep, "");
    table.AddRow("Temelj|" + Head("X", unit::Metre) + "|" + Head("Y", unit::Metre) + "|Mjerodavna provjera|" +
                 std::string("\\eta") + "|Zadov.");
    for (std::size_t k = 0; k < t.Members.size(); ++k) {
        const std::size_t f = t.Members[k];
        table.AddRow(MarkCell(plan, f) + (k == t.Governing ? " (mjerodavan)" : "") + "|" +
                     Num(plan.Footings[f].X, 2) + "|" + Num(plan.Footings[f].Y, 2) + "|" + t.Checks[k] + "|" +
                     PercentText(t.Ratios[k], 1) + "|" + VerdictCell(t.Passes[k]));
    }
    return rep;
}

template <class T>
std::shared_ptr<const T> Shared(T&& value) {
    return std::make_shared<const T>(std::forward<T>(value));
}

std::string Extension(const std::string& path) {
    std::string ext;
    // Separators are searched together with the dot, so only a dot after the last separator
    // counts. "a.b/plan" has no extension; "Plan.PDF" gives ".pdf".
    if (const std::size_t dot = path.find_last_of("./\\"); dot != std::string::npos && path[dot] == '.')
        ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

TReportSource PlanReportSource(const std::string& path) {
    // Reads the source with the plan file's size limit instead of the project file's.
    return ReportSourceOfFile(path, kMaxPlanFileBytes);
}

TReport PlanChapters(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                     const std::vector<std::string>& overlaps, bool with_drawing) {
    // The quantities are computed once and shared by the types chapter and the quantities chapter.
    const TPlanQuantities q = PlanQuantities(plan, design, grouping);
    TReport rep;
    AddSummary(rep, plan, design, grouping);
    AddTypes(rep, plan, grouping, q);
    AddProblems(rep, plan, design, grouping, overlaps);
    AddQuantities(rep, plan, grouping, q);
    // The figure key added here must match the key under which PlanReportDocument attaches the
    // drawing.
    if (with_drawing) {
        rep.AddHeading("5. Nacrt plana temelja");
        rep.AddText(
            "Osi, temelji na svojim položajima s oznakama i tipovima, kote do osi: na sljedećoj stranici.");
        rep.AddFigure(std::string(kPlanDrawingKey), "Plan temelja " + PlanName(plan));
    }
    return rep;
}

TReportFigure PlanDrawingFigure(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping) {
    // The plan's texts keep their paper size at any scale; 1:250 is the coarsest at which the marks
    // of footings a few metres apart stay apart.
    return LandscapeSheetFigure(100, 250, [&](double scale, TDrawing& drawing) {
        TPlanDrawingOptions options;
        options.Scale = scale;
        options.Tight = scale > 0;
        BuildPlanDrawing(plan, design, grouping, drawing, options);
    });
}

TReportDocument PlanReportDocument(const TPlan& plan, const TPlanDesign& design,
                                   const TPlanGrouping& grouping, const std::vector<std::string>& overlaps,
                                   std::string_view date, const TReportSource& source,
                                   TReportFigure drawing) {
    const TVornakInput& s = plan.Shared;
    TReportDocument doc;
    doc.Header = UserText(s.Projekt) + " - " + UserText(s.Gradjevina) + "   |   Vornak plan temelja";
    doc.Title = "Statički proračun temelja samaca - plan temelja";
    doc.Basis = ReportBasisText(date);
    doc.Author = ReportAuthor(s);
    doc.TitlePage = ReportTitlePage(s, date, source);
    doc.TitlePage.Title = doc.Title;
    // The title page's "Pozicija" row is relabelled to give the plan's footing and type counts
    // instead.
    for (auto& [label, value] : doc.TitlePage.Rows) {
        if (label != "Pozicija") continue;
        label = "Temelji";
        value = Count(plan.Footings.size()) + " temelja u " + Count(grouping.Types.size()) + " tipova";
    }

    TReportPart chapters;
    // Chapter 5 is asked for only when a drawing exists, so the reference and the attached figure
    // always go together.
    chapters.Report = Shared(PlanChapters(plan, design, grouping, overlaps, drawing.Drawing != nullptr));
    if (drawing.Drawing) {
        drawing.Sheet = true;  // a landscape page of its own
        chapters.Figures.emplace_back(std::string(kPlanDrawingKey), std::move(drawing));
    }
    doc.Parts.push_back(std::move(chapters));

    for (const TPlanType& t : grouping.Types) {
        // Types without members are skipped, since their heading and calculation need a governing
        // member.
        if (t.Members.empty()) continue;
        TReportPart head;
        head.Report = Shared(TypeHead(plan, t));
        doc.Parts.push_back(std::move(head));

        TReportPart calc;
        // Each type gets a full single-footing calculation of its governing member, with the
        // type's dimensions. The input, result and report are kept in the part that shows them.
        auto in = std::make_shared<TVornakInput>(MemberInput(plan, t, t.Members[t.Governing]));
        auto result = std::make_shared<TCalcResult>();
        auto report = std::make_shared<TReport>();
        Calculate(*in, *result, *report);
        calc.In = std::move(in);
        calc.Result = std::move(result);
        calc.Report = std::move(report);
        calc.Nested = true;
        doc.Parts.push_back(std::move(calc));

        TReportPart members;
        members.Report = Shared(TypeMembers(plan, t));
        doc.Parts.push_back(std::move(members));
    }
    return doc;
}

bool IsPlanDocumentPath(const std::string& path) {
    // The comparison is case-insensitive because Extension lowers the extension.
    const std::string ext = Extension(path);
    return ext == ".rtf" || ext == ".docx" || ext == ".pdf";
}

}  // namespace vornak

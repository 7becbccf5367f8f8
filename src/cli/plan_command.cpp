// `vornak-cli plan`: a foundation plan from reaction tables, its design, grouping and summary.
#include "cli/plan_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <sstream>

#include "calc/calculate.h"
#include "cli/drawing_command.h"
#include "cli/exit_code.h"
#include "cli/print_commands.h"
#include "cli/terminal.h"
#include "common/file_io.h"
#include "drawing/svg_canvas.h"
#include "export/dxf_writer.h"
#include "export/ifc_writer.h"
#include "export/report_runs.h"
#include "export/rtf_writer.h"
#include "model/project_file.h"
#include "plan/plan_design.h"
#include "plan/plan_drawing.h"
#include "plan/plan_file.h"
#include "plan/plan_import.h"
#include "plan/plan_report.h"
#include "plan/plan_summary.h"
#include "text/markup.h"

namespace vornak {

namespace {

// A table is a few megabytes at most.
constexpr std::size_t kMaxTableBytes = 64 * 1024 * 1024;

// Checks the preset name and the output name before any table is read, so either mistake is a
// usage error with nothing read. The shared data start from ExampleInput, and a template, if
// given, is loaded over them. Both tables are capped at kMaxTableBytes. On any import error, every
// message is printed and no file is written.
int RunNew(const TPlanCommand& cmd) {
    const TImportPreset* preset = FindImportPreset(cmd.Preset);
    if (preset == nullptr) throw UsageError("Nepoznat raspored \"" + cmd.Preset + "\".");
    if (cmd.Out.ends_with(".vrk")) throw UsageError("Plan se sprema u datoteku .vrkp, ne .vrk: " + cmd.Out);
    TVornakInput shared = ExampleInput();
    if (cmd.Template) LoadCommandInput(*cmd.Template, shared);
    const TPlanImport imp = PlanFromTables(shared, ReadFileBytes(cmd.Reactions, kMaxTableBytes),
                                           preset->Options, ReadFileBytes(cmd.Coordinates, kMaxTableBytes));
    if (!imp.Ok()) {
        for (const std::string& e : imp.Errors)
            std::cerr << e << "\n";
        return kExitInvalid;
    }
    // The identity is added to a copy of the imported plan. The counts printed below come from
    // imp.Plan, which has the same footings and load cases.
    TPlan plan = imp.Plan;
    // The plan's identity, given once: the footings of its IFC model keep their ids on every export.
    EnsureProjectUuid(plan.Shared);
    // SavePlan's warnings are printed but leave the exit status at kExitOk.
    for (const std::string& w : SavePlan(plan, cmd.Out))
        std::cerr << w << "\n";
    std::cout << "Plan " << FileNameOf(cmd.Out) << ": " << imp.Plan.Footings.size() << " temelja, "
              << imp.Plan.Shared.Djelovanja.size() << " slučajeva opterećenja.\n";
    return kExitOk;
}

// Only the count, diameter and spacing of a bar set go into the summary.
nlohmann::ordered_json BarsJson(const TBarSet& b) {
    return {{"count", b.NumBars}, {"diameter", b.Dia}, {"spacing", b.Spacing}};
}

// Builds one entry per footing, in plan order. A footing whose TypeOf is negative gets a null type
// and its design's problem text. A typed footing is looked up by position k among its type's
// Members, because Checks, Ratios and Passes run parallel to Members. Footing i is expected among
// the Members of the type TypeOf names.
nlohmann::ordered_json SummaryJson(const TPlan& plan, const TPlanDesign& d, const TPlanGrouping& g,
                                   const std::vector<std::string>& overlaps) {
    nlohmann::ordered_json j;
    j["footings"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        const TPlanFooting& f = plan.Footings[i];
        nlohmann::ordered_json fj;
        fj["mark"] = f.Mark;
        fj["node"] = f.Node;
        fj["x"] = f.X;
        fj["y"] = f.Y;
        fj["rotation"] = f.Rotation;
        const int ti = g.TypeOf[i];
        if (ti < 0) {
            fj["type"] = nullptr;
            fj["problem"] = MarkupToPlain(d.Footings[i].Problem);
        } else {
            const TPlanType& t = g.Types[static_cast<std::size_t>(ti)];
            std::size_t k = 0;
            while (t.Members[k] != i)
                ++k;
            fj["type"] = t.Name;
            // own_design is the footing's individual design, shown beside the type it was grouped
            // into, so the two can be compared.
            fj["own_design"] = {{"B", d.Footings[i].Design.B},
                                {"L", d.Footings[i].Design.L},
                                {"H", d.Footings[i].Design.H},
                                {"cost", d.Footings[i].Design.Cost.Total}};
            fj["governing_check"] = MarkupToPlain(t.Checks[k]);
            fj["ratio"] = t.Ratios[k];
            fj["passes"] = static_cast<bool>(t.Passes[k]);
        }
        j["footings"].push_back(fj);
    }
    j["types"] = nlohmann::ordered_json::array();
    for (const TPlanType& t : g.Types) {
        nlohmann::ordered_json tj;
        tj["name"] = t.Name;
        tj["B"] = t.B;
        tj["L"] = t.L;
        tj["H"] = t.H;
        tj["bars_x"] = BarsJson(t.BarX);
        tj["bars_y"] = BarsJson(t.BarY);
        tj["members"] = nlohmann::ordered_json::array();
        for (std::size_t f : t.Members)
            tj["members"].push_back(plan.Footings[f].Mark);
        // Governing is an index into Members, not into the plan, hence the double lookup for the
        // mark.
        tj["governing"] = plan.Footings[t.Members[t.Governing]].Mark;
        tj["governing_ratio"] = t.Ratios[t.Governing];
        tj["concrete_m3"] = t.Concrete;
        tj["steel_kg"] = t.Steel;
        tj["cost"] = t.Cost;
        j["types"].push_back(tj);
    }
    j["own_concrete_m3"] = g.OwnConcrete;
    j["type_concrete_m3"] = g.TypeConcrete;
    j["extra_concrete_percent"] = g.ExtraConcretePercent();
    j["own_cost"] = g.OwnCost;
    j["type_cost"] = g.TypeCost;
    // Derived here rather than stored. For example, an own cost of 1000 and a type cost of 1150
    // give an extra_cost of 150.
    j["extra_cost"] = g.TypeCost - g.OwnCost;
    j["overlaps"] = overlaps;
    return j;
}

// Compares the last four characters case-insensitively, so "A.RTF" counts as RTF. A path shorter
// than four characters gives an empty tail and false.
bool IsRtfPath(const std::string& path) {
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".rtf";
}

// Where the report goes: the positional OUT or -o (not both); empty for the standard output.
std::string ReportPath(const TPlanCommand& cmd) {
    // Giving both the positional OUT and -o is a usage error. An empty result means the report
    // goes to the standard output.
    if (!cmd.ReportOut.empty() && cmd.ReportOutOption)
        throw UsageError("Izlazna datoteka izvještaja zadana je dvaput: " + cmd.ReportOut + " i " +
                         *cmd.ReportOutOption);
    return cmd.ReportOutOption ? *cmd.ReportOutOption : cmd.ReportOut;
}

// The report as a document (.rtf, .docx, .pdf) or as text (another name, or the standard output).
void WritePlanReportOut(const TPlanCommand& cmd, const std::string& path, const TPlan& plan,
                        const TPlanDesign& d, const TPlanGrouping& g,
                        const std::vector<std::string>& overlaps) {
    // Three outcomes. With no path, text goes to the standard output. A document path is rendered
    // from one TReportDocument: RTF is built in memory and then written atomically, while .docx
    // and .pdf go through WritePrintedDocument. Any other name gets the same text as the standard
    // output, written atomically.
    if (path.empty()) {
        std::cout << PlanReportText(plan, d, g, overlaps);
    } else if (IsPlanDocumentPath(path)) {
        // --date is used literally; without it, today's date is used.
        const std::string date = cmd.Date ? *cmd.Date : TodayReportDate();
        const TReportDocument doc = PlanReportDocument(plan, d, g, overlaps, date, PlanReportSource(cmd.File),
                                                       PlanDrawingFigure(plan, d, g));
        if (IsRtfPath(path)) {
            std::ostringstream rtf;
            WriteRtfDocument(doc, rtf);
            WriteFileAtomic(path, rtf.view());
        } else {
            WritePrintedDocument(doc, path);
        }
    } else {
        WriteFileAtomic(path, PlanReportText(plan, d, g, overlaps));
    }
}

// A report, drawing or model must not replace the plan or a project.
void CheckPlanOutput(const TPlanCommand& cmd, const std::string& out, const char* what) {
    // Guards by extension and by exact equality with the plan file's path string.
    if (out.ends_with(".vrk") || out.ends_with(".vrkp") || out == cmd.File)
        throw UsageError(std::string(what) + " ne smije zamijeniti projekt ili plan: " + out);
}

// The output of a drawing or model: the positional OUT or -o, exactly one of them, checked.
std::string ExportPath(const TPlanCommand& cmd, const char* what) {
    // Same rule as ReportPath, except that a drawing or model has no standard-output fallback, so
    // an empty result is a usage error.
    if (!cmd.DrawingOut.empty() && cmd.DrawingOutOption)
        throw UsageError("Izlazna datoteka zadana je dvaput: " + cmd.DrawingOut + " i " +
                         *cmd.DrawingOutOption);
    const std::string out = cmd.DrawingOutOption ? *cmd.DrawingOutOption : cmd.DrawingOut;
    if (out.empty()) throw UsageError("Nedostaje izlazna datoteka (OUT ili -o).");
    CheckPlanOutput(cmd, out, what);
    CheckOutputPath(out, cmd.File);
    return out;
}

// The plan of the command loaded, every footing designed and the designs grouped; the footings not
// designed and the overlaps are told on standard error.
struct TPlanRun {
    TPlan Plan;
    TPlanDesign Design;
    TPlanGrouping Grouping;
    std::vector<std::string> Overlaps;
    bool AllDesigned = true;

    // 0 every footing designed and no two overlap, else 1.
    int Outcome() const { return AllDesigned && Overlaps.empty() ? kExitOk : kExitCheckFails; }
};

// Loads the plan, printing its warnings. --types and --max-extra override the values stored in the
// plan for this run only; nothing is saved back.
TPlanRun DesignAndGroup(const TPlanCommand& cmd) {
    TPlanRun run;
    TPlan& plan = run.Plan;
    for (const std::string& w : LoadPlan(plan, cmd.File))
        std::cerr << w << "\n";
    if (cmd.Types) plan.Types = *cmd.Types;
    if (cmd.MaxExtra) plan.MaxExtra = *cmd.MaxExtra;
    // The negated comparison also rejects a NaN MaxExtra, which a plain MaxExtra < 0 test would
    // let through.
    if (plan.Types < 0 || !(plan.MaxExtra >= 0))
        throw UsageError("Broj tipova i višak betona ne smiju biti negativni.");

    TPlanDesignOptions options;
    options.Threads = cmd.Threads;
    // Progress is shown only for "auto" on a terminal. The "\r" rewrites one line, so the newline
    // after DesignPlan is needed to end it.
    if (cmd.Progress == "auto" && StderrIsTerminal()) {
        options.Progress = [](std::size_t done, std::size_t total) {
            std::fprintf(stderr, "\rDimenzioniranje temelja: %zu / %zu", done, total);
            std::fflush(stderr);
        };
    }
    run.Design = DesignPlan(plan, options);
    if (options.Progress) std::fprintf(stderr, "\n");
    TGroupOptions group;
    group.MaxTypes = plan.Types;
    group.MaxExtra = plan.MaxExtra;
    group.Threads = cmd.Threads;
    // Grouping uses the same limits and thread count as the design. It can leave a footing without
    // a type (TypeOf negative), and such footings are reported below.
    run.Grouping = GroupPlan(plan, run.Design, group);
    run.Overlaps = GroupedOverlaps(plan, run.Grouping);

    // Each untyped footing clears AllDesigned and prints the design's problem text, so Outcome
    // later returns kExitCheckFails.
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        if (run.Grouping.TypeOf[i] >= 0) continue;
        run.AllDesigned = false;
        std::cerr << "Temelj " << plan.Footings[i].Mark
                  << " nije dimenzioniran: " << MarkupToPlain(run.Design.Footings[i].Problem) << "\n";
    }
    for (const std::string& o : run.Overlaps)
        std::cerr << "Temelji se preklapaju: " << o << ".\n";
    return run;
}

// The forwarding decision comes first, so a PDF or Word report is designed entirely in the other
// program and not twice. The output path is checked before the possibly long design, so a bad name
// fails at once.
int RunDesignOrReport(const TPlanCommand& cmd, bool report) {
    const std::string out = report ? ReportPath(cmd) : std::string();
    // PDF and Word documents come from the program that links their libraries.
    if (report && IsPlanDocumentPath(out) && !IsRtfPath(out) && !PrintedDocumentsHere())
        return ForwardToPrintProgram("plan report", cmd.CommandLine);
    // An empty out means the standard output, which has no file to guard.
    if (report && !out.empty()) CheckPlanOutput(cmd, out, "Izvještaj");
    const TPlanRun run = DesignAndGroup(cmd);
    if (report) {
        WritePlanReportOut(cmd, out, run.Plan, run.Design, run.Grouping, run.Overlaps);
    } else if (cmd.Json) {
        // The JSON is indented by two spaces and followed by a newline. Without --json, the
        // plain-text summary is printed.
        std::cout << SummaryJson(run.Plan, run.Design, run.Grouping, run.Overlaps).dump(2) << "\n";
    } else {
        std::cout << PlanSummaryText(run.Plan, run.Design, run.Grouping, run.Overlaps);
    }
    // Writing does not change the result: the exit status still reflects untyped footings and
    // overlaps.
    return run.Outcome();
}

// The plan's drawing as DXF or SVG; written whatever the designs'
// verdicts, a failing footing marked on the sheet.
int RunDrawing(const TPlanCommand& cmd, const std::string& format) {
    // The output is resolved and checked before the design runs.
    const std::string out = ExportPath(cmd, "Crtež");
    const TPlanRun run = DesignAndGroup(cmd);
    TPlanDrawingOptions options;
    // Any other value maps to Auto; the option's IsMember check leaves only "auto" as that other
    // value.
    options.Paper = cmd.Paper == "A3"   ? TPlanPaper::A3
                    : cmd.Paper == "A2" ? TPlanPaper::A2
                    : cmd.Paper == "A1" ? TPlanPaper::A1
                                        : TPlanPaper::Auto;
    options.Scale = cmd.Scale;
    TDrawing drawing;
    BuildPlanDrawing(run.Plan, run.Design, run.Grouping, drawing, options);
    // Any format other than "dxf" is written as SVG; RunPlanCommand passes only "dxf" or "svg".
    if (format == "dxf")
        WriteDxf(drawing, out);
    else
        SaveSvg(drawing, out, kSvgWidth);
    return run.Outcome();
}

// One IFC model of the plan: every designed footing with its type's dimensions and bars, at its
// position and rotation in the plan placed on the site, its identity from the plan's and its mark.
int RunIfc(const TPlanCommand& cmd) {
    // Without a stored UUID the model is still written, with the warning given on standard error.
    const std::string out = ExportPath(cmd, "Model");
    const TPlanRun run = DesignAndGroup(cmd);
    const TPlan& plan = run.Plan;
    if (plan.Shared.Uuid.empty())
        std::cerr << "Upozorenje: plan nema svoj identitet (UUID); objekti modela dobivaju nove oznake pri "
                     "svakom izvozu dok se plan ne spremi iznova.\n";
    const TVornakInput& site = plan.Shared;
    // LokKut is in degrees and is converted to radians for std::cos and std::sin.
    const double turn = site.LokKut * std::numbers::pi / 180.0;
    std::vector<TVornakInput> inputs;
    std::vector<TCalcResult> results;
    inputs.reserve(plan.Footings.size());
    results.reserve(plan.Footings.size());
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        const int ti = run.Grouping.TypeOf[i];
        if (ti < 0) continue;  // told with the design
        const TPlanType& type = run.Grouping.Types[static_cast<std::size_t>(ti)];
        const TPlanFooting& f = plan.Footings[i];
        TVornakInput in = MemberInput(plan, type, i);
        // The plan's axes stand on the site at its position and turned by its angle.
        in.LokX = site.LokX + f.X * std::cos(turn) - f.Y * std::sin(turn);
        in.LokY = site.LokY + f.X * std::sin(turn) + f.Y * std::cos(turn);
        // The footing's own rotation adds to the site's angle.
        in.LokKut = site.LokKut + f.Rotation;
        TCalcResult result;
        TReport report;
        // Each member is recalculated from its MemberInput, and its bar sets and rebar mass are
        // then overwritten with the type's, so all members of a type share reinforcement.
        Calculate(in, result, report);
        // Every member of a type is built with the type's reinforcement.
        result.BarX = type.BarX;
        result.BarY = type.BarY;
        result.MassRebar = type.Steel;
        inputs.push_back(std::move(in));
        results.push_back(std::move(result));
    }
    std::vector<TIfcFooting> footings;
    // Pointers into inputs and results are taken only after both vectors are complete, so no later
    // push_back can move the elements they point to.
    for (std::size_t k = 0; k < inputs.size(); ++k)
        footings.push_back({&inputs[k], &results[k]});
    // Footings without a type are absent from the model; they were already reported by
    // DesignAndGroup.
    WriteIfcModel(plan.Shared, footings, out);
    return run.Outcome();
}

}  // namespace

// require_subcommand(1) makes plan demand exactly one subcommand. All subcommands bind to fields
// of the same cmd, which is sound because only one of them is parsed per run.
void AddPlanCommand(CLI::App& app, TPlanCommand& cmd) {
    cmd.App =
        app.add_subcommand("plan", "Plan temelja: svi temelji zgrade, dimenzionirani i grupirani u tipove");
    cmd.App->require_subcommand(1);
    cmd.New = cmd.App->add_subcommand("new", "Novi plan iz tablice reakcija i tablice koordinata čvorova");
    cmd.New->add_option("OUT", cmd.Out, "plan .vrkp")->required();
    cmd.New->add_option("--reactions", cmd.Reactions, "tablica reakcija svih čvorova")->required();
    cmd.New->add_option("--coordinates", cmd.Coordinates, "tablica čvor, X, Y [, kut]")->required();
    cmd.New->add_option("--preset", cmd.Preset, "raspored stupaca: sap2000, etabs, scia, opci");
    cmd.New->add_option("--template", cmd.Template,
                        "projekt .vrk sa zajedničkim podacima (materijali, tlo ...)");
    // Adds the plan file and the grouping options to every subcommand that designs the plan.
    const auto common = [&cmd](CLI::App* sub) {
        sub->add_option("FILE", cmd.File, "plan .vrkp")->required();
        sub->add_option("--types", cmd.Types, "najviše tipova temelja (0: najmanje tipova uz zadani višak)");
        sub->add_option("--max-extra", cmd.MaxExtra, "najveći dodatni beton zbog grupiranja [%]");
        sub->add_option("--threads", cmd.Threads, "broj računskih niti (0: svi procesori)");
    };
    cmd.Design = cmd.App->add_subcommand("design", "Dimenzioniranje i grupiranje svih temelja plana");
    common(cmd.Design);
    cmd.Design->add_flag("--json", cmd.Json, "sažetak kao JSON");
    cmd.Design->add_option("--progress", cmd.Progress, "auto (napredak na terminalu) ili never")
        ->check(CLI::IsMember({"auto", "never"}));
    cmd.Report = cmd.App->add_subcommand(
        "report",
        "Sažetak, iskaz materijala i proračun mjerodavnog temelja svakog tipa (RTF, Word, PDF ili tekst)");
    common(cmd.Report);
    cmd.Report->add_option("OUT", cmd.ReportOut,
                           "izlazna datoteka: .rtf, .docx ili .pdf kao dokument, inače tekst (bez nje: tekst "
                           "na standardni izlaz)");
    cmd.Report->add_option("-o,--output", cmd.ReportOutOption, "izlazna datoteka, umjesto OUT");
    cmd.Report->add_option("--date", cmd.Date, "datum u izvještaju, doslovno (zadano: danas, dd.MM.yyyy)");
    // sub is taken by reference so that the created subcommand is stored in cmd.Dxf or cmd.Svg.
    // Both share DrawingOut, DrawingOutOption, Paper and Scale.
    const auto drawing = [&](CLI::App*& sub, const char* name, const char* what, const char* out) {
        sub = cmd.App->add_subcommand(name, what);
        common(sub);
        sub->add_option("OUT", cmd.DrawingOut, out);
        sub->add_option("-o,--output", cmd.DrawingOutOption, "izlazna datoteka, umjesto OUT");
        sub->add_option("--paper", cmd.Paper, "format lista: auto, A3, A2 ili A1 (položeno)")
            ->check(CLI::IsMember({"auto", "A3", "A2", "A1"}));
        sub->add_option("--scale", cmd.Scale, "mjerilo, npr. 100 za 1:100 (0: prema formatu)")
            ->check(CLI::NonNegativeNumber);
    };
    drawing(cmd.Dxf, "dxf", "Plan temelja kao DXF (osi, temelji, oznake i tipovi, kote, sastavnica)",
            "izlazna datoteka .dxf");
    drawing(cmd.Svg, "svg", "Plan temelja kao SVG", "izlazna datoteka .svg");
    cmd.Ifc = cmd.App->add_subcommand("ifc", "Model svih temelja plana s armaturom kao IFC 2x3");
    common(cmd.Ifc);
    // ifc reuses the drawing output fields, so ExportPath serves it unchanged.
    cmd.Ifc->add_option("OUT", cmd.DrawingOut, "izlazna datoteka .ifc");
    cmd.Ifc->add_option("-o,--output", cmd.DrawingOutOption, "izlazna datoteka, umjesto OUT");
}

// Each subcommand pointer is true when that subcommand was parsed. PlanFileError becomes
// kExitInvalid, while other exceptions, such as UsageError, reach the caller. kExitUsage is
// returned when no branch matched.
int RunPlanCommand(const TPlanCommand& cmd) {
    try {
        if (*cmd.New) return RunNew(cmd);
        if (*cmd.Design) return RunDesignOrReport(cmd, false);
        if (*cmd.Report) return RunDesignOrReport(cmd, true);
        if (*cmd.Dxf) return RunDrawing(cmd, "dxf");
        if (*cmd.Svg) return RunDrawing(cmd, "svg");
        if (*cmd.Ifc) return RunIfc(cmd);
    } catch (const PlanFileError& e) {
        std::cerr << e.what() << "\n";
        return kExitInvalid;
    }
    return kExitUsage;
}

}  // namespace vornak

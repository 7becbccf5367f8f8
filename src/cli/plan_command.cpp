// `vornak-cli plan`: a foundation plan from reaction tables, its design, grouping and summary.
#include "cli/plan_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "cli/exit_code.h"
#include "cli/print_commands.h"
#include "cli/terminal.h"
#include "common/file_io.h"
#include "export/report_runs.h"
#include "export/rtf_writer.h"
#include "model/project_file.h"
#include "plan/plan_design.h"
#include "plan/plan_file.h"
#include "plan/plan_import.h"
#include "plan/plan_report.h"
#include "plan/plan_summary.h"
#include "text/markup.h"

namespace vornak {

namespace {

// A table is a few megabytes at most.
constexpr std::size_t kMaxTableBytes = 64 * 1024 * 1024;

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
    for (const std::string& w : SavePlan(imp.Plan, cmd.Out))
        std::cerr << w << "\n";
    std::cout << "Plan " << FileNameOf(cmd.Out) << ": " << imp.Plan.Footings.size() << " temelja, "
              << imp.Plan.Shared.Djelovanja.size() << " slučajeva opterećenja.\n";
    return kExitOk;
}

nlohmann::ordered_json BarsJson(const TBarSet& b) {
    return {{"count", b.NumBars}, {"diameter", b.Dia}, {"spacing", b.Spacing}};
}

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
    j["extra_cost"] = g.TypeCost - g.OwnCost;
    j["overlaps"] = overlaps;
    return j;
}

bool IsRtfPath(const std::string& path) {
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".rtf";
}

// Where the report goes: the positional OUT or -o (not both); empty for the standard output.
std::string ReportPath(const TPlanCommand& cmd) {
    if (!cmd.ReportOut.empty() && cmd.ReportOutOption)
        throw UsageError("Izlazna datoteka izvještaja zadana je dvaput: " + cmd.ReportOut + " i " +
                         *cmd.ReportOutOption);
    return cmd.ReportOutOption ? *cmd.ReportOutOption : cmd.ReportOut;
}

// The report as a document (.rtf, .docx, .pdf) or as text (another name, or the standard output).
void WritePlanReportOut(const TPlanCommand& cmd, const std::string& path, const TPlan& plan,
                        const TPlanDesign& d, const TPlanGrouping& g,
                        const std::vector<std::string>& overlaps) {
    if (path.empty()) {
        std::cout << PlanReportText(plan, d, g, overlaps);
    } else if (IsPlanDocumentPath(path)) {
        const std::string date = cmd.Date ? *cmd.Date : TodayReportDate();
        const TReportDocument doc =
            PlanReportDocument(plan, d, g, overlaps, date, PlanReportSource(cmd.File));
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

int RunDesignOrReport(const TPlanCommand& cmd, bool report) {
    const std::string out = report ? ReportPath(cmd) : std::string();
    // PDF and Word documents come from the program that links their libraries.
    if (report && IsPlanDocumentPath(out) && !IsRtfPath(out) && !PrintedDocumentsHere())
        return ForwardToPrintProgram("plan report", cmd.CommandLine);
    if (report && (out.ends_with(".vrk") || out.ends_with(".vrkp") || (!out.empty() && out == cmd.File)))
        throw UsageError("Izvještaj ne smije zamijeniti projekt ili plan: " + out);
    TPlan plan;
    for (const std::string& w : LoadPlan(plan, cmd.File))
        std::cerr << w << "\n";
    if (cmd.Types) plan.Types = *cmd.Types;
    if (cmd.MaxExtra) plan.MaxExtra = *cmd.MaxExtra;
    if (plan.Types < 0 || !(plan.MaxExtra >= 0))
        throw UsageError("Broj tipova i višak betona ne smiju biti negativni.");

    TPlanDesignOptions options;
    options.Threads = cmd.Threads;
    if (cmd.Progress == "auto" && StderrIsTerminal()) {
        options.Progress = [](std::size_t done, std::size_t total) {
            std::fprintf(stderr, "\rDimenzioniranje temelja: %zu / %zu", done, total);
            std::fflush(stderr);
        };
    }
    const TPlanDesign d = DesignPlan(plan, options);
    if (options.Progress) std::fprintf(stderr, "\n");
    TGroupOptions group;
    group.MaxTypes = plan.Types;
    group.MaxExtra = plan.MaxExtra;
    group.Threads = cmd.Threads;
    const TPlanGrouping g = GroupPlan(plan, d, group);
    const std::vector<std::string> overlaps = GroupedOverlaps(plan, g);

    bool all = true;
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        if (g.TypeOf[i] >= 0) continue;
        all = false;
        std::cerr << "Temelj " << plan.Footings[i].Mark
                  << " nije dimenzioniran: " << MarkupToPlain(d.Footings[i].Problem) << "\n";
    }
    for (const std::string& o : overlaps)
        std::cerr << "Temelji se preklapaju: " << o << ".\n";

    if (report) {
        WritePlanReportOut(cmd, out, plan, d, g, overlaps);
    } else if (cmd.Json) {
        std::cout << SummaryJson(plan, d, g, overlaps).dump(2) << "\n";
    } else {
        std::cout << PlanSummaryText(plan, d, g, overlaps);
    }
    return all && overlaps.empty() ? kExitOk : kExitCheckFails;
}

}  // namespace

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
}

int RunPlanCommand(const TPlanCommand& cmd) {
    try {
        if (*cmd.New) return RunNew(cmd);
        if (*cmd.Design) return RunDesignOrReport(cmd, false);
        if (*cmd.Report) return RunDesignOrReport(cmd, true);
    } catch (const PlanFileError& e) {
        std::cerr << e.what() << "\n";
        return kExitInvalid;
    }
    return kExitUsage;
}

}  // namespace vornak

// `vornak-cli optimize`: the design assistant's search over B, L and H on the command line.
#include "cli/optimize_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "cli/exit_code.h"
#include "cli/terminal.h"
#include "design/dimensions.h"
#include "design/optimize.h"
#include "model/input_fields.h"
#include "model/project_file.h"
#include "text/markup.h"
#include "text/number_text.h"

namespace vornak {

namespace {

// Any name other than "square" or "fixed" gives Free; the IsMember check in AddOptimizeCommand
// lets only "free" reach this line.
TShapeRatio RatioByName(const std::string& name) {
    if (name == "square") return TShapeRatio::Square;
    if (name == "fixed") return TShapeRatio::Fixed;
    return TShapeRatio::Free;
}

// Free leaves the switch and shares the final return, so every enum value gets a caption.
std::string RatioCaption(TShapeRatio r) {
    switch (r) {
        case TShapeRatio::Square:
            return "kvadratni temelj (B = L)";
        case TShapeRatio::Fixed:
            return "zadani omjer B/L";
        case TShapeRatio::Free:
            break;
    }
    return "slobodan omjer B/L";
}

nlohmann::ordered_json BarsJson(const TBarSet& b) {
    return {{"count", b.NumBars}, {"diameter", b.Dia}, {"spacing", b.Spacing}};
}

// ordered_json keeps keys in insertion order, so the JSON fields appear as written here.
// step_height is present only for a positive step height, cliff is null when empty and plain text
// otherwise, and preferred_square is present only when true.
nlohmann::ordered_json DesignJson(const TDesignCandidate& c) {
    nlohmann::ordered_json j;
    j["B"] = c.B;
    j["L"] = c.L;
    j["H"] = c.H;
    if (c.StepHeight > 0) j["step_height"] = c.StepHeight;
    j["bars_x"] = BarsJson(c.BarX);
    j["bars_y"] = BarsJson(c.BarY);
    j["governing_check"] = c.GoverningCheck;
    j["governing_ratio"] = c.GoverningRatio;
    j["quantities"] = {{"concrete_m3", c.Quantities.Concrete},
                       {"blinding_m3", c.Quantities.Blinding},
                       {"steel_kg", c.Quantities.Steel},
                       {"formwork_m2", c.Quantities.Formwork},
                       {"excavation_m3", c.Quantities.Excavation}};
    j["cost"] = {{"concrete", c.Cost.Concrete}, {"blinding", c.Cost.Blinding},     {"steel", c.Cost.Steel},
                 {"formwork", c.Cost.Formwork}, {"excavation", c.Cost.Excavation}, {"total", c.Cost.Total}};
    j["cliff"] =
        c.Cliff.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(MarkupToPlain(c.Cliff));
    if (c.PreferredSquare) j["preferred_square"] = true;
    return j;
}

// A progress bar on standard error, redrawn in place; only on a terminal.
class TProgressBar {
  public:
    // The share is truncated to whole percent and drawn only when it grows, so repeated or smaller
    // shares print nothing. For example, 0.427 gives 42 %, and 42 * 30 / 100 = 12 in integer
    // division fills 12 of 30 places.
    void Show(double share) {
        std::lock_guard lock(mutex_);
        const int percent = static_cast<int>(share * 100);
        // shown_ starts at -1, so the first call, even with a share of 0, draws the bar.
        if (percent <= shown_) return;
        shown_ = percent;
        constexpr int kWidth = 30;
        const int filled = percent * kWidth / 100;
        std::fprintf(stderr, "\rPretraživanje [%s%s] %3d %%",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), percent);
        std::fflush(stderr);
        drawn_ = true;
    }
    // Clears the line, so that the messages and the table start on a clean one.
    void Clear() {
        std::lock_guard lock(mutex_);
        if (!drawn_) return;
        // Sixty spaces are wider than the bar line (about 52 characters), and the closing carriage
        // return leaves the cursor at its start.
        std::fprintf(stderr, "\r%60s\r", "");
        std::fflush(stderr);
    }

  private:
    // Show and Clear both lock it, so calls from more than one thread never interleave their
    // output.
    std::mutex mutex_;
    // The last percent drawn; -1 means none yet.
    int shown_ = -1;
    // Tells Clear whether there is a line to wipe, so no blank line is printed when the bar was
    // never shown.
    bool drawn_ = false;
};

// A money amount: two decimals with a decimal comma.
std::string Eur(double v) {
    return FloatToTextComma(2, v);
}

// A unit price with the decimals it was given with.
std::string PriceText(double v) {
    // DecimalsToKeep is asked for between 2 and kMaxKeptDecimals decimals for this value.
    return FloatToTextComma(DecimalsToKeep(v, 2, kMaxKeptDecimals), v);
}

// One line of the table; the widths fit the header below.
std::string DesignRow(const std::string& rank, const TDesignCandidate& c) {
    // The utilisation is shown as a percent with one decimal, for example 0.934 becomes "93,4".
    // The cliff note is appended only when present, so it does not affect the column widths, which
    // must stay in step with the header printed in RunOptimizeCommand.
    return PadRight(rank, 4) + PadLeft(FloatToTextComma(2, c.B), 6) + PadLeft(FloatToTextComma(2, c.L), 7) +
           PadLeft(FloatToTextComma(2, c.H), 7) + "  " + PadRight(MarkupToPlain(BarsText(c.BarX)), 14) +
           PadRight(MarkupToPlain(BarsText(c.BarY)), 14) + PadRight(c.GoverningCheck, 30) +
           PadLeft(FloatToTextComma(1, 100 * c.GoverningRatio), 7) + PadLeft(Eur(c.Cost.Concrete), 10) +
           PadLeft(Eur(c.Cost.Blinding), 9) + PadLeft(Eur(c.Cost.Steel), 10) +
           PadLeft(Eur(c.Cost.Formwork), 9) + PadLeft(Eur(c.Cost.Excavation), 9) +
           PadLeft(Eur(c.Cost.Total), 11) + (c.Cliff.empty() ? "" : "  " + MarkupToPlain(c.Cliff));
}

}  // namespace

void AddOptimizeCommand(CLI::App& app, TOptimizeCommand& cmd) {
    cmd.App = app.add_subcommand(
        "optimize", "Najjeftiniji temelj koji zadovoljava sve provjere (B, L, H u koracima od 5 cm)");
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk (ili --example)");
    AddExampleFlag(*cmd.App, cmd.Example);
    // IsMember refuses any other value at parse time, which then ends with exit 64.
    cmd.App->add_option("--shape-ratio", cmd.Ratio, "square (B = L), fixed (B/L kao zadano) ili free")
        ->check(CLI::IsMember({"square", "fixed", "free"}));
    cmd.App->add_flag("--json", cmd.Json, "rezultat kao JSON");
    cmd.App->add_option("--write", cmd.Write, "spremi projekt s najjeftinijim rješenjem u datoteku .vrk");
    cmd.App->add_option("--max-b", cmd.MaxB, "gornja granica B [m] (zadano 8)");
    cmd.App->add_option("--max-l", cmd.MaxL, "gornja granica L [m] (zadano 8)");
    cmd.App->add_option("--max-h", cmd.MaxH, "gornja granica H [m] (zadano 2)");
    cmd.App->add_option("--step", cmd.Step, "korak pretraživanja [m], cijeli centimetri (zadano 0.05)");
    cmd.App->add_flag(
        "--robust", cmd.Robust,
        "samo rješenja koja zadovoljavaju i s B, L ili H većim za 5 cm (sigurno zaokruživanje)");
    cmd.App->add_flag(
        "--plain-pad", cmd.PlainPad,
        "stepenasti ili piramidalni temelj: usporedi i s prizmatičnim (bez stepenice ili kosine)");
    cmd.App->add_option("--max-ratio", cmd.MaxRatio, "najveća dopuštena iskoristivost [%] (npr. 95)");
    cmd.App->add_option("--progress", cmd.Progress, "auto (traka na terminalu) ili never")
        ->check(CLI::IsMember({"auto", "never"}));
}

// Loads the project, builds the search options, runs OptimizeDesign, judges the project's own
// dimensions for comparison, then prints JSON or a table. With --write it saves the first design
// found.
int RunOptimizeCommand(const TOptimizeCommand& cmd) {
    // Read as every command reads a project: the warnings, and --strict refuses. What the file did
    // not hold as a value is remembered, so that --write keeps it out of the saved project.
    TVornakInput in;
    std::vector<TUnreadValue> unread;
    // ProjectOrExample throws UsageError for both or neither of FILE and --example, before
    // anything is loaded.
    LoadCommandInput(ProjectOrExample(cmd.File, cmd.Example), in, &unread);

    TOptimizeOptions options;
    // The defaults come from the project; each given bound or step then replaces only its own
    // field.
    options.Bounds = DefaultDesignBounds(in);
    if (cmd.MaxB) options.Bounds.BMax = *cmd.MaxB;
    if (cmd.MaxL) options.Bounds.LMax = *cmd.MaxL;
    if (cmd.MaxH) options.Bounds.HMax = *cmd.MaxH;
    if (cmd.Step) options.Bounds.Step = *cmd.Step;
    options.Ratio = RatioByName(cmd.Ratio);
    options.Robust = cmd.Robust;
    options.PlainPad = cmd.PlainPad;
    // The percent becomes a fraction: 95 gives 0.95. When the option is absent, the default in
    // TOptimizeOptions stays.
    if (cmd.MaxRatio) options.MaxRatio = *cmd.MaxRatio / 100;
    TProgressBar bar;
    // The callback is set only for "auto" on a terminal, so piped standard error never gets
    // carriage-return output. It captures bar by reference, and bar outlives OptimizeDesign.
    if (cmd.Progress == "auto" && StderrIsTerminal()) options.Progress = [&bar](double s) { bar.Show(s); };
    const TOptimizeResult r = OptimizeDesign(in, options);
    // Cleared before any message or table is printed; it does nothing when the bar was never
    // drawn.
    bar.Clear();
    // An error from the search gives 2 with nothing on standard output. A newline is added only
    // when the text lacks one.
    if (!r.Error.empty()) {
        const std::string text = MarkupToPlain(r.Error);
        std::cerr << text << (text.ends_with('\n') ? "" : "\n");
        return kExitInvalid;
    }

    // The project's own dimensions as entered, for comparison.
    TReport scratch;
    // Judged apart from the search; the scratch report is thrown away and only the judgement is
    // used.
    const TJudgement own = JudgeDesign(in, scratch);
    const bool own_calculated = Succeeded(own.Result);

    if (cmd.Json) {
        nlohmann::ordered_json j;
        j["shape_ratio"] = cmd.Ratio;
        const TDesignBounds& b = options.Bounds;
        // Each bound is a [min, max] pair; the minimums come from DefaultDesignBounds, since no
        // option changes them.
        j["bounds"] = {{"B", {b.BMin, b.BMax}}, {"L", {b.LMin, b.LMax}}, {"H", {b.HMin, b.HMax}}};
        j["unit_prices"] = {{"concrete", in.CijenaBetona},
                            {"blinding", in.CijenaPodloznog},
                            {"steel", in.CijenaArmature},
                            {"formwork", in.CijenaOplate},
                            {"excavation", in.CijenaIskopa}};
        j["step"] = b.Step;
        j["robust"] = options.Robust;
        j["max_ratio"] = options.MaxRatio;
        j["grid_size"] = r.GridSize;
        j["calculated"] = r.Calculated;
        j["blocking"] = r.Blocking.empty() ? nlohmann::ordered_json(nullptr)
                                           : nlohmann::ordered_json(MarkupToPlain(r.Blocking));
        j["designs"] = nlohmann::ordered_json::array();
        for (const TDesignCandidate& c : r.Best)
            j["designs"].push_back(DesignJson(c));
        // Present only when --plain-pad was asked for on a footing that is not prismatic; it is
        // null when the search found no plain pad.
        if (options.PlainPad && in.Tip != shPrismatic)
            j["plain_pad"] = r.PlainPad ? DesignJson(*r.PlainPad) : nlohmann::ordered_json(nullptr);
        // entered is null when the project's own dimensions could not be calculated, and otherwise
        // carries whether they pass.
        if (own_calculated) {
            j["entered"] = DesignJson(DescribeDesign(in, own));
            j["entered"]["passes"] = own.Verdict == TVerdict::Passes;
        } else {
            j["entered"] = nullptr;
        }
        std::cout << j.dump(2) << "\n";
    } else {
        std::cout << "Optimizacija dimenzija: " << RatioCaption(options.Ratio) << "; " << r.GridSize
                  << " kandidata, proračunato " << r.Calculated << ".\n";
        std::cout << "Jedinične cijene [EUR]: beton " << PriceText(in.CijenaBetona) << "/m3, podložni beton "
                  << PriceText(in.CijenaPodloznog) << "/m3, armatura " << PriceText(in.CijenaArmature)
                  << "/kg, oplata " << PriceText(in.CijenaOplate) << "/m2, iskop "
                  << PriceText(in.CijenaIskopa) << "/m3.\n";
        // A blocking reason replaces the table; an empty result says that no footing within the
        // bounds passes.
        if (!r.Blocking.empty()) {
            std::cout << MarkupToPlain(r.Blocking) << "\n";
        } else if (r.Best.empty()) {
            std::cout << "Nijedan temelj u granicama pretraživanja ne zadovoljava sve provjere.\n";
        } else {
            std::cout << PadRight("#", 4) << PadLeft("B [m]", 6) << PadLeft("L [m]", 7) << PadLeft("H [m]", 7)
                      << "  " << PadRight("armatura x", 14) << PadRight("armatura y", 14)
                      << PadRight("mjerodavna provjera", 30) << PadLeft("[%]", 7) << PadLeft("beton", 10)
                      << PadLeft("podl.", 9) << PadLeft("armat.", 10) << PadLeft("oplata", 9)
                      << PadLeft("iskop", 9) << PadLeft("ukupno", 11) << "\n";
            for (std::size_t i = 0; i < r.Best.size(); ++i)
                std::cout << DesignRow(std::to_string(i + 1), r.Best[i]) << "\n";
            if (!r.Best.empty() && r.Best.front().PreferredSquare)
                std::cout << "Kvadratni temelj je prvi: stup je kvadratni, opterećenje centrično, a razlika "
                             "u cijeni "
                             "manja je od jedne šipke.\n";
            if (const std::string pad = PlainPadText(in, r); !pad.empty())
                std::cout << MarkupToPlain(pad) << "\n";
        }
        // The project's own dimensions are printed with the rank "=", with either "zadovoljava" or
        // the reason they fail.
        if (own_calculated) {
            std::cout << "Zadane dimenzije ("
                      << (own.Verdict == TVerdict::Passes ? "zadovoljava" : MarkupToPlain(VerdictReason(own)))
                      << "):\n"
                      << DesignRow("=", DescribeDesign(in, own)) << "\n";
        }
    }

    // Status 1 comes after the output is printed, and with no design there is nothing for --write
    // to save.
    if (r.Best.empty()) return kExitCheckFails;
    if (cmd.Write) {
        const TDesignCandidate& best = r.Best.front();
        // The first candidate's B, L and H are written into a copy of the project; the loaded
        // input stays as read for the comparison below.
        TVornakInput designed = WithDimensions(in, best.B, best.L, best.H);
        EnsureProjectUuid(designed);
        // A value the search chose is written; every other value the file did not hold stays as the
        // file had it (its text, or missing), never the default the calculation took for it.
        const std::vector<TUnreadValue> kept = UnreadValuesKept(unread, in, designed);
        for (const std::string& w : SaveProject(designed, *cmd.Write, &kept))
            std::cerr << w << "\n";
        // Lists the kept values so the user knows that the saved project holds the file's text
        // while the solution was calculated with substitute values.
        if (!kept.empty()) {
            std::string names;
            for (const TUnreadValue& u : kept)
                names += (names.empty() ? "[" : ", [") + u.Section + "]" + (u.Key.empty() ? "" : " " + u.Key);
            std::cerr
                << "Upozorenje: vrijednosti koje datoteka nije imala kao broj spremljene su kako su bile u "
                   "datoteci ("
                << names << "); rješenje je proračunato sa zamjenskim vrijednostima.\n";
        }
    }
    // Save warnings do not change the status: 0 whenever a design was found.
    return kExitOk;
}

}  // namespace vornak

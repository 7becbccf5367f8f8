/*
 * Turns the reactions of one node in an analysis program's table into the project's load cases.
 * Command-line options are laid over a named preset, and every option problem is gathered and
 * reported together before the project or the table is touched. Then the project is loaded with
 * its unread values remembered, the table is read from a file or standard input, and
 * ImportReactions parses it. Each imported case becomes one guessed action that replaces the
 * project's actions. A preview table goes to standard output, and with --write the changed project
 * is saved.
 */
#include "cli/import_loads_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>

#include "cli/exit_code.h"
#include "common/file_io.h"
#include "loads/reaction_import.h"
#include "model/project_file.h"
#include "text/number_text.h"
#include "text/report.h"

namespace vornak {

namespace {

// Upper size of a table read from a path (64 MiB), passed to ReadFileBytes; a larger file is left
// to ReadFileBytes to refuse.
constexpr std::size_t kMaxTableBytes = 64u * 1024u * 1024u;

// A path of "-" reads standard input to its end in one string, so a pasted table needs no
// temporary file.
std::string ReadTable(const std::string& path) {
    if (path == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return ReadFileBytes(path, kMaxTableBytes);
}

}  // namespace

void AddImportLoadsCommand(CLI::App& app, TImportLoadsCommand& cmd) {
    cmd.App = app.add_subcommand(
        "import-loads", "Reakcije jednog čvora iz tablice programa za analizu postaju djelovanja projekta");
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk")->required();
    cmd.App
        ->add_option("TABLE", cmd.Table, "tablica reakcija (CSV, tekst s tabulatorima; - za standardni ulaz)")
        ->required();
    cmd.App->add_option("--node", cmd.Node, "oznaka čvora (oslonca) ispod temelja")->required();
    cmd.App->add_option("--preset", cmd.Preset, "raspored stupaca: sap2000, etabs, scia, opci");
    cmd.App->add_option("--write", cmd.Write, "spremi projekt s uvezenim djelovanjima");
    cmd.App->add_option("--force-unit", cmd.ForceUnit, "jedinica sila: N, kN, MN");
    cmd.App->add_option("--moment-unit", cmd.MomentUnit, "jedinica momenata: Nm, kNm, MNm");
    cmd.App->add_option("--sign", cmd.Sign,
                        "reakcije (reakcije oslonca na konstrukciju) ili djelovanja (sile stupa na temelj)");
    cmd.App->add_option("--x-axis", cmd.XAxis, "os temelja x u modelu: +X, -X, +Y, -Y");
    cmd.App->add_option("--y-axis", cmd.YAxis, "os temelja y u modelu: +X, -X, +Y, -Y");
    cmd.App->add_option("--col-node", cmd.ColNode, "stupac s oznakom čvora");
    cmd.App->add_option("--col-case", cmd.ColCase, "stupac sa slučajem opterećenja");
    cmd.App->add_option("--col-fz", cmd.ColFz, "stupac vertikalne sile");
    cmd.App->add_option("--col-mx", cmd.ColMx, "stupac momenta oko osi X modela");
    cmd.App->add_option("--col-my", cmd.ColMy, "stupac momenta oko osi Y modela");
}

// Order matters: an unknown preset stops at once with 64, before any other option is looked at;
// all later option problems are collected so the user sees every one in a single run.
int RunImportLoadsCommand(const TImportLoadsCommand& cmd) {
    const TImportPreset* preset = FindImportPreset(cmd.Preset);
    if (preset == nullptr) {
        std::cerr << "Nepoznat raspored \"" << cmd.Preset << "\"; poznati su:";
        for (const TImportPreset& p : ImportPresets())
            std::cerr << " " << p.Name;
        std::cerr << "\n";
        return kExitUsage;
    }
    // Starts from a copy of the preset's options; each given option below overrides only its own
    // field.
    TImportOptions options = preset->Options;
    std::vector<std::string> problems;
    // An empty unit keeps the preset's; only a given but unrecognised unit is a problem.
    if (!cmd.ForceUnit.empty() && !ParseForceUnit(cmd.ForceUnit, options.ForceUnit))
        problems.push_back("Nepoznata jedinica sile \"" + cmd.ForceUnit + "\".");
    if (!cmd.MomentUnit.empty() && !ParseMomentUnit(cmd.MomentUnit, options.MomentUnit))
        problems.push_back("Nepoznata jedinica momenta \"" + cmd.MomentUnit + "\".");
    // The sign rule is compared exactly, so any other spelling, including another letter case, is
    // reported as a problem.
    if (cmd.Sign == "reakcije")
        options.Sign = TSignRule::Reactions;
    else if (cmd.Sign == "djelovanja")
        options.Sign = TSignRule::Actions;
    else
        problems.push_back("Pravilo predznaka mora biti \"reakcije\" ili \"djelovanja\".");
    if (!ParseModelAxis(cmd.XAxis, options.X)) problems.push_back("Os x mora biti +X, -X, +Y ili -Y.");
    if (!ParseModelAxis(cmd.YAxis, options.Y)) problems.push_back("Os y mora biti +X, -X, +Y ili -Y.");
    // Column captions replace the preset's only when given; an empty string keeps the preset
    // caption.
    if (!cmd.ColNode.empty()) options.Columns.Node = cmd.ColNode;
    if (!cmd.ColCase.empty()) options.Columns.Case = cmd.ColCase;
    if (!cmd.ColFz.empty()) options.Columns.Fz = cmd.ColFz;
    if (!cmd.ColMx.empty()) options.Columns.Mx = cmd.ColMx;
    if (!cmd.ColMy.empty()) options.Columns.My = cmd.ColMy;
    // Returns 2 with every problem listed, before the project or the table is read.
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::cerr << p << "\n";
        return kExitInvalid;
    }

    TVornakInput in;
    std::vector<TUnreadValue> unread;
    LoadCommandInput(cmd.File, in, &unread);
    // A copy taken before the actions are replaced, so UnreadValuesKept can compare what the file
    // gave against what will be saved.
    const TVornakInput loaded = in;
    const std::string table = ReadTable(cmd.Table);
    const TImportResult imported = ImportReactions(table, cmd.Node, options);
    // Any row error refuses the whole import: nothing goes to standard output and no project is
    // written.
    if (!imported.Errors.empty()) {
        std::cerr << "Ništa nije uvezeno:\n";
        for (const std::string& e : imported.Errors)
            std::cerr << e << "\n";
        return kExitInvalid;
    }

    // The imported cases replace every existing action; they are never appended to the old ones.
    in.Djelovanja.clear();
    TReport preview;
    TRepItem& rows = preview.AddTable("");
    rows.AddRow("Redak|Djelovanje|vrsta|N [kN]|Mx [kNm]|My [kNm]|strana");
    // One preview row and one action per case, in table order. The kind column shows "G" for a
    // permanent action and "Q " plus the category for a variable one; forces and moments get one
    // decimal with a decimal comma.
    for (const TImportedCase& c : imported.Cases) {
        const TAction a = GuessAction(c);
        rows.AddRow(std::to_string(c.Line) + "|" + CellText(c.Name) + "|" +
                    (a.Vrsta == akVariable ? "Q " + a.Kategorija : std::string("G")) + "|" +
                    FloatToTextComma(1, c.N) + "|" + FloatToTextComma(1, c.Mx) + "|" +
                    FloatToTextComma(1, c.My) + "|" + PressureSide(c.Mx, c.My));
        in.Djelovanja.push_back(a);
    }
    // The header line ends in CR LF like the report text, and fwrite passes the bytes to standard
    // output unchanged.
    std::string out = "Čvor " + cmd.Node + ": " + std::to_string(imported.Cases.size()) + " djelovanja\r\n" +
                      preview.AsText();
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Without --write only the preview is printed and the project file stays untouched.
    if (cmd.Write) {
        // Every other value the file did not hold as a number goes back as the file had it.
        const std::vector<TUnreadValue> kept = UnreadValuesKept(unread, loaded, in);
        // Save warnings go to standard error and do not change the exit status.
        for (const std::string& w : SaveProject(in, *cmd.Write, &kept))
            std::cerr << w << "\n";
    }
    return kExitOk;
}

}  // namespace vornak

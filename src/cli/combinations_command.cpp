// `vornak-cli combinations`: the generated design combinations and their characteristic
// counterparts; for hand-entered combinations the characteristic values are the design ones / gamma_F.
#include "cli/combinations_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "cli/exit_code.h"
#include "loads/combinations.h"
#include "text/number_text.h"
#include "text/report.h"

namespace vornak {

namespace {

// Holds the list to print, whether it was generated from actions, and the generator's TooMany
// flag.
struct TListed {
    std::vector<TCombination> List;
    bool FromActions = false;
    bool TooMany = false;
};

// Any action at all switches to generated combinations. Only when there are none are the
// hand-entered load cases listed.
TListed ListCombinations(const TVornakInput& in) {
    TListed out;
    if (!in.Djelovanja.empty()) {
        TCombinationSet set = GenerateCombinations(in);
        out.List = std::move(set.List);
        out.FromActions = true;
        out.TooMany = set.TooMany;
        return out;
    }
    // Only as many load cases as both NumLC and LC allow are read: NumLC 5 with 3 stored cases
    // gives 3.
    const int n = std::min(in.NumLC, static_cast<int>(in.LC.size()));
    for (int k = 0; k < n; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        // Design and Char start as the same load case, then the three characteristic forces are
        // divided by GamaF; for example, N 1350 with GamaF 1.35 gives 1000.
        TCombination c{lc, lc};
        c.Char.N = lc.N / in.GamaF;
        c.Char.Mx = lc.Mx / in.GamaF;
        c.Char.My = lc.My / in.GamaF;
        out.List.push_back(c);
    }
    return out;
}

// Because ordered_json keeps insertion order, every forces object reads N, Mx, My.
nlohmann::ordered_json Forces(const TLoadCase& c) {
    nlohmann::ordered_json j;
    j["N"] = c.N;
    j["Mx"] = c.Mx;
    j["My"] = c.My;
    return j;
}

// Generated lists carry the partial factors and the actions behind them; hand-entered lists carry
// only gamma_F.
void PrintJson(const TVornakInput& in, const TListed& listed) {
    nlohmann::ordered_json j;
    j["source"] = listed.FromActions ? "load_cases" : "hand_entered";
    if (listed.FromActions) {
        j["factors"] = {{"gamma_G_sup", in.GamaGSup}, {"gamma_G_inf", in.GamaGInf}, {"gamma_Q", in.GamaQ}};
        j["load_cases"] = nlohmann::ordered_json::array();
        for (const TAction& a : in.Djelovanja) {
            nlohmann::ordered_json o;
            o["name"] = a.Naziv;
            // Variable actions are "Q" and get category, psi factors and group; every other kind
            // is "G" without them.
            o["kind"] = a.Vrsta == akVariable ? "Q" : "G";
            if (a.Vrsta == akVariable) {
                o["category"] = a.Kategorija;
                o["psi0"] = a.Psi0;
                o["psi1"] = a.Psi1;
                o["psi2"] = a.Psi2;
                o["group"] = a.Grupa;
            }
            // A temporary unnamed load case lets Forces serve the action's characteristic values
            // too.
            o["characteristic"] = Forces(TLoadCase{"", a.N, a.Mx, a.My});
            j["load_cases"].push_back(o);
        }
    } else {
        j["gamma_F"] = in.GamaF;
    }
    // count is the size of the list as printed, alongside too_many.
    j["count"] = listed.List.size();
    j["too_many"] = listed.TooMany;
    j["combinations"] = nlohmann::ordered_json::array();
    int number = 0;
    for (const TCombination& c : listed.List) {
        nlohmann::ordered_json o;
        // Combinations are numbered from 1 in list order.
        o["number"] = ++number;
        o["name"] = c.Design.Naziv;
        o["design"] = Forces(c.Design);
        o["characteristic"] = Forces(c.Char);
        j["combinations"].push_back(o);
    }
    std::cout << j.dump(2) << "\n";
}

// The whole text is built in one string with CR LF line ends and written to stdout with a single
// fwrite.
void PrintText(const TVornakInput& in, const TListed& listed) {
    std::string out;
    if (listed.FromActions) {
        out += "Kombinacije iz djelovanja (HRN EN 1990, izraz 6.10, skup B): gama_G,sup = " +
               FloatToTextComma(2, in.GamaGSup) + ", gama_G,inf = " + FloatToTextComma(2, in.GamaGInf) +
               ", gama_Q = " + FloatToTextComma(2, in.GamaQ) + "\r\n";
    } else {
        out += "Ručno unesene kombinacije; karakteristične = proračunske / gama_F = " +
               FloatToTextComma(2, in.GamaF) + "\r\n";
    }
    TReport report;
    TRepItem& table = report.AddTable("");
    // Cells are separated by '|', and this first row gives the column headings.
    table.AddRow("Br.|Kombinacija|N_Ed [kN]|M_Ed,x [kNm]|M_Ed,y [kNm]|N_k [kN]|M_k,x [kNm]|M_k,y [kNm]");
    int number = 0;
    for (const TCombination& c : listed.List) {
        // Forces are formatted with precision 1, where the heading's factors use 2.
        table.AddRow(std::to_string(++number) + "|" + CellText(c.Design.Naziv) + "|" +
                     FloatToTextComma(1, c.Design.N) + "|" + FloatToTextComma(1, c.Design.Mx) + "|" +
                     FloatToTextComma(1, c.Design.My) + "|" + FloatToTextComma(1, c.Char.N) + "|" +
                     FloatToTextComma(1, c.Char.Mx) + "|" + FloatToTextComma(1, c.Char.My));
    }
    out += report.AsText();
    out += "Ukupno kombinacija: " + std::to_string(listed.List.size());
    // Generated combinations may exceed the 30 that can be typed by hand; say which limit applies.
    if (listed.FromActions)
        out += " iz " + std::to_string(in.Djelovanja.size()) +
               " djelovanja (proračun prima do 500 kombinacija iz djelovanja; ručni unos do 30)";
    out += "\r\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

void AddCombinationsCommand(CLI::App& app, TCombinationsCommand& cmd) {
    cmd.App = app.add_subcommand(
        "combinations", "Kombinacije opterećenja iz djelovanja: proračunske i karakteristične vrijednosti");
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk")->required();
    cmd.App->add_flag("--json", cmd.Json, "popis kao JSON");
}

// The list is printed even when TooMany is set; only then is the warning added and the exit status
// 2.
int RunCombinationsCommand(const TCombinationsCommand& cmd) {
    TVornakInput in;
    LoadCommandInput(cmd.File, in);
    const TListed listed = ListCombinations(in);
    if (cmd.Json)
        PrintJson(in, listed);
    else
        PrintText(in, listed);
    if (listed.TooMany) {
        std::cerr << "Djelovanja daju više od 500 kombinacija opterećenja; ispisano je prvih 500.\n";
        return kExitInvalid;
    }
    return kExitOk;
}

}  // namespace vornak

// `vornak-cli advise`: "Zašto ove dimenzije?" on the command line.
#include "cli/advise_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

#include "cli/exit_code.h"
#include "design/advice.h"
#include "model/project_file.h"
#include "text/markup.h"

namespace vornak {

namespace {

// The switch names four verdicts, and InvalidInput breaks to the return below it. So InvalidInput,
// and any value the switch does not list, comes out as "invalid_input".
const char* VerdictName(TVerdict v) {
    switch (v) {
        case TVerdict::Passes:
            return "passes";
        case TVerdict::CheckFails:
            return "check_fails";
        case TVerdict::Warning:
            return "warning";
        case TVerdict::Aborted:
            return "aborted";
        case TVerdict::InvalidInput:
            break;
    }
    return "invalid_input";
}

}  // namespace

// FILE is optional here, and so is --example. ProjectOrExample enforces at run time that exactly
// one of them is given.
void AddAdviseCommand(CLI::App& app, TAdviseCommand& cmd) {
    cmd.App =
        app.add_subcommand("advise", "Zašto ove dimenzije? Mjerodavna provjera i granice za B, L, H i beton");
    cmd.App->add_option("FILE", cmd.File, "projekt .vrk (ili --example)");
    AddExampleFlag(*cmd.App, cmd.Example);
    cmd.App->add_flag("--json", cmd.Json, "savjet kao JSON");
}

// The advice is built from the input and its default design bounds. The exit status, though, comes
// from judging the design as entered, not from the advice verdict.
int RunAdviseCommand(const TAdviseCommand& cmd) {
    // Read as every command reads a project: the warnings, and --strict refuses.
    TVornakInput in;
    LoadCommandInput(ProjectOrExample(cmd.File, cmd.Example), in);
    const TAdvice advice = AdviseDesign(in, DefaultDesignBounds(in));

    if (cmd.Json) {
        nlohmann::ordered_json j;
        j["verdict"] = VerdictName(advice.Verdict);
        j["governing_check"] = advice.GoverningCheck;
        j["governing_ratio"] = advice.GoverningRatio;
        j["summary"] = MarkupToPlain(advice.Summary);
        j["items"] = nlohmann::ordered_json::array();
        for (const TAdviceItem& item : advice.Items) {
            nlohmann::ordered_json o;
            o["name"] = item.Name;
            // For the concrete class, Current, Value and StopValue hold an index into
            // ConcreteClasses, so JSON shows the class name; for example, 3.0 is printed as
            // ConcreteClasses[3].Name.
            const bool concrete = item.Param == TAdviceParam::Concrete;
            const auto value = [&](double v) -> nlohmann::ordered_json {
                if (concrete) return std::string(ConcreteClasses[static_cast<std::size_t>(v)].Name);
                return v;
            };
            o["current"] = value(item.Current);
            o["found"] = item.Found;
            // A null "value" tells a reader that no value was found, rather than giving a number
            // that means nothing.
            o["value"] = item.Found ? value(item.Value) : nlohmann::ordered_json(nullptr);
            o["at_bound"] = item.AtBound;
            // The stop_value and stop_reason keys appear only for items that carry a stop reason.
            if (!item.StopReason.empty()) {
                o["stop_value"] = value(item.StopValue);
                o["stop_reason"] = MarkupToPlain(item.StopReason);
            }
            o["text"] = MarkupToPlain(item.Text);
            j["items"].push_back(o);
        }
        j["combined"] = nlohmann::ordered_json::array();
        for (const std::string& c : advice.Combined)
            j["combined"].push_back(MarkupToPlain(c));
        j["proposal"] = advice.Proposal.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(MarkupToPlain(advice.Proposal));
        std::cout << j.dump(2) << "\n";
    } else {
        // Text output is the heading, the summary, then every item, every combined line and the
        // proposal, each indented by two spaces.
        std::cout << "Zašto ove dimenzije?\n" << MarkupToPlain(advice.Summary) << "\n";
        for (const TAdviceItem& item : advice.Items)
            std::cout << "  " << MarkupToPlain(item.Text) << "\n";
        for (const std::string& c : advice.Combined)
            std::cout << "  " << MarkupToPlain(c) << "\n";
        if (!advice.Proposal.empty()) std::cout << "  " << MarkupToPlain(advice.Proposal) << "\n";
    }

    // The exit status of the design as entered, as the other commands give it.
    TReport scratch;
    // The report filled by JudgeDesign is thrown away; only its result decides the exit status.
    const TJudgement own = JudgeDesign(in, scratch);
    // The judgement's error text is printed only when the advice could not judge the design. A
    // line end is added unless the text already ends with one.
    if (advice.Verdict == TVerdict::InvalidInput || advice.Verdict == TVerdict::Aborted)
        std::cerr << MarkupToPlain(own.Result.ErrorText)
                  << (own.Result.ErrorText.ends_with('\n') ? "" : "\n");
    // An unsuccessful calculation exits as invalid; otherwise AllOk picks between ok and a failing
    // check.
    if (!Succeeded(own.Result)) return kExitInvalid;
    return own.Result.AllOk ? kExitOk : kExitCheckFails;
}

}  // namespace vornak

// `vornak-cli pdf`: calculates the project and writes the printed report and drawings as PDF.
#include "cli/pdf_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <iostream>

#include "calc/calculate.h"
#include "export/pdf_writer.h"
#include "model/project_file.h"
#include "text/markup.h"

namespace vornak {

void AddPdfCommand(CLI::App& app, TPdfCommand& cmd) {
    cmd.App = app.add_subcommand("pdf", "Proračun i nacrt armature kao PDF (A4, crteži u mjerilu)");
    // Two positionals, the first optional: "pdf OUT.pdf" or "pdf FILE.vrk OUT.pdf".
    cmd.App->add_option("FILES", cmd.Files, "[projekt .vrk] izlazna datoteka .pdf")
        ->required()
        ->expected(1, 2);
    auto* sheet = cmd.App->add_flag("--sheet-only", cmd.SheetOnly, "samo nacrt armature u mjerilu");
    auto* report = cmd.App->add_flag("--report-only", cmd.ReportOnly, "samo proračun, bez crteža u mjerilu");
    sheet->excludes(report);
}

int RunPdfCommand(const TPdfCommand& cmd) {
    constexpr int kAllOk = 0, kCheckFails = 1, kInvalid = 2;
    TVornakInput in = ExampleInput();
    if (cmd.Files.size() == 2) LoadProject(in, cmd.Files.front());
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    if (!result.ErrorText.empty() || result.NumChecks == 0) {
        const std::string text = MarkupToPlain(result.ErrorText);
        std::cerr << text;
        if (!text.empty() && text.back() != '\n') std::cerr << "\n";
        return kInvalid;
    }
    const TPrintContent content = cmd.SheetOnly    ? TPrintContent::SheetOnly
                                  : cmd.ReportOnly ? TPrintContent::ReportOnly
                                                   : TPrintContent::All;
    const auto pages = LayoutPrint(report, in, result, TodayText(), content);
    WritePdf(pages, MarkupToPlain("Statički proračun temelja samca " + in.Pozicija), cmd.Files.back());
    return result.AllOk ? kAllOk : kCheckFails;
}

}  // namespace vornak

// `vornak-cli pdf`: calculates the project and writes the printed report and drawings as PDF.
#include "cli/pdf_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "export/pdf_writer.h"
#include "export/report_runs.h"
#include "export/report_walker.h"
#include "text/markup.h"

namespace vornak {

// Registers the pdf subcommand through the shared report-file command and installs the Writer that
// the run calls once the project is calculated. The lambda captures cmd by reference, so it reads
// the flags as the parse left them.
void AddPdfCommand(CLI::App& app, TPdfCommand& cmd) {
    AddReportFileCommand(app, cmd.Report, "pdf", "Izvještaj na stranicama A4 i crteži u mjerilu kao PDF",
                         "OUT.pdf");
    auto* sheet = cmd.Report.App->add_flag("--sheet-only", cmd.SheetOnly, "samo nacrt armature u mjerilu");
    auto* report =
        cmd.Report.App->add_flag("--report-only", cmd.ReportOnly, "samo izvještaj, bez crteža u mjerilu");
    // The parser rejects giving both flags. With neither flag, the content is TPrintContent::All,
    // the report followed by the drawings.
    sheet->excludes(report);
    cmd.Report.Writer = [&cmd](const TReport& rep, const TVornakInput& in, const TCalcResult& result,
                               std::string_view date, const std::string& path, const TReportSource& source) {
        const TPrintContent content = cmd.SheetOnly    ? TPrintContent::SheetOnly
                                      : cmd.ReportOnly ? TPrintContent::ReportOnly
                                                       : TPrintContent::All;
        const std::vector<TPrintPage> pages =
            LayoutPrint(rep, in, result, std::string(date), content, source);
        // A page marked ScaledToFit is still written. The warning only tells, on standard error,
        // that the scale printed on its drawing no longer holds, once for each such page.
        for (const TPrintPage& page : pages)
            if (page.ScaledToFit)
                std::cerr << "Upozorenje: crtež je u svom mjerilu veći od formata A1 i ispisan je umanjen "
                             "(mjerilo na crtežu ne vrijedi).\n";
        // The PDF's title is the project's title text with its markup removed.
        WritePdf(pages, MarkupToPlain(ReportTitleText(in)), path, ReportAuthor(in));
    };
}

// RunReportFileCommand gives the exit status, and it is that call which invokes the Writer
// installed above.
int RunPdfCommand(const TPdfCommand& cmd) {
    return RunReportFileCommand(cmd.Report);
}

}  // namespace vornak

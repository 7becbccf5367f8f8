// The single walk over the report items shared by the document writers.
#include "export/report_walker.h"

#include "common/file_io.h"
#include "common/sha256.h"
#include "common/version.h"
#include "drawing/drawing_by_key.h"
#include "export/report_runs.h"
#include "model/project_file.h"
#include "text/user_text.h"

namespace vornak {

TReportSource ReportSourceOfFile(const std::string& path) {
    TReportSource source;
    const std::size_t slash = path.find_last_of("/\\");
    source.FileName = slash == std::string::npos ? path : path.substr(slash + 1);
    source.Checksum = Sha256Hex(ReadFileBytes(path, kMaxProjectFileBytes));
    return source;
}

TTitlePage ReportTitlePage(const TVornakInput& in, std::string_view date, const TReportSource& source) {
    TTitlePage page;
    page.Company = UserText(in.Tvrtka);
    page.Title = ReportTitleText(in);
    page.Rows = {
        {"Projekt", UserText(in.Projekt)},
        {"Građevina", UserText(in.Gradjevina)},
        {"Pozicija", UserText(in.Pozicija)},
        {"Datum", in.Datum.empty() ? std::string(date) : UserText(in.Datum)},
        {"Revizija", UserText(in.Revizija)},
    };
    if (!in.BrojNacrta.empty()) page.Rows.emplace_back("Broj nacrta", UserText(in.BrojNacrta));
    if (source.FileName.empty()) {
        page.Rows.emplace_back("Ulazna datoteka", "projekt nije spremljen u datoteku");
    } else {
        page.Rows.emplace_back("Ulazna datoteka", UserText(source.FileName));
        page.Rows.emplace_back("SHA-256 datoteke", source.Checksum);
    }
    page.Signatures = {{"Projektant", UserText(in.Projektant)}, {"Kontrolirao", UserText(in.Kontrolirao)}};
    page.Program = "Izrađeno programom Vornak " + std::string(kVornakVersion);
    return page;
}

std::string ReportAuthor(const TVornakInput& in) {
    return in.Projektant.empty() ? std::string("Vornak") : in.Projektant;
}

void WalkReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                std::string_view date, TReportSink& sink, const TReportSource& source) {
    sink.PageHeader(ReportHeaderText(in));
    sink.TitlePage(ReportTitlePage(in, date, source));
    std::vector<TContentsEntry> contents;
    for (int i = 0; i < report.Count(); ++i) {
        const TRepItem& item = report.Item(i);
        if (item.Kind == rkHeading || item.Kind == rkSubheading)
            contents.push_back({item.Kind == rkHeading ? 1 : 2, item.Text});
    }
    sink.Contents(contents);
    sink.Title(ReportTitleText(in));
    sink.Basis(ReportBasisText(date));
    int figures = 0;
    for (int i = 0; i < report.Count(); ++i) {
        const TRepItem& item = report.Item(i);
        switch (item.Kind) {
            case rkHeading:
                sink.Heading(item.Text);
                break;
            case rkSubheading:
                sink.Subheading(item.Text);
                break;
            case rkText:
                sink.Text(item.Text);
                break;
            case rkFormula:
                sink.Formula(item.Text);
                break;
            case rkTable:
                if (!item.Rows.empty()) sink.Table(item);
                break;
            case rkFigure: {
                auto drawing = std::make_shared<TDrawing>();
                BuildDrawingByKey(item.Text, in, result, *drawing);
                TReportFigure figure;
                figure.Number = ++figures;
                figure.Caption = FigureCaptionText(figure.Number, item.Caption);
                figure.Sheet = item.Text == DrawingKeyText(TDrawingKey::Sheet);
                figure.Drawing = std::move(drawing);
                if (figure.Sheet) sink.BeginLandscape();
                sink.Figure(figure);
                if (figure.Sheet) sink.EndLandscape();
                break;
            }
            case rkPageBreak:
                sink.PageBreak();
                break;
            case rkCheck:
                sink.Check(item.Text, CheckUtilisationText(item.Ratio), VerdictText(item.Ok), item.Ok);
                break;
            default:
                break;
        }
    }
}

}  // namespace vornak

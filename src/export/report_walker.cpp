// The single walk over the report items shared by the document writers.
#include "export/report_walker.h"

#include "drawing/drawing_by_key.h"
#include "export/report_runs.h"

namespace vornak {

void WalkReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                std::string_view date, TReportSink& sink) {
    sink.PageHeader(ReportHeaderText(in));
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

// One walk over the report for every document writer (RTF, Word, the printed pages): the walk
// decides what the document holds and in which order (the page header, the title lines, the items,
// the numbered figures, the sheet's landscape page); a sink decides only how its format writes each
// piece, in the sizes of kDocumentDesign.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// A figure of the report, numbered from 1 in the order of the document.
struct TReportFigure {
    int Number = 0;
    std::string Caption;  // markup: "Slika N: caption"
    bool Sheet = false;   // the reinforcement sheet, on a landscape page of its own
    std::shared_ptr<const TDrawing> Drawing;
};

class TReportSink {
  public:
    virtual ~TReportSink() = default;

    // Every text is markup of the program's report (user texts in it are already cell- or
    // line-safe); a sink turns it into its format.
    virtual void PageHeader(std::string_view markup) = 0;
    virtual void Title(std::string_view markup) = 0;
    virtual void Basis(std::string_view markup) = 0;
    virtual void Heading(std::string_view markup) = 0;
    virtual void Subheading(std::string_view markup) = 0;
    virtual void Text(std::string_view markup) = 0;
    virtual void Formula(std::string_view markup) = 0;
    virtual void Table(const TRepItem& table) = 0;
    // The figures between BeginLandscape and EndLandscape go on landscape pages of their own.
    virtual void BeginLandscape() = 0;
    virtual void Figure(const TReportFigure& figure) = 0;
    virtual void EndLandscape() = 0;
    virtual void PageBreak() = 0;
    // A check line: its text, the utilisation between text and verdict, the verdict.
    virtual void Check(std::string_view text, std::string_view utilisation, std::string_view verdict,
                       bool ok) = 0;
};

// Feeds the whole report document to `sink`: page header, title, basis line with `date`, then every
// item in order.
void WalkReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                std::string_view date, TReportSink& sink);

}  // namespace vornak

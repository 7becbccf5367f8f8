// One walk over the report for every document writer (RTF, Word, the printed pages): the walk
// decides what the document holds and in which order (the page header, the title lines, the items,
// the numbered figures, the sheet's landscape page); a sink decides only how its format writes each
// piece, in the sizes of kDocumentDesign.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"
#include "model/project_file.h"
#include "text/report.h"

namespace vornak {

// A figure of the report, numbered from 1 in the order of the document.
struct TReportFigure {
    int Number = 0;
    std::string Caption;  // markup: "Slika N: caption"
    bool Sheet = false;   // the reinforcement sheet, on a landscape page of its own
    std::shared_ptr<const TDrawing> Drawing;
    // Printed at 1:Scale (PictureSizeAtScale gives its size); 0: fitted into the figure box.
    double Scale = 0;
    // The sheet's page: A4 landscape, or a larger fold-out page where no legible scale fits A4.
    double PageWidthMm = 297, PageHeightMm = 210;
};

// The scales a figure of the report is printed at, largest first.
inline constexpr double kStandardScales[] = {10,  20,   25,   50,   100,  200,  250,
                                             500, 1000, 2000, 2500, 5000, 10000};
// The coarsest scale at which a reinforcement sheet still shows its bars legibly on A4.
inline constexpr double kLegibleSheetScale = 50;

// The project file a report was made from, as its title page names it: the file's name without its
// folder and the SHA-256 of the bytes it held. Both empty when the input comes from no file (the
// example, a project not saved).
struct TReportSource {
    std::string FileName;
    std::string Checksum;  // 64 hexadecimal digits
};

// The source of a report made from the file at `path` (a project, or a plan with its own size
// limit): reads the file (FileError when it cannot, or when it is larger than `max_bytes`) for its
// checksum.
TReportSource ReportSourceOfFile(const std::string& path, std::size_t max_bytes = kMaxProjectFileBytes);

// The report's first page, filled by the walk. Every text is markup; user texts are line-safe.
struct TTitlePage {
    std::string Company;  // may be empty
    std::string Title;
    std::vector<std::pair<std::string, std::string>> Rows;  // label, value
    // "Projektant" and "Kontrolirao" with the names (a name may be empty): each above a line to sign.
    std::vector<std::pair<std::string, std::string>> Signatures;
    std::string Program;  // "Izrađeno programom Vornak 0.1.0"
};

// An entry of the table of contents: a heading (level 1) or a subheading (level 2). The n-th entry
// is the n-th Heading or Subheading the walk sends, so a sink can mark both alike.
struct TContentsEntry {
    int Level = 1;
    std::string Text;
};

class TReportSink {
  public:
    virtual ~TReportSink() = default;

    // Every text is markup of the program's report (user texts in it are already cell- or
    // line-safe); a sink turns it into its format.
    virtual void PageHeader(std::string_view markup) = 0;
    // The title page and the table of contents, each on a page of its own before the report.
    virtual void TitlePage(const TTitlePage& page) = 0;
    virtual void Contents(const std::vector<TContentsEntry>& entries) = 0;
    virtual void Title(std::string_view markup) = 0;
    virtual void Basis(std::string_view markup) = 0;
    virtual void Heading(std::string_view markup) = 0;
    virtual void Subheading(std::string_view markup) = 0;
    // A heading below the subheadings, in bold, kept with what follows and not in the contents (a
    // footing's subsections inside a plan's report). A sink without a style of its own writes text.
    virtual void MinorHeading(std::string_view markup) { Text(markup); }
    virtual void Text(std::string_view markup) = 0;
    virtual void Formula(std::string_view markup) = 0;
    virtual void Table(const TRepItem& table) = 0;
    // The figures between BeginLandscape and EndLandscape go on pages of their own, of the size
    // the figure says (A4 landscape or a larger fold-out page).
    virtual void BeginLandscape(const TReportFigure& figure) = 0;
    virtual void Figure(const TReportFigure& figure) = 0;
    virtual void EndLandscape(const TReportFigure& figure) = 0;
    virtual void PageBreak() = 0;
    // A check line: its text, the utilisation between text and verdict, the verdict.
    virtual void Check(std::string_view text, std::string_view utilisation, std::string_view verdict,
                       bool ok) = 0;
};

// The reinforcement sheet as the report prints it: at the largest standard scale from 1:20 down to
// kLegibleSheetScale whose picture fits a landscape A4 page; where none does, on the smallest
// landscape fold-out page (A3, then A2, A1) that holds it at such a scale, at the largest scale that
// fits (coarser ones only on A1). The sheet is built at that scale, so its labels state it.
TReportFigure ReportSheetFigure(const TVornakInput& in, const TCalcResult& result);

// A drawing with its own sheet (frame, title block) as the report prints it, on a landscape page of
// its own: the first of A4, A3, A2 and A1 that holds it at a standard scale from 1:`finest` to
// 1:`legible`, at the largest such scale (coarser ones only on A1). `build` draws it at a scale,
// so its labels state the scale it is printed at; where no scale fits A1 it is built at scale 0 (its
// own choice) and fitted into an A4 page.
TReportFigure LandscapeSheetFigure(double finest, double legible,
                                   const std::function<void(double scale, TDrawing& drawing)>& build);

// The geometry drawing at its usual scale, printed at the largest standard scale (not larger than
// its own) whose picture fits the portrait figure box; Scale 0 when none does.
TReportFigure ReportGeometryFigure(const TVornakInput& in);

// Feeds the whole report document to `sink`: page header, title page, contents, title, basis line
// with `date`, then every item in order.
void WalkReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                std::string_view date, TReportSink& sink, const TReportSource& source = {});

// One report inside a document: its items, and the input and result its figures are drawn from. A
// nested part (a footing's calculation inside a plan's report) sends its headings one level down,
// as subheadings, and its subheadings as minor headings, which the contents leave out.
struct TReportPart {
    std::shared_ptr<const TReport> Report;
    std::shared_ptr<const TVornakInput> In;  // null: a part without a footing of its own
    std::shared_ptr<const TCalcResult> Result;
    bool Nested = false;
    // Figures drawn beforehand, by the text of the figure item that places them; their numbers and
    // captions come from the walk.
    std::vector<std::pair<std::string, TReportFigure>> Figures;
};

// A whole report document: its front matter and its parts in order.
struct TReportDocument {
    std::string Header;  // the page header, markup
    TTitlePage TitlePage;
    std::string Title;   // markup
    std::string Basis;   // markup, with the date
    std::string Author;  // the document's properties, plain
    std::vector<TReportPart> Parts;
};

// The single-footing report as a document of one part; it refers to `report`, `in` and `result`,
// which must outlive it.
TReportDocument SingleReportDocument(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                     std::string_view date, const TReportSource& source = {});

// Feeds the document to `sink`: page header, title page, contents of every part, title, basis
// line, then each part's items, the figures numbered through the whole document.
void WalkDocument(const TReportDocument& doc, TReportSink& sink);

// The title page of a report: `date` stands where the project gives no date of its own.
TTitlePage ReportTitlePage(const TVornakInput& in, std::string_view date, const TReportSource& source);

// The document's author in its properties: the designer, or the program when none is named.
std::string ReportAuthor(const TVornakInput& in);

}  // namespace vornak

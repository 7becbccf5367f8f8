// The printed form of a project: the report paginated on A4 (the document design of the RTF report:
// margins, Calibri and Cambria, headings, tables with a repeated grey header row, green and red
// verdicts, the figures with their captions, the sheet on a landscape page) and the drawings on the
// smallest sheet that holds them at their true scale. One list of pages serves the PDF file and
// the window's printer; each page is painted on any canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/result.h"
#include "drawing/canvas.h"
#include "drawing/drawing.h"
#include "drawing/render.h"
#include "export/document_design.h"
#include "export/report_walker.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// Page pixels: a hundredth of a millimetre, fine enough for text placed run by run.
inline constexpr double kPagePxPerMm = 100.0;

// Page margins in mm, those of the document design.
inline constexpr double kMarginLeftMm = kDocumentDesign.MarginLeftCm * 10;
inline constexpr double kMarginRightMm = kDocumentDesign.MarginRightCm * 10;
inline constexpr double kMarginTopMm = kDocumentDesign.MarginTopCm * 10;
inline constexpr double kMarginBottomMm = kDocumentDesign.MarginBottomCm * 10;

// One thing on a page, by kind (fields a kind does not use stay empty):
// - pkText: a text run, left-aligned with its baseline at At;
// - pkFill: Rect filled with Color (the grey header cells of a table);
// - pkRule: a solid black line from At to To, Width pixels wide (table borders);
// - pkDrawing: a drawing in the monochrome document look, fitted into Rect (a report figure) or,
//   with AtScale, at the placement Fit (a sheet at its true scale); PenFactor widens its pens.
enum TPageKind : std::uint8_t { pkText, pkFill, pkRule, pkDrawing };

struct TPageItem {
    TPageKind Kind = pkText;
    TPixel At, To;
    TPixRect Rect;
    std::u16string Text;
    TFont Font;
    std::uint32_t Color = 0;
    int Width = 1;
    std::shared_ptr<const TDrawing> Drawing;
    bool AtScale = false;
    TFit Fit;
    double PenFactor = 1;
};

// A heading on a page, for the document outline (bookmarks) of a PDF: its level (1 heading,
// 2 subheading), its text (plain UTF-8) and the height of its top from the page's top edge.
struct TPageMark {
    int Level = 1;
    std::string Text;
    double YMm = 0;
};

struct TPrintPage {
    double WidthMm = 210, HeightMm = 297;
    std::string Paper = "A4";  // "A4" ... "A1"
    bool ScaledToFit = false;  // a drawing too large for A1 at its scale, printed smaller
    std::vector<TPageItem> Items;
    std::vector<TPageMark> Marks;

    bool Landscape() const { return WidthMm > HeightMm; }
};

// Which pages a print holds.
enum class TPrintContent {
    All,         // the report, then the three drawings at their true scale
    ReportOnly,  // the report
    SheetOnly,   // the reinforcement sheet at its true scale
};

// The report's pages: the title page (without header and footer), the contents with the pages of
// the headings, then the report. `date` is the date text of the basis line ("16.12.2026").
std::vector<TPrintPage> LayoutReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                     const std::string& date, const TReportSource& source = {});

// The pages of any report document (a plan's, one footing's), numbered among `pages_after` more
// printed after them.
std::vector<TPrintPage> LayoutDocumentPages(const TReportDocument& doc, std::size_t pages_after = 0);

// One page for a drawing at its scale 1:Scale: the smallest of A4, A3, A2 and A1, portrait or
// landscape, whose area within the margins holds the drawing as printed; a drawing too large for
// A1 is printed smaller on A1 (ScaledToFit), so no page grows with absurd proportions.
TPrintPage LayoutDrawingAtScale(std::shared_ptr<const TDrawing> drawing);

// The pages of a print of a calculated project.
std::vector<TPrintPage> LayoutPrint(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                    const std::string& date, TPrintContent content,
                                    const TReportSource& source = {});

// Paints one page on a canvas whose pixels are page pixels (kPagePxPerMm).
void PaintPage(const TPrintPage& page, TCanvas& canvas);

}  // namespace vornak

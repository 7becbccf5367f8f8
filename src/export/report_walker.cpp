// The single walk over the report items shared by the document writers.
#include "export/report_walker.h"

#include <iterator>

#include "common/file_io.h"
#include "common/sha256.h"
#include "common/version.h"
#include "drawing/drawing_by_key.h"
#include "drawing/geometry_drawing.h"
#include "drawing/reinforcement_sheet.h"
#include "export/document_design.h"
#include "export/report_runs.h"
#include "model/project_file.h"
#include "text/number_text.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// A picture fits when its size at the scale, in mm, lies within the box, whose cm are multiplied
// by 10. A zero-width picture never fits, so an empty drawing is never accepted.
bool Fits(const TDrawing& drawing, double scale, const TFigureBox& box) {
    const TPictureSize size = PictureSizeAtScale(drawing, scale);
    return size.Width > 0 && size.Width <= box.WidthCm * 10 && size.Height <= box.HeightCm * 10;
}

}  // namespace

// Tries the landscape pages smallest first, and on each page the standard scales in their order,
// finest first, so the first fit is the largest picture on the smallest page. The drawing is
// rebuilt for each scale tried, because its labels state the scale. Example: finest 20 and legible
// 50 try 1:20, 1:25 and 1:50 on A4, A3 and A2, and the coarser scales too on A1.
TReportFigure LandscapeSheetFigure(double finest, double legible,
                                   const std::function<void(double scale, TDrawing& drawing)>& build) {
    TReportFigure figure;
    figure.Sheet = true;
    // One drawing object is handed to `build` for every scale tried, and what it holds after the
    // accepted call is what the figure keeps.
    auto drawing = std::make_shared<TDrawing>();
    struct TPage {
        double Width, Height;  // mm
    };
    // Landscape pages only: A4, then fold-out pages from A3 up for a large drawing.
    constexpr TPage kSizes[] = {{297, 210}, {420, 297}, {594, 420}, {841, 594}};
    const double margins_w = (kDocumentDesign.MarginLeftCm + kDocumentDesign.MarginRightCm) * 10;
    const double margins_h = (kDocumentDesign.MarginTopCm + kDocumentDesign.MarginBottomCm) * 10;
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        const TPage& page = kSizes[size];
        // Scales coarser than the legible one only on the last page, for a drawing too large for it.
        const bool last = size + 1 == std::size(kSizes);
        // Room for the picture: the text column, less two lines of caption.
        const TFigureBox box{(page.Width - margins_w - 2) / 10, (page.Height - margins_h - 20) / 10};
        for (const double scale : kStandardScales) {
            // Scales finer than `finest` are never used. Scales coarser than `legible` are used
            // only on the last page.
            if (scale < finest || (!last && scale > legible)) continue;
            build(scale, *drawing);
            if (!Fits(*drawing, scale, box)) continue;
            figure.Scale = scale;
            figure.PageWidthMm = page.Width;
            figure.PageHeightMm = page.Height;
            // Moving the drawing out is fine here only because the function returns at once.
            figure.Drawing = std::move(drawing);
            return figure;
        }
    }
    // Larger than any scale holds on A1: fitted into an A4 page, as a last resort.
    build(0, *drawing);
    figure.Drawing = std::move(drawing);
    return figure;
}

TReportFigure ReportSheetFigure(const TVornakInput& in, const TCalcResult& result) {
    // The sheet is never printed finer than 1:20, and never coarser than kLegibleSheetScale unless
    // it is on the largest page.
    return LandscapeSheetFigure(20, kLegibleSheetScale, [&](double scale, TDrawing& drawing) {
        BuildReinforcementSheet(in, result, drawing, scale);
    });
}

TReportFigure ReportGeometryFigure(const TVornakInput& in) {
    TReportFigure figure;
    auto drawing = std::make_shared<TDrawing>();
    // Built at its usual scale: a coarser one would crowd its dimension chains, whose texts keep
    // their paper height. Printed at the largest standard scale the box holds, which it states.
    BuildGeometryDrawing(in, *drawing);
    // A scale finer than the drawing's own would enlarge it, so it is skipped. The first fitting
    // scale gives the largest picture, and Scale stays 0 when none fits.
    for (const double scale : kStandardScales) {
        if (scale < drawing->Scale || !Fits(*drawing, scale, kDocumentDesign.ScaledFigure)) continue;
        figure.Scale = scale;
        break;
    }
    figure.Drawing = std::move(drawing);
    return figure;
}

TReportSource ReportSourceOfFile(const std::string& path, std::size_t max_bytes) {
    TReportSource source;
    // Both separators are searched, so Windows and POSIX paths both work. A path without one is
    // kept whole, and a trailing separator leaves the name empty.
    const std::size_t slash = path.find_last_of("/\\");
    source.FileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The hash covers the file's bytes as read, within `max_bytes`.
    source.Checksum = Sha256Hex(ReadFileBytes(path, max_bytes));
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
    // The drawing number row appears only when the project gives one.
    if (!in.BrojNacrta.empty()) page.Rows.emplace_back("Broj nacrta", UserText(in.BrojNacrta));
    // An empty file name stands for input that came from no file. It gets a note instead, and no
    // checksum row.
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
    // Projektant is returned as it is, without UserText. The RTF writer applies UserText itself
    // when it writes the author.
    return in.Projektant.empty() ? std::string("Vornak") : in.Projektant;
}

TReportDocument SingleReportDocument(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                     std::string_view date, const TReportSource& source) {
    TReportDocument doc;
    doc.Header = ReportHeaderText(in);
    doc.TitlePage = ReportTitlePage(in, date, source);
    doc.Title = ReportTitleText(in);
    doc.Basis = ReportBasisText(date);
    doc.Author = ReportAuthor(in);
    // The caller owns the three; the part only refers to them.
    TReportPart part;
    // The aliasing constructor with an empty owner gives a pointer that owns nothing and never
    // deletes. The caller's objects must therefore outlive the document and every walk over it.
    part.Report = std::shared_ptr<const TReport>(std::shared_ptr<const TReport>(), &report);
    part.In = std::shared_ptr<const TVornakInput>(std::shared_ptr<const TVornakInput>(), &in);
    part.Result = std::shared_ptr<const TCalcResult>(std::shared_ptr<const TCalcResult>(), &result);
    doc.Parts.push_back(std::move(part));
    return doc;
}

namespace {

// The level an item of the part is sent at: 1 heading, 2 subheading, 3 minor heading; 0 for an
// item that is no heading.
int HeadingLevel(const TReportPart& part, const TRepItem& item) {
    // Only heading and subheading items get a level; every other kind gives 0.
    const int level = item.Kind == rkHeading ? 1 : item.Kind == rkSubheading ? 2 : 0;
    // A nested part moves its headings to level 2 and its subheadings to level 3.
    return level > 0 && part.Nested ? level + 1 : level;
}

// The figure an item places: drawn beforehand by the part, or from the part's footing.
bool PartFigure(const TReportPart& part, const TRepItem& item, TReportFigure& figure, std::string& caption) {
    // The caption is set first, so the geometry branch can append its scale to it.
    caption = item.Caption;
    // Pre-drawn figures are matched by the item's text, and the first match wins. A match without
    // a drawing returns false, which skips the item rather than building a drawing.
    for (const auto& [key, drawn] : part.Figures) {
        if (key != item.Text) continue;
        figure = drawn;
        return figure.Drawing != nullptr;
    }
    // Without both input and result there is nothing to draw from, and the item is skipped.
    if (!part.In || !part.Result) return false;
    const TVornakInput& in = *part.In;
    if (item.Text == DrawingKeyText(TDrawingKey::Sheet)) {
        figure = ReportSheetFigure(in, *part.Result);
    } else if (item.Text == DrawingKeyText(TDrawingKey::Geometry)) {
        figure = ReportGeometryFigure(in);
        // The sheet states its scale in its labels; the geometry figure in its caption.
        if (figure.Scale > 0) caption += ", M 1:" + FloatToText(0, figure.Scale);
    } else {
        // Any other key is built by BuildDrawingByKey with Scale 0, so the sink fits it into its
        // figure box.
        auto drawing = std::make_shared<TDrawing>();
        BuildDrawingByKey(item.Text, in, *part.Result, *drawing);
        figure.Drawing = std::move(drawing);
    }
    return true;
}

}  // namespace

void WalkDocument(const TReportDocument& doc, TReportSink& sink) {
    sink.PageHeader(doc.Header);
    sink.TitlePage(doc.TitlePage);
    // The contents are gathered in a first pass, so they can be sent before any item. They hold
    // exactly the level 1 and level 2 items, in order, so the n-th entry matches the n-th Heading
    // or Subheading sent later. The RTF sink depends on this to pair its bookmarks.
    std::vector<TContentsEntry> contents;
    for (const TReportPart& part : doc.Parts) {
        // A part without a report contributes nothing to either pass.
        for (int i = 0; part.Report && i < part.Report->Count(); ++i) {
            const TRepItem& item = part.Report->Item(i);
            const int level = HeadingLevel(part, item);
            if (level == 1 || level == 2) contents.push_back({level, item.Text});
        }
    }
    sink.Contents(contents);
    sink.Title(doc.Title);
    sink.Basis(doc.Basis);
    // Figures are numbered across all parts. The counter grows only for a figure that is actually
    // placed, so a skipped figure leaves no gap in the numbers.
    int figures = 0;
    for (const TReportPart& part : doc.Parts) {
        for (int i = 0; part.Report && i < part.Report->Count(); ++i) {
            const TRepItem& item = part.Report->Item(i);
            switch (item.Kind) {
                case rkHeading:
                case rkSubheading: {
                    const int level = HeadingLevel(part, item);
                    // Level 3 only occurs in nested parts, and it goes to MinorHeading, which is
                    // not among the contents.
                    if (level == 1)
                        sink.Heading(item.Text);
                    else if (level == 2)
                        sink.Subheading(item.Text);
                    else
                        sink.MinorHeading(item.Text);
                    break;
                }
                case rkText:
                    sink.Text(item.Text);
                    break;
                case rkFormula:
                    sink.Formula(item.Text);
                    break;
                case rkTable:
                    // A table without rows is dropped, even when it has a title.
                    if (!item.Rows.empty()) sink.Table(item);
                    break;
                case rkFigure: {
                    TReportFigure figure;
                    std::string caption;
                    if (!PartFigure(part, item, figure, caption)) break;
                    figure.Number = ++figures;
                    figure.Caption = FigureCaptionText(figure.Number, caption);
                    // A sheet goes inside its own landscape section, sized by the figure's page
                    // fields.
                    if (figure.Sheet) sink.BeginLandscape(figure);
                    sink.Figure(figure);
                    if (figure.Sheet) sink.EndLandscape(figure);
                    break;
                }
                case rkPageBreak:
                    sink.PageBreak();
                    break;
                case rkCheck:
                    sink.Check(item.Text, CheckUtilisationText(item.Ratio), VerdictText(item.Ok), item.Ok);
                    break;
                // Item kinds the walk does not know send nothing.
                default:
                    break;
            }
        }
    }
}

void WalkReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                std::string_view date, TReportSink& sink, const TReportSource& source) {
    // The temporary document refers to this call's arguments, which live until the walk returns.
    WalkDocument(SingleReportDocument(report, in, result, date, source), sink);
}

}  // namespace vornak

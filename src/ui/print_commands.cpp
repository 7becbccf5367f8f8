// The print commands. The pages are laid out once by the core; the preview and the printer paint
// them with the QPainter canvas, the PDF file is written by the core's PDF writer, so a printed
// page and a saved one are the same layout.
#include "ui/print_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include "common/file_io.h"
#include "export/pdf_writer.h"
#include "export/report_runs.h"
#include "loads/combinations.h"
#include "text/markup.h"
#include "ui/project_handle.h"
#include "ui/qt_canvas.h"
#include "ui/report_source.h"
#include "ui/screen_fit.h"

namespace vornak {

namespace {

// The title used for the printer's document name and the PDF's title is the report's title text
// with its markup reduced to plain characters.
QString Title(const TProjectHandle& project) {
    return QString::fromStdString(MarkupToPlain(ReportTitleText(project.ProjectInput())));
}

}  // namespace

// The pages are laid out before the dialog opens, so a failed calculation shows no preview, and
// the preview paints from this single layout each time it asks.
void CmdPrint(TProjectHandle& project) {
    const std::vector<TPrintPage> pages = WindowPrintPages(project);
    if (pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title(project));
    QPrintPreviewDialog preview(&printer, project.DialogParent());
    preview.setWindowTitle("Ispis / PDF");
    // The lambda holds `pages` by reference; that reference stays valid because the modal preview
    // runs and is destroyed inside this function.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&pages](QPrinter* p) { PrintPages(pages, *p); });
    preview.resize(FitToScreen(QSize(900, 1000), project.DialogParent()));
    preview.exec();
}

void CmdSavePdf(TProjectHandle& project) {
    const std::vector<TPrintPage> pages = WindowPrintPages(project);
    if (pages.empty()) return;
    const QString file = project.ProjectFileName();
    // The proposed name is the project file's name without its last suffix: "Temelj.v2.prj" gives
    // "Temelj.v2.pdf". A project that was never saved gets "Vornak.pdf".
    const QString proposed =
        file.isEmpty() ? QString("Vornak.pdf") : QFileInfo(file).completeBaseName() + ".pdf";
    const QString path =
        QFileDialog::getSaveFileName(project.DialogParent(), "Spremi PDF", proposed, "PDF dokument (*.pdf)");
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    const QString error = SavePdfFile(pages, Title(project), path,
                                      QString::fromStdString(ReportAuthor(project.ProjectInput())));
    // A failed write is reported in a dialog and leaves the status bar untouched.
    if (!error.isEmpty()) {
        QMessageBox::critical(project.DialogParent(), "Vornak", error);
        return;
    }
    project.ShowMessage("PDF spremljen: " + QFileInfo(path).fileName());
}

std::vector<TPrintPage> WindowPrintPages(TProjectHandle& project) {
    // CalculateNow has already told the user why it failed, so the empty result makes both
    // commands return quietly.
    if (!project.CalculateNow()) return {};
    return LayoutPrint(project.ProjectReport(), WithGeneratedCombinations(project.ProjectInput()),
                       project.ProjectResult(), TodayReportDate(), TPrintContent::All,
                       ProjectReportSource(project));
}

bool PrintPages(const std::vector<TPrintPage>& pages, QPrinter& printer) {
    // Full-page mode puts the origin at the paper's corner, which matches the zero margins set on
    // each page layout below.
    printer.setFullPage(true);
    QPainter painter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TPrintPage& page = pages[i];
        // The size is given short side first and the orientation is set separately. A 297 x 210 mm
        // page becomes 210 x 297 in landscape, and FuzzyMatch lets a size close to a standard one
        // take that name.
        const QPageSize size(
            QSizeF(std::min(page.WidthMm, page.HeightMm), std::max(page.WidthMm, page.HeightMm)),
            QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        printer.setPageLayout(QPageLayout(
            size, page.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // The first page's layout is set before begin(), so the first sheet has its own size; each
        // later page sets its layout before newPage(). Either failure stops printing with false.
        if (i == 0) {
            if (!painter.begin(&printer)) return false;
        } else if (!printer.newPage()) {
            return false;
        }
        painter.save();
        // Page pixels (hundredths of a millimetre) to the printer's dots.
        const double dots = printer.resolution() / 25.4 / kPagePxPerMm;
        // With 100 page pixels per millimetre, one page pixel at 1200 dpi is 1200 / 25.4 / 100 ≈
        // 0.47 printer dots.
        painter.scale(dots, dots);
        {
            // The canvas lives in its own scope so that its destructor restores the painter before
            // the restore() below. Pens thinner than 13 page pixels (0.13 mm) are widened to that.
            TQtCanvas canvas(painter, static_cast<int>(0.13 * kPagePxPerMm));
            PaintPage(page, canvas);
        }
        painter.restore();
    }
    // The painter is active only if a page began, so an empty page list returns true without
    // printing.
    if (painter.isActive()) painter.end();
    return true;
}

QString SavePdfFile(const std::vector<TPrintPage>& pages, const QString& title, const QString& path,
                    const QString& author) {
    // The message of a FileError is passed on as it stands; any other exception goes through
    // ErrorMessage. Success returns an empty string.
    try {
        WritePdf(pages, title.toStdString(), path.toStdString(), author.toStdString());
    } catch (const FileError& e) {
        return QString::fromStdString(e.what());
    } catch (const std::exception& e) {
        return QString::fromStdString(ErrorMessage(e));
    }
    return {};
}

}  // namespace vornak

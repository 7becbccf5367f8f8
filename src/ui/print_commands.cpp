// The print commands. The pages are laid out once by the core; the preview and the printer paint
// them with the QPainter canvas, the PDF file is written by the core's PDF writer, so a printed
// page and a saved one are the same layout.
#include "ui/print_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/file_io.h"
#include "export/pdf_writer.h"
#include "export/report_runs.h"
#include "loads/combinations.h"
#include "text/markup.h"
#include "ui/main_window.h"
#include "ui/qt_canvas.h"

namespace vornak {

namespace {

QString Title(const TFrmMain& window) {
    return QString::fromStdString(MarkupToPlain(ReportTitleText(window.Input)));
}

void CmdPrint(TFrmMain& window) {
    const std::vector<TPrintPage> pages = WindowPrintPages(window);
    if (pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title(window));
    QPrintPreviewDialog preview(&printer, &window);
    preview.setWindowTitle("Ispis / PDF");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window,
                     [&pages](QPrinter* p) { PrintPages(pages, *p); });
    preview.resize(900, 1000);
    preview.exec();
}

void CmdSavePdf(TFrmMain& window) {
    const std::vector<TPrintPage> pages = WindowPrintPages(window);
    if (pages.empty()) return;
    const QString proposed = window.FileName.isEmpty()
                                 ? QString("Vornak.pdf")
                                 : QFileInfo(window.FileName).completeBaseName() + ".pdf";
    const QString path =
        QFileDialog::getSaveFileName(&window, "Spremi PDF", proposed, "PDF dokument (*.pdf)");
    if (path.isEmpty()) return;
    const QString error = SavePdfFile(pages, Title(window), path);
    if (!error.isEmpty()) QMessageBox::critical(&window, "Vornak", error);
}

}  // namespace

void InstallPrintCommands(TFrmMain& window, QBoxLayout* bar) {
    struct TCommand {
        const char* Caption;
        QKeySequence Keys;
        void (*Run)(TFrmMain&);
        const char* Tip;
    };
    const TCommand commands[] = {
        {"Ispis / PDF...", QKeySequence(Qt::CTRL | Qt::Key_P), &CmdPrint, "Pregled ispisa i ispis (Ctrl+P)"},
        {"Spremi PDF...", QKeySequence(), &CmdSavePdf, "Proračun i crteži u mjerilu kao PDF"},
    };
    for (const TCommand& c : commands) {
        auto* action = new QAction(c.Caption, &window);
        action->setObjectName(c.Caption);
        if (!c.Keys.isEmpty()) {
            action->setShortcut(c.Keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        QObject::connect(action, &QAction::triggered, &window, [&window, run = c.Run] { run(window); });
        window.addAction(action);
        if (bar != nullptr) {
            auto* button = new QPushButton(c.Caption);
            button->setMinimumHeight(28);
            button->setFocusPolicy(Qt::TabFocus);
            button->setToolTip(c.Tip);
            QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
            bar->addWidget(button);
        }
    }
}

std::vector<TPrintPage> WindowPrintPages(TFrmMain& window) {
    if (!window.RunCalculation()) return {};
    const std::string date = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    // The drawings name the combinations the calculation used: with load cases the generated ones.
    return LayoutPrint(window.Report, WithGeneratedCombinations(window.Input), window.Result, date,
                       TPrintContent::All);
}

bool PrintPages(const std::vector<TPrintPage>& pages, QPrinter& printer) {
    printer.setFullPage(true);
    QPainter painter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TPrintPage& page = pages[i];
        const QPageSize size(
            QSizeF(std::min(page.WidthMm, page.HeightMm), std::max(page.WidthMm, page.HeightMm)),
            QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        printer.setPageLayout(QPageLayout(
            size, page.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (i == 0) {
            if (!painter.begin(&printer)) return false;
        } else if (!printer.newPage()) {
            return false;
        }
        painter.save();
        // Page pixels (hundredths of a millimetre) to the printer's dots.
        const double dots = printer.resolution() / 25.4 / kPagePxPerMm;
        painter.scale(dots, dots);
        {
            TQtCanvas canvas(painter, static_cast<int>(0.13 * kPagePxPerMm));
            PaintPage(page, canvas);
        }
        painter.restore();
    }
    if (painter.isActive()) painter.end();
    return true;
}

QString SavePdfFile(const std::vector<TPrintPage>& pages, const QString& title, const QString& path) {
    try {
        WritePdf(pages, title.toStdString(), path.toStdString());
    } catch (const FileError& e) {
        return QString::fromStdString(e.what());
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

}  // namespace vornak

// The window's print path without a display: the pages of the window's project painted through
// the QPainter canvas onto Qt's PDF printer, each on its own paper size, and the saved PDF file.
#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/print_commands.h"

using namespace vornak;

namespace {

QString Pdfinfo(const QString& path) {
    QString out;
    FILE* f = ::popen(("pdfinfo -f 1 -l 99 '" + path.toStdString() + "'").c_str(), "r");
    if (f == nullptr) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
        out += QString::fromUtf8(buf, static_cast<qsizetype>(n));
    ::pclose(f);
    return out;
}

}  // namespace

class TPrintCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void PrinterGetsEveryPageAtItsSize() {
        TFrmMain window;
        QVERIFY(window.findChild<QAction*>("Ispis / PDF...") != nullptr);
        QCOMPARE(window.findChild<QAction*>("Ispis / PDF...")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_P));
        const std::vector<TPrintPage> pages = WindowPrintPages(window);
        QVERIFY(pages.size() > 4);

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("printed.pdf"));
        QVERIFY(PrintPages(pages, printer));
        const QString info = Pdfinfo(dir.filePath("printed.pdf"));
        QVERIFY2(info.contains(QString("Pages:           %1").arg(pages.size())), qPrintable(info));
        // The report's first page is A4 portrait, the sheet at 1:20 the last one on its own paper.
        // Qt's PDF printer writes whole points.
        QVERIFY2(info.contains(QRegularExpression("Page    1 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")),
                 qPrintable(info));
        const TPrintPage& sheet = pages.back();
        const QRegularExpressionMatch m =
            QRegularExpression(QString("Page %1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(pages.size(), 4))
                .match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY(std::abs(m.captured(1).toDouble() - sheet.WidthMm * 72 / 25.4) < 1.5);
        QVERIFY(std::abs(m.captured(2).toDouble() - sheet.HeightMm * 72 / 25.4) < 1.5);
    }

    void SavedPdfNamesTheFileItCannotWrite() {
        TFrmMain window;
        const std::vector<TPrintPage> pages = WindowPrintPages(window);
        QTemporaryDir dir;
        QCOMPARE(SavePdfFile(pages, "t", dir.filePath("ok.pdf")), QString());
        QVERIFY(Pdfinfo(dir.filePath("ok.pdf")).contains(QString("Pages:           %1").arg(pages.size())));
        const QString error = SavePdfFile(pages, "t", dir.filePath("missing/x.pdf"));
        QVERIFY2(error.contains("x.pdf"), qPrintable(error));
    }
};

QTEST_MAIN(TPrintCommandsTest)
#include "print_commands_test.moc"

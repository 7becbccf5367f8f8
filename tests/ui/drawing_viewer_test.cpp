// The drawing viewer: zoom about the cursor, pan, fit kept on resize until a zoom, 1:1 by the
// monitor's resolution, the clipboard's SVG and PNG, saved files, and the combination of the
// pressure view.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/calculate.h"
#include "drawing/drawing_by_key.h"
#include "ui/drawing_page.h"
#include "ui/drawing_view.h"
#include "ui/main_window.h"

using namespace vornak;

namespace {

// The example's reinforcement sheet, built once.
const TDrawing& Sheet() {
    // The local static is built on the first call only: example input, one calculation and the
    // "NACRT" drawing. The report is not used.
    static const TDrawing drawing = [] {
        TVornakInput in;
        SetExampleData(in);
        TCalcResult result;
        TReport report;
        Calculate(in, result, report);
        TDrawing d;
        BuildDrawingByKey("NACRT", in, result, d);
        return d;
    }();
    return drawing;
}

// Points match within 1e-6 pixels.
bool Near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// The wheel event is sent directly with a vertical angle delta; 120 is one notch of a standard
// mouse wheel.
void Wheel(QWidget* w, QPoint at, int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

}  // namespace

class TDrawingViewerTest : public QObject {
    Q_OBJECT

  private slots:
    void wheelZoomsAboutTheCursor();
    void dragPans();
    void fitFollowsResizeUntilTheUserZooms();
    void actualSizeUsesTheMonitorResolution();
    void copyPutsSvgAndPngOnTheClipboard();
    void drawingIsSavedAsSvgPngAndPdf();
    void pressureViewShowsTheChosenCombination();
};

// Zooming keeps the drawing point under the cursor in place while K grows by kWheelZoomStep per
// notch. The first zoom leaves fit mode.
void TDrawingViewerTest::wheelZoomsAboutTheCursor() {
    TDrawingView v(Sheet());
    v.resize(800, 600);
    const TFit fit = v.Placement();
    QVERIFY(v.Fitting());
    for (const QPoint at : {QPoint(200, 150), QPoint(700, 500)}) {
        const TFit before = v.Placement();
        const TPt under = v.ToDrawing(at);
        Wheel(&v, at, 120);
        QVERIFY(!v.Fitting());
        QCOMPARE(v.Placement().K, before.K * kWheelZoomStep);
        QVERIFY(Near(v.ToView(under), at));
    }
    // Out again by two steps about another point: back to the fit's scale, that point held.
    const QPoint at(400, 300);
    const TPt under = v.ToDrawing(at);
    // Two notches out after two notches in return K to the fit's scale within rounding, and the
    // new cursor point stays fixed.
    Wheel(&v, at, -240);
    QVERIFY(std::abs(v.Placement().K - fit.K) < 1e-12 * fit.K);
    QVERIFY(Near(v.ToView(under), at));
}

// Dragging from (100,100) to (130,90) over two moves shifts the offsets by the total (+30, -10)
// and leaves the scale unchanged.
void TDrawingViewerTest::dragPans() {
    TDrawingView v(Sheet());
    v.resize(800, 600);
    const TFit before = v.Placement();
    QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&v, QPoint(120, 95));
    QTest::mouseMove(&v, QPoint(130, 90));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, QPoint(130, 90));
    QCOMPARE(v.Placement().K, before.K);
    QCOMPARE(v.Placement().OffX, before.OffX + 30);
    QCOMPARE(v.Placement().OffY, before.OffY - 10);
    QVERIFY(!v.Fitting());
    // A move without a pressed button does nothing.
    QTest::mouseMove(&v, QPoint(300, 300));
    QCOMPARE(v.Placement().OffX, before.OffX + 30);
}

// While fitting, a resize refits. 1200x900 is 1.5 times 800x600, but K grows only about 1.5 times
// because of the fixed pixel margin.
void TDrawingViewerTest::fitFollowsResizeUntilTheUserZooms() {
    TDrawingView v(Sheet());
    v.resize(800, 600);
    const double k800 = v.Placement().K;
    v.resize(1200, 900);
    const double k1200 = v.Placement().K;
    QVERIFY(std::abs(k1200 / k800 - 1.5) < 0.02);  // the margin is fixed in pixels

    // After a user zoom, a resize keeps both scale and offsets.
    Wheel(&v, QPoint(600, 450), 120);
    const TFit zoomed = v.Placement();
    v.resize(640, 480);
    QCOMPARE(v.Placement().K, zoomed.K);
    QCOMPARE(v.Placement().OffX, zoomed.OffX);

    // Fit() returns to fit mode with exactly the placement FitPlacement computes for the current
    // 640x480 area.
    v.Fit();
    QVERIFY(v.Fitting());
    TFit fit;
    QVERIFY(FitPlacement(Sheet(), TPixRect{0, 0, 640, 480}, fit));
    QCOMPARE(v.Placement().K, fit.K);
    QCOMPARE(v.Placement().OffY, fit.OffY);
}

// ActualSize sets K to PixelsPerMm divided by the sheet scale, keeping the drawing point at the
// view's centre where it was.
void TDrawingViewerTest::actualSizeUsesTheMonitorResolution() {
    TDrawingView v(Sheet());
    v.resize(800, 600);
    const QPointF centre(400, 300);
    const TPt middle = v.ToDrawing(centre);
    v.ActualSize();
    // A paper millimetre of the sheet at its scale 1:S is a millimetre of the screen.
    QVERIFY(std::abs(v.Placement().K - v.PixelsPerMm() / Sheet().Scale) < 1e-9);
    QVERIFY(Near(v.ToView(middle), centre));
    QVERIFY(!v.Fitting());
}

// The clipboard is cleared first, so any formats found come from this copy. The key press only
// emits CopyRequested, so the test then calls CopyToClipboard itself. The image is 2000 pixels
// wide whatever the view's 400x300 size.
void TDrawingViewerTest::copyPutsSvgAndPngOnTheClipboard() {
    QApplication::clipboard()->clear();
    TDrawingView v(Sheet());
    v.resize(400, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setFocus();
    // Ctrl+C asks the page to copy (the window calculates first); the view then copies what it shows.
    QSignalSpy asked(&v, &TDrawingView::CopyRequested);
    QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(asked.count(), 1);
    v.CopyToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY2(data->hasFormat("image/svg+xml"), qPrintable(data->formats().join(", ")));
    const QByteArray svg = data->data("image/svg+xml");
    QVERIFY(svg.contains("<svg") && svg.contains("</svg>"));
    QVERIFY(svg.contains("<text"));
    QVERIFY(data->hasFormat("image/png"));
    QVERIFY(data->data("image/png").startsWith("\x89PNG\r\n\x1a\n"));
    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.width(), 2000);
    QVERIFY(image.height() > 100);
}

// The format follows the file extension, and an empty returned message means success; each file is
// checked by its first bytes. An unsupported .bmp extension is refused with a message naming the
// file, and no file is created.
void TDrawingViewerTest::drawingIsSavedAsSvgPngAndPdf() {
    QTemporaryDir dir;
    const struct {
        const char* Name;
        QByteArray Start;
    } files[] = {{"nacrt.svg", "<?xml"}, {"nacrt.png", "\x89PNG"}, {"nacrt.pdf", "%PDF-"}};
    for (const auto& f : files) {
        const QString path = dir.filePath(f.Name);
        QCOMPARE(SaveDrawingFile(Sheet(), "Nacrt", path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.read(8).startsWith(f.Start), f.Name);
    }
    const QString refused = SaveDrawingFile(Sheet(), "Nacrt", dir.filePath("nacrt.bmp"));
    QVERIFY(refused.contains("nacrt.bmp"));
    QVERIFY(!QFile::exists(dir.filePath("nacrt.bmp")));
    // A folder that does not exist: the message names the file, nothing is left behind.
    const QString missing = dir.filePath("nema/nacrt.svg");
    QVERIFY(SaveDrawingFile(Sheet(), "Nacrt", missing).contains("nacrt.svg"));
}

// The pressure view's list has one entry per load combination, with the governing one first and
// marked "(mjerodavna)". Entry data holds 1-based combination numbers, so Naziv is read at lc - 1.
void TDrawingViewerTest::pressureViewShowsTheChosenCombination() {
    TFrmMain w;
    w.CmdCalculate();
    QVERIFY(w.ResultsValid);
    w.ViewList()->setCurrentIndex(2);
    QComboBox* list = w.DrawingPage()->CombinationList();
    QCOMPARE(list->count(), w.Input.NumLC);
    const int governing = w.Result.LcPressUls;
    const QString governingName =
        QString::fromStdString(w.Input.LC[static_cast<std::size_t>(governing - 1)].Naziv);
    QCOMPARE(list->itemText(0), governingName + " (mjerodavna)");

    // The drawing's title is the text entity starting with "Neto kontaktna naprezanja"; it ends in
    // " - " and the shown combination's name.
    auto title = [&w] {
        for (const TEnt& e : w.Drawing.Entities())
            if (e.Kind == ekText && QString::fromStdString(e.Text).startsWith("Neto kontaktna naprezanja"))
                return QString::fromStdString(e.Text);
        return QString();
    };
    QVERIFY2(title().endsWith(" - " + governingName), qPrintable(title()));
    // Each later entry is a non-governing combination, and choosing it redraws the title with its
    // name.
    for (int i = 1; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        const int lc = list->currentData().toInt();
        QVERIFY(lc != governing);
        const QString name = QString::fromStdString(w.Input.LC[static_cast<std::size_t>(lc - 1)].Naziv);
        QCOMPARE(list->itemText(i), name);
        QVERIFY2(title().endsWith(" - " + name), qPrintable(title()));
    }
    // A new calculation keeps the chosen combination.
    const int chosen = list->currentData().toInt();
    // Recalculating keeps the entry the user chose rather than returning to the governing one.
    w.CmdCalculate();
    QCOMPARE(list->currentData().toInt(), chosen);
}

QTEST_MAIN(TDrawingViewerTest)
#include "drawing_viewer_test.moc"

// The results page against the result record: overview rows, bar colours and the jump into the
// report; the verdict's number agreement; calculation after an edit (not while a box is refused,
// not when switched off, never an outdated result); the help of the input boxes.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "calc/calculate.h"
#include "loads/combinations.h"
#include "model/input_fields.h"
#include "model/project_file.h"
#include "ui/drawing_view.h"
#include "ui/field_help.h"
#include "ui/live_calculation.h"
#include "ui/main_window.h"
#include "ui/results_overview.h"
#include "ui/results_page.h"

using namespace vornak;

namespace {

class TTestWindow : public TFrmMain {
  public:
    using TFrmMain::TFrmMain;
    QStringList Errors;

  protected:
    bool AskYesNo(const QString&) override { return true; }
    TUnsavedAnswer AskUnsaved() override { return TUnsavedAnswer::Discard; }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowWarning(const QString&) override {}
};

QString CasePath(const char* name) {
    return QStringLiteral(VORNAK_CASES_DIR "/") + name;
}

void Type(TFrmMain& w, const char* key, const QString& text) {
    w.FieldByKey(key)->setText(text);
}

// The ten checks with the given ratios, under their real names.
std::function<void(const TVornakInput&, TCalcResult&, TReport&)> Ratios(std::vector<double> ratios) {
    return [ratios](const TVornakInput& in, TCalcResult& r, TReport& rep) {
        Calculate(in, r, rep);
        for (std::size_t i = 0; i < ratios.size(); ++i) {
            r.Checks[i].Ratio = ratios[i];
            r.Checks[i].Ok = ratios[i] <= kRatioTolerance;
        }
    };
}

// The real calculation, counting its calls (made on the worker thread).
TLiveCalculation::TCalculateFn Counted(std::atomic<int>& calls) {
    return [&calls](const TVornakInput& in, TCalcResult& r, TReport& rep) {
        ++calls;
        Calculate(in, r, rep);
    };
}

class TFakeWindow : public TTestWindow {
  public:
    using TTestWindow::TTestWindow;
    std::function<void(const TVornakInput&, TCalcResult&, TReport&)> Fake;

  protected:
    void CalculateProject() override { Fake(Input, Result, Report); }
};

}  // namespace

class TResultsViewTest : public QObject {
    Q_OBJECT

  private slots:
    // Opened projects go to the recent files: the tests' own settings, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The switch of the live calculation is remembered: each test starts from the default.
    void init() { QSettings("Vornak", "Vornak").clear(); }
    void overviewFollowsTheResultRecord_data();
    void overviewFollowsTheResultRecord();
    void rowsAndSectionListJumpIntoTheReport();
    void checksWordAgreesWithTheCount_data();
    void checksWordAgreesWithTheCount();
    void verdictNamesTheFailedChecks_data();
    void verdictNamesTheFailedChecks();
    void editRecalculatesAfterThePause();
    void refusedBoxOrSwitchedOffMeansNoCalculation();
    void newerEditSupersedesARunningCalculation();
    void editToRepaintWithThirtyCombinations();
    void boxesExplainThemselves();
};

void TResultsViewTest::overviewFollowsTheResultRecord_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("allOk");
    QTest::newRow("example, passes") << QString() << true;
    QTest::newRow("punching and shear fail") << CasePath("rc_stepped_ylower.vrk") << false;
    QTest::newRow("five fail") << CasePath("rc_thin_warnings.vrk") << false;
    QTest::newRow("generated combinations")
        << QString::fromStdString(std::string(VORNAK_SOURCE_DIR) + "/examples/djelovanja.vrk") << true;
}

void TResultsViewTest::overviewFollowsTheResultRecord() {
    QFETCH(QString, file);
    QFETCH(bool, allOk);
    TTestWindow w(file.isEmpty() ? QStringList() : QStringList{file});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CmdCalculate();
    QVERIFY(w.ResultsValid);

    TCalcResult expected;
    TReport report;
    Calculate(w.Input, expected, report);
    QCOMPARE(expected.AllOk, allOk);
    const TVornakInput used = WithGeneratedCombinations(w.Input);
    TCheckOverview* ov = w.ResultsPage()->Overview();
    QVERIFY(ov->isVisible());
    const std::vector<TOverviewRow>& rows = ov->Rows();
    QCOMPARE(static_cast<int>(rows.size()), expected.NumChecks);
    QCOMPARE(expected.NumChecks, 10);

    const QImage picture = ov->grab().toImage();
    const double dpr = picture.devicePixelRatio();
    int failed = 0;
    for (int i = 0; i < expected.NumChecks; ++i) {
        const TCheck& c = expected.Checks[static_cast<std::size_t>(i)];
        const TOverviewRow& row = rows[static_cast<std::size_t>(i)];
        QCOMPARE(row.Name, QString::fromStdString(c.Name));
        QCOMPARE(row.Ratio, c.Ratio);
        QCOMPARE(row.Ok, c.Ok);
        // Every check but the anchorage (sought over all combinations at once) names one.
        // Generated combinations are named by their number, as in the report's tables, and in full
        // in the tooltip.
        if (i != 6) {
            QVERIFY2(c.Lc >= 1 && c.Lc <= used.NumLC, qPrintable(row.Name));
            const QString name = QString::fromStdString(used.LC[static_cast<std::size_t>(c.Lc - 1)].Naziv);
            QCOMPARE(row.CombinationName, name);
            QCOMPARE(row.Combination, used.LCk.empty() ? name : QStringLiteral("K%1").arg(c.Lc));
        }
        QVERIFY2(!row.Reason.isEmpty() && !row.Reason.contains('\\'), qPrintable(row.Reason));
        QVERIFY(!row.Section.isEmpty());
        if (!c.Ok) ++failed;

        // The bar's colour where it begins, and the 100 % line across the track.
        const QRect track = ov->TrackRect(i);
        const QColor bar = picture.pixelColor(QPoint(track.left() + 2, track.center().y()) * dpr);
        QCOMPARE(bar, c.Ok ? kOverviewGreen : kOverviewRed);
        const int x100 = track.left() + static_cast<int>(std::lround(track.width() / ov->FullScale()));
        QCOMPARE(picture.pixelColor(QPoint(x100, track.top() + 1) * dpr), QColor(40, 40, 40));
    }
    QCOMPARE(w.StatusText().startsWith("Temelj NE ZADOVOLJAVA ("), !allOk);
    if (!allOk) QVERIFY(w.StatusText().contains(QString::number(failed) + ' ' + ChecksWord(failed) + "): "));

    // An edit greys the bars, as it greys the verdict, until the next calculation.
    w.SetLiveCalculation(false);
    w.FieldByKey("H")->setText("0,95");
    QVERIFY(w.ResultsStale());
    QVERIFY(ov->Stale());
    const QImage stale = ov->grab().toImage();
    for (int i = 0; i < expected.NumChecks; ++i) {
        const bool ok = rows[static_cast<std::size_t>(i)].Ok;
        const QRect track = ov->TrackRect(i);
        const QColor bar = stale.pixelColor(QPoint(track.left() + 2, track.center().y()) * dpr);
        QCOMPARE(bar, ov->BarColour(ok));
        QVERIFY(bar.hsvSaturation() < 60);
    }
    w.CmdCalculate();
    QVERIFY(!ov->Stale());
    QCOMPARE(ov->BarColour(true), kOverviewGreen);
}

void TResultsViewTest::rowsAndSectionListJumpIntoTheReport() {
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CmdCalculate();
    TCheckOverview* ov = w.ResultsPage()->Overview();
    const QStringList sections = {"3.1", "3.2", "3.4", "3.5", "3.5", "3.6", "3.7", "4.1", "4.2", "4.3"};
    for (int i = 0; i < sections.size(); ++i) {
        QTest::mouseClick(ov, Qt::LeftButton, {}, ov->RowRect(i).center());
        const QTextBlock shown = w.Memo()->textCursor().block();
        QVERIFY2(shown.text().startsWith(sections[i] + ' '), qPrintable(shown.text()));
        // The heading stands at the top of the memo.
        QCOMPARE(w.Memo()->cursorForPosition(QPoint(4, 4)).block().blockNumber(), shown.blockNumber());
    }

    // One list entry per heading and subheading of the report; a click shows that heading.
    QListWidget* list = w.ResultsPage()->SectionList();
    int headings = 0;
    for (int i = 0; i < w.Report.Count(); ++i)
        if (w.Report.Item(i).Kind == rkHeading || w.Report.Item(i).Kind == rkSubheading) ++headings;
    QCOMPARE(list->count(), headings);
    QListWidgetItem* summary = list->item(list->count() - 1);
    QCOMPARE(summary->text(), QString("6. Sažetak provjera"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(summary).center());
    QCOMPARE(w.Memo()->textCursor().block().text(), QString("6. Sažetak provjera"));
}

void TResultsViewTest::checksWordAgreesWithTheCount_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    for (int n : {1, 5, 6, 10, 11, 12, 13, 14, 20, 21, 25, 111})
        QTest::addRow("%d", n) << n << "provjera";
    for (int n : {2, 3, 4, 22, 24, 102})
        QTest::addRow("%d", n) << n << "provjere";
}

void TResultsViewTest::checksWordAgreesWithTheCount() {
    QFETCH(int, n);
    QFETCH(QString, word);
    QCOMPARE(ChecksWord(n), word);
}

void TResultsViewTest::verdictNamesTheFailedChecks_data() {
    QTest::addColumn<std::vector<double>>("ratios");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("one") << std::vector<double>{0.5, 0.5, 0.5, 1.124}
                         << "Temelj NE ZADOVOLJAVA (1 provjera): proboj 112 %";
    QTest::newRow("one just over the limit") << std::vector<double>{0.5, 0.5, 0.5, 1.0004, 0.9996}
                                             << "Temelj NE ZADOVOLJAVA (1 provjera): proboj 100,1 %";
    QTest::newRow("two") << std::vector<double>{0.5, 0.5, 0.5, 1.12, 0.5, 0.5, 0.5, 0.5, 1.04}
                         << "Temelj NE ZADOVOLJAVA (2 provjere): proboj 112 %, slijeganje 104 %";
    QTest::newRow("five, one without a ratio")
        << std::vector<double>{kNoRatio, 1.5, 1.01, 0.5, 1.2, 0.9, 1.000000001, 2.0}
        << "Temelj NE ZADOVOLJAVA (5 provjera): nosivost tla > 100 %, ekscentricitet 150 %, savijanje 101 %, "
           "proboj na licu stupa 120 %, odizanje 200 %";
}

void TResultsViewTest::verdictNamesTheFailedChecks() {
    QFETCH(std::vector<double>, ratios);
    QFETCH(QString, verdict);
    TFakeWindow w;
    w.Fake = Ratios(ratios);
    w.CmdCalculate();
    QCOMPARE(w.StatusText(), verdict);
    QCOMPARE(w.StatusColor(), QColor(255, 0, 0));
}

void TResultsViewTest::editRecalculatesAfterThePause() {
    TTestWindow w;
    std::atomic<int> calls = 0;
    w.Live()->SetCalculation(Counted(calls));
    QVERIFY(w.LiveAction()->isChecked());
    w.CmdCalculate();
    w.Pages()->setCurrentIndex(TFrmMain::kInputPage);
    const QString before = w.StatusText();

    Type(w, "B", "3,2");
    QCOMPARE(calls.load(), 0);  // not while typing goes on
    QVERIFY(w.ResultsStale());
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Applied(), 1, 5000);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(w.Input.B, 3.2);
    QVERIFY(!w.ResultsStale());
    QVERIFY(w.Memo()->toPlainText().contains("3,20 m"));
    QVERIFY(w.StatusText() != before);
    QVERIFY(w.DrawingView()->HasDrawing());
    // Typing goes on undisturbed: no page change, no message.
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kInputPage));
    QVERIFY(w.Errors.isEmpty());

    // Input the calculation refuses: the verdict says so, without a message box.
    Type(w, "B", "0");
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Applied(), 2, 5000);
    QCOMPARE(w.StatusText(), QString("Greška u podacima - vidi karticu Rezultati."));
    QVERIFY(w.Errors.isEmpty());
    QVERIFY(!w.ResultsValid);
    QVERIFY(!w.DrawingView()->HasDrawing());  // no drawing of values the calculation refused
}

void TResultsViewTest::refusedBoxOrSwitchedOffMeansNoCalculation() {
    TTestWindow w;
    std::atomic<int> calls = 0;
    w.Live()->SetCalculation(Counted(calls));
    Type(w, "B", "2,6x");
    Type(w, "L", "2,2");  // a valid edit elsewhere does not start one either
    QTest::qWait(3 * TLiveCalculation::kPauseMs);
    QCOMPARE(calls.load(), 0);

    Type(w, "B", "2,6");
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Applied(), 1, 5000);
    QCOMPARE(calls.load(), 1);

    w.LiveAction()->trigger();
    QVERIFY(!w.LiveAction()->isChecked());
    Type(w, "B", "2,7");
    QTest::qWait(3 * TLiveCalculation::kPauseMs);
    QCOMPARE(calls.load(), 1);
    QVERIFY(w.ResultsStale());
    w.CmdCalculate();  // F5 still calculates
    QVERIFY(!w.ResultsStale());
    QCOMPARE(w.Input.B, 2.7);
}

void TResultsViewTest::newerEditSupersedesARunningCalculation() {
    TTestWindow w;
    std::atomic<int> calls = 0;
    // The calculation of B = 3,0 is slow: the next edit arrives while it runs.
    w.Live()->SetCalculation([&calls](const TVornakInput& in, TCalcResult& r, TReport& rep) {
        ++calls;
        if (in.B == 3.0) std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Calculate(in, r, rep);
    });
    Type(w, "B", "3,0");
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Started(), 1, 5000);
    Type(w, "B", "3,1");
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Started(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Live()->Busy(), 5000);
    QCOMPARE(w.Live()->Applied(), 1);  // only the newer one reached the window
    QCOMPARE(w.Input.B, 3.1);
    QVERIFY(!w.ResultsStale());

    // F5 while a live calculation runs: the live one is dropped, F5's result stays.
    Type(w, "B", "3,0");
    QTRY_COMPARE_WITH_TIMEOUT(w.Live()->Started(), 3, 5000);
    Type(w, "B", "2,8");
    w.CmdCalculate();
    QTRY_VERIFY_WITH_TIMEOUT(!w.Live()->Busy(), 5000);
    QCOMPARE(w.Live()->Applied(), 1);
    QCOMPARE(w.Input.B, 2.8);
    QVERIFY(!w.ResultsStale());
}

// Not a pass/fail figure: the time from an edit to the repainted verdict and drawing, printed for
// the record (the pause before the calculation included).
void TResultsViewTest::editToRepaintWithThirtyCombinations() {
    TTestWindow w(QStringList{CasePath("full_30_combinations.vrk")});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The command line's file is opened once the window is on screen.
    QTRY_COMPARE(w.Input.NumLC, 30);
    w.CmdCalculate();
    w.Pages()->setCurrentIndex(TFrmMain::kDrawingPage);
    QTest::qWait(50);

    struct TPaintClock : QObject {
        QElapsedTimer* Clock = nullptr;
        qint64 Verdict = -1, Drawing = -1;
        QObject* VerdictWidget = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) (o == VerdictWidget ? Verdict : Drawing) = Clock->elapsed();
            return false;
        }
    };
    // The worker's part, timed on the same clock.
    QElapsedTimer clock;
    std::atomic<qint64> calcStart = -1, calcEnd = -1;
    w.Live()->SetCalculation([&](const TVornakInput& in, TCalcResult& r, TReport& rep) {
        calcStart = clock.elapsed();
        Calculate(in, r, rep);
        calcEnd = clock.elapsed();
    });
    const double values[] = {2.9, 3.0, 3.1, 3.2, 3.3};
    QList<qint64> totals, worker, uiThread;
    for (double b : values) {
        TPaintClock paints;
        paints.Clock = &clock;
        paints.VerdictWidget = w.StatusLabel();
        w.StatusLabel()->installEventFilter(&paints);
        w.DrawingView()->installEventFilter(&paints);
        const int applied = w.Live()->Applied();
        clock.start();
        Type(w, "B", QString::number(b).replace('.', ','));
        QTRY_VERIFY_WITH_TIMEOUT(w.Live()->Applied() == applied + 1 && paints.Drawing >= 0 &&
                                     paints.Drawing > TLiveCalculation::kPauseMs && paints.Verdict >= 0,
                                 5000);
        const qint64 end = std::max(paints.Verdict, paints.Drawing);
        totals << end;
        worker << calcEnd - calcStart;
        uiThread << end - calcEnd;
        w.StatusLabel()->removeEventFilter(&paints);
        w.DrawingView()->removeEventFilter(&paints);
    }
    std::sort(totals.begin(), totals.end());
    std::sort(worker.begin(), worker.end());
    std::sort(uiThread.begin(), uiThread.end());
    qInfo(
        "30 combinations: edit to repainted verdict and sheet %lld ms (median of 5, %d ms pause included; "
        "min %lld, max %lld); calculation on the worker %lld ms; result shown and sheet rebuilt and "
        "painted on the window's thread %lld ms",
        totals[2], TLiveCalculation::kPauseMs, totals.first(), totals.last(), worker[2], uiThread[2]);
    // The times are reported, not asserted: a shared or sanitized machine may be many times slower.
}

void TResultsViewTest::boxesExplainThemselves() {
    TTestWindow w;
    for (const auto& [key, edit] : w.Fields()) {
        const QString tip = edit->toolTip();
        QCOMPARE(tip, FieldToolTip(key));
        const TInputField* row = FindInputField(key.toStdString());
        const bool text = row != nullptr && row->Kind == TFieldKind::Text;
        // The place on site is no design value: no clause governs it.
        const bool site = key == "X" || key == "Y" || key == "Z" || key == "Kut";
        if (site) QVERIFY2(tip.contains("\nDopušteno: po iznosu najviše "), qPrintable(key));
        if (!text && !site)
            QVERIFY2(tip.contains("\nDopušteno: ") && tip.contains("\nPropis: HRN EN 199"), qPrintable(key));
    }
    QVERIFY(FieldToolTip("FiK").contains("Jedinica: °"));
    // Dimensions carry the field table's bound.
    QVERIFY(FieldToolTip("B").contains("Dopušteno: B > 0 i B > b_x, najviše 100 m\n"));
    QVERIFY(!FieldToolTip("GamaC").contains("najviše 100 m"));
    QVERIFY(FieldToolTip("FiK").contains("Dodatak D"));
    // A refused text shows why; once mended, the box explains itself again.
    Type(w, "GamaC", "1,5a");
    QVERIFY(!w.FieldByKey("GamaC")->toolTip().contains("Propis"));
    Type(w, "GamaC", "1,5");
    QCOMPARE(w.FieldByKey("GamaC")->toolTip(), FieldToolTip("GamaC"));

    QCOMPARE(CaptionSymbols("gama_c"), QString("γ_c"));
    QCOMPARE(CaptionSymbols("fi'_k - kut trenja"), QString("φ'_k - kut trenja"));
    QCOMPARE(CaptionSymbols("gama_fi'"), QString("γ_φ'"));
    QCOMPARE(CaptionSymbols("kN/m3"), QString("kN/m³"));
    QCOMPARE(CaptionSymbols("st."), QString("°"));
    QCOMPARE(CaptionSymbols("ni - Poissonov koef."), QString("ν - Poissonov koef."));
    // Words that merely contain the letters stay.
    QCOMPARE(CaptionSymbols("Proračunska nosivost, gamast, fizika"),
             QString("Proračunska nosivost, gamast, fizika"));
}

QTEST_MAIN(TResultsViewTest)
#include "results_view_test.moc"

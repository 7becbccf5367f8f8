// The design assistant in the window: the search off the user-interface thread fills the table,
// "Primijeni" writes the chosen design as one undo step, the advice shows above the report.
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include "ui/advice_panel.h"
#include "ui/main_window.h"
#include "ui/optimize_dialog.h"

using namespace vornak;

class TOptimizeDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void searchFillsTheTableAndApplyIsOneUndoStep();
    void cancelLeavesTheFormAlone();
    void adviceFollowsTheCalculation();
    void pricesKeepTheDecimalsTheyWereGiven();
    void reserveIsTheRobustOptimumOrACap();
    void fitsA1024By768Screen();
};

void TOptimizeDialogTest::searchFillsTheTableAndApplyIsOneUndoStep() {
    TFrmMain window;
    QAction* action = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text().remove('&') == "Optimizacija dimenzija...") action = a;
    QVERIFY(action != nullptr);

    int rows = 0;
    bool progressed = false, idle = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TOptimizeDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // Nothing runs before "Traži"; the headers are there all the same.
        idle = !dialog->Searching() && dialog->Table()->rowCount() == 0 &&
               dialog->Table()->horizontalHeaderItem(6)->text() == "iskor. (rezerva) [%]";
        dialog->SearchButton()->click();
        // The window's event loop keeps running while the search does.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Searching(), 60000);
        rows = dialog->Table()->rowCount();
        progressed = dialog->Progress()->value() == dialog->Progress()->maximum();
        dialog->Table()->selectRow(0);
        dialog->ApplyButton()->click();
    });
    const int steps = window.UndoStack()->count();
    action->trigger();
    QVERIFY(idle);
    QCOMPARE(rows, kDesignKeep);
    QVERIFY(progressed);
    QTRY_COMPARE(window.UndoStack()->count(), steps + 1);
    QCOMPARE(window.FieldByKey("B")->text(), QString("1,80"));
    QCOMPARE(window.FieldByKey("L")->text(), QString("1,70"));
    QCOMPARE(window.FieldByKey("H")->text(), QString("0,50"));
    window.UndoStack()->undo();
    QCOMPARE(window.FieldByKey("B")->text(), QString("2,40"));
    QCOMPARE(window.FieldByKey("H")->text(), QString("0,60"));
}

void TOptimizeDialogTest::cancelLeavesTheFormAlone() {
    TFrmMain window;
    TOptimizeDialog dialog(window.FormInput(), &window);
    dialog.StartSearch();
    dialog.CancelSearch();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 60000);
    // No bar left at 100 % beside "Pretraživanje je prekinuto".
    if (dialog.Message().contains("prekinuto")) {
        QVERIFY(dialog.Progress()->value() < dialog.Progress()->maximum());
    }
    dialog.reject();
    QCOMPARE(window.FieldByKey("B")->text(), QString("2,40"));
    QCOMPARE(window.UndoStack()->count(), 0);
}

void TOptimizeDialogTest::adviceFollowsTheCalculation() {
    TFrmMain window;
    window.CmdCalculate();
    window.AdvicePanel()->Wait();
    QTRY_VERIFY(window.AdvicePanel()->Text().contains("Mjerodavna provjera"));
    QVERIFY(window.AdvicePanel()->Text().contains("B = 2,40 m"));
}

void TOptimizeDialogTest::pricesKeepTheDecimalsTheyWereGiven() {
    TVornakInput in = ExampleInput();
    in.CijenaArmature = 1.2345;
    in.CijenaBetona = 95.125;
    const TOptimizeDialog dialog(in);
    const TVornakInput priced = dialog.WithPrices(ExampleInput());
    QCOMPARE(priced.CijenaArmature, 1.2345);
    QCOMPARE(priced.CijenaBetona, 95.125);
    QCOMPARE(priced.CijenaOplate, in.CijenaOplate);
}

void TOptimizeDialogTest::reserveIsTheRobustOptimumOrACap() {
    TOptimizeDialog dialog(ExampleInput());
    QVERIFY(dialog.RobustButton()->isChecked());
    QVERIFY(!dialog.CapBox()->isEnabled());
    QCOMPARE(dialog.CapBox()->value(), 95.0);
    dialog.CapButton()->setChecked(true);
    QVERIFY(dialog.CapBox()->isEnabled());
    dialog.CapBox()->setValue(90);
    dialog.StartSearch();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 60000);
    QVERIFY(dialog.Table()->rowCount() > 0);
    for (int row = 0; row < dialog.Table()->rowCount(); ++row) {
        // "87,3 (12,7)": the largest utilisation, then what is left to 100 %.
        const QString cell = dialog.Table()->item(row, 6)->text();
        QVERIFY2(cell.section(' ', 0, 0).replace(',', '.').toDouble() <= 90, qPrintable(cell));
    }

    // Without a reserve the cheapest designs may sit next to a cliff, and the table says so.
    dialog.NoReserveButton()->setChecked(true);
    dialog.StartSearch();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 60000);
    bool cliff = false;
    for (int row = 0; row < dialog.Table()->rowCount(); ++row)
        cliff = cliff || dialog.Table()->item(row, 8)->text().startsWith("uz ");
    QVERIFY(cliff);
}

// Everything the dialog holds fits within a 1024 x 768 screen with its frame and title bar; the
// table scrolls where its columns need more.
void TOptimizeDialogTest::fitsA1024By768Screen() {
    TFrmMain window;
    TOptimizeDialog dialog(window.FormInput(), &window);
    const QSize least = dialog.minimumSizeHint();
    QVERIFY2(least.width() <= 1024 - 16 && least.height() <= 768 - 48,
             qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
    QVERIFY(dialog.width() <= 1000 && dialog.height() <= 640);
}

QTEST_MAIN(TOptimizeDialogTest)
#include "optimize_dialog_test.moc"

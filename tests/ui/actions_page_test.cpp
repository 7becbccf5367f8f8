// The "Djelovanja" page and the import dialog without a display: the generated combinations shown
// read only, the binding to the input, a calculation through the window, and an import with a bad row.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "model/project_file.h"
#include "ui/actions_page.h"
#include "ui/import_loads_dialog.h"
#include "ui/loads_page.h"
#include "ui/main_window.h"

using namespace vornak;

namespace {

class TQuietWindow : public TFrmMain {
  public:
    QStringList Errors;

  protected:
    void ShowError(const QString& text) override { Errors << text; }
    void ShowWarning(const QString& text) override { Errors << text; }
};

}  // namespace

class TActionsPageTest : public QObject {
    Q_OBJECT

  private slots:
    void ProjectWithLoadCasesCalculatesThroughTheWindow() {
        TQuietWindow w;
        LoadProject(w.Input, std::string(VORNAK_SOURCE_DIR) + "/examples/djelovanja.vrk");
        w.FillForm();
        auto* page = w.findChild<TActionsPage*>();
        QVERIFY(page != nullptr);
        QCOMPARE(page->CasesGrid()->rowCount(), 7);
        QCOMPARE(page->CombinationsGrid()->rowCount(), 74);
        QCOMPARE(page->CombinationsGrid()->item(12, 1)->text(),
                 QString::fromUtf8("1,35\xC2\xB7Stalno + 1,50\xC2\xB7Snijeg + 0,90\xC2\xB7Vjetar +x"));
        QVERIFY(page->CombinationsGrid()->editTriggers() == QAbstractItemView::NoEditTriggers);
        // Both pages say that the 74 generated combinations replace the grid's (at most 30).
        QVERIFY2(page->Summary()->text().startsWith("Generirano iz 7 djelovanja: 74 kombinacije "),
                 qPrintable(page->Summary()->text()));
        auto* loads = w.findChild<TLoadsPage*>();
        QVERIFY(loads != nullptr);
        QVERIFY(!loads->ActionsNote()->isHidden());
        QVERIFY2(loads->ActionsNote()->text().contains(
                     "Projekt ima 7 djelovanja (stranica \"Djelovanja\"): proračun koristi 74 kombinacije "
                     "generirane iz njih"),
                 qPrintable(loads->ActionsNote()->text()));
        // The input page says what serviceability takes: the characteristic combinations, not γ_F.
        QVERIFY2(w.Form()->ServiceabilityNote().contains("karakteristične kombinacije"),
                 qPrintable(w.Form()->ServiceabilityNote()));
        QVERIFY(!w.Form()->ServiceabilityNote().contains("/ γ_F"));

        const TVornakInput before = w.Input;
        w.ReadForm();
        QCOMPARE(w.Input.Djelovanja.size(), before.Djelovanja.size());
        QVERIFY(w.Input.Djelovanja == before.Djelovanja);

        w.CmdCalculate();
        QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.join('\n')));
        QCOMPARE(w.Result.NumChecks, 10);

        // Editing a factor regenerates the list: gamma_G,inf = gamma_G,sup makes every pair one.
        page->FactorBox(1)->setText("1,35");
        emit page->FactorBox(1)->editingFinished();
        QCOMPARE(page->CombinationsGrid()->rowCount(), 37);

        // Without load cases the note goes and the grid is the calculation's again.
        while (page->CasesGrid()->rowCount() > 0) {
            page->CasesGrid()->setCurrentCell(0, 0);
            page->RemoveCurrentAction();
        }
        QVERIFY(loads->ActionsNote()->isHidden());
        QCOMPARE(w.Form()->ServiceabilityNote(), QString("Karakteristične sile = proračunske / γ_F."));
    }

    // A load-case cell that cannot be used turns red and refuses calculating and saving with a
    // message naming the row and the column; nothing reads silently as 0.
    void UnusableCellRefusesCalculatingAndSaving_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const int n = 7, mx = 8, psi0 = 3;
        QTest::newRow("N not a number") << n << "abc"
                                        << "Djelovanje 3 (Snijeg), N_k [kN]: \"abc\" nije broj.";
        QTest::newRow("N empty") << n << ""
                                 << "Djelovanje 3 (Snijeg), N_k [kN]: polje je prazno; upišite broj.";
        QTest::newRow("Mx two separators") << mx << "1,2,3"
                                           << "Djelovanje 3 (Snijeg), M_k,x [kNm]: ";
        QTest::newRow("psi0 of a variable case") << psi0 << "x"
                                                 << "Djelovanje 3 (Snijeg), ψ_0: ";
    }

    void UnusableCellRefusesCalculatingAndSaving() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TQuietWindow w;
        LoadProject(w.Input, std::string(VORNAK_SOURCE_DIR) + "/examples/djelovanja.vrk");
        w.FillForm();
        auto* page = w.findChild<TActionsPage*>();
        QCOMPARE(page->CasesGrid()->item(2, 0)->text(), QString("Snijeg"));
        page->CasesGrid()->item(2, column)->setText(text);
        QVERIFY(page->CellMarked(2, column));
        QVERIFY(!page->CasesGrid()->item(2, column)->toolTip().isEmpty());
        QCOMPARE(page->CombinationsGrid()->rowCount(), 0);

        w.CmdCalculate();
        QCOMPARE(w.Errors.size(), 1);
        QVERIFY2(w.Errors.front().startsWith(message), qPrintable(w.Errors.front()));
        QCOMPARE(page->CasesGrid()->currentRow(), 2);
        QCOMPARE(page->CasesGrid()->currentColumn(), column);

        QTemporaryDir dir;
        w.FileName = dir.filePath("p.vrk");
        QVERIFY(!w.CmdSaveToCurrent());
        QVERIFY(!QFile::exists(w.FileName));

        // A number again: the mark goes and the calculation runs.
        page->CasesGrid()->item(2, column)->setText("0,5");
        QVERIFY(!page->CellMarked(2, column));
        w.Errors.clear();
        w.CmdCalculate();
        QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.join('\n')));
        QCOMPARE(w.Result.NumChecks, 10);
    }

    // A moment left empty is 0 only as the cell shows it: it reads "0,0" after the edit. The page
    // shows every decimal the file keeps, so reading it back changes no value.
    void EmptyMomentShowsZeroAndValuesKeepTheirDecimals() {
        TQuietWindow w;
        LoadProject(w.Input, std::string(VORNAK_SOURCE_DIR) + "/examples/djelovanja.vrk");
        w.Input.Djelovanja[0].N = 123.456;
        w.FillForm();
        auto* page = w.findChild<TActionsPage*>();
        QCOMPARE(page->CasesGrid()->item(0, 7)->text(), QString("123,456"));
        page->CasesGrid()->item(1, 9)->setText("");
        QCOMPARE(page->CasesGrid()->item(1, 9)->text(), QString("0,0"));
        QVERIFY(!page->CellMarked(1, 9));
        w.ReadForm();
        QCOMPARE(w.Input.Djelovanja[0].N, 123.456);
        QCOMPARE(w.Input.Djelovanja[1].My, 0.0);
        QVERIFY(!page->FirstProblem());
    }

    // A value still in the cell's editor (typed, then F5 or Ctrl+S without leaving the cell) is the
    // value calculated and saved.
    void OpenCellEditorIsReadWithTheForm() {
        TQuietWindow w;
        LoadProject(w.Input, std::string(VORNAK_SOURCE_DIR) + "/examples/djelovanja.vrk");
        w.FillForm();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* page = w.findChild<TActionsPage*>();
        page->CasesGrid()->setCurrentCell(0, 7);
        page->CasesGrid()->editItem(page->CasesGrid()->item(0, 7));
        auto* editor = page->CasesGrid()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setFocus();
        editor->setText("2345,5");
        w.ReadForm();
        QCOMPARE(w.Input.Djelovanja[0].N, 2345.5);
    }

    void ImportDialogPreviewsAndRefusesBadRows() {
        TImportLoadsDialog dialog;
        dialog.SetTableText(
            "Joint,OutputCase,CaseType,F3,M1,M2\n"
            "Text,Text,Text,KN,KN-m,KN-m\n"
            "4,DEAD,LinStatic,900,0,-40\n"
            "4,WIND X,LinStatic,-20,0,-80\n");
        dialog.SetNode("4");
        QVERIFY(dialog.CanImport());
        QCOMPARE(dialog.Preview()->rowCount(), 2);
        QCOMPARE(dialog.Preview()->item(0, 6)->text(), QString::fromUtf8("tlak veći na strani +x"));
        QCOMPARE(dialog.Preview()->item(1, 2)->text(), QString("Q Vjetar"));
        // The footing's x along the model's -X: the higher pressure moves to -x.
        dialog.SetAxes("-X", "+Y");
        QCOMPARE(dialog.Preview()->item(0, 6)->text(), QString::fromUtf8("tlak veći na strani -x"));
        const std::vector<TAction> actions = dialog.Actions();
        QCOMPARE(actions.size(), std::size_t{2});
        QCOMPARE(actions[0].Vrsta, std::uint8_t{akPermanent});

        dialog.SetTableText("Joint,OutputCase,F3,M1,M2\n4,DEAD,900,0,-40\n4,LIVE,1.2.3,0,0\n");
        QVERIFY(!dialog.CanImport());
        QVERIFY(dialog.Actions().empty());
        QVERIFY(dialog.Errors()->toPlainText().contains("Redak 3: F3 = \"1.2.3\" nije broj."));
    }
};

QTEST_MAIN(TActionsPageTest)
#include "actions_page_test.moc"

// The "Djelovanja" page and the import dialog without a display: the generated combinations shown
// read only, the binding to the input, a calculation through the window, and an import with a bad row.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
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
        QVERIFY(page->Summary()->text().startsWith("Kombinacija iz 7 djelovanja: 74 "));
        auto* loads = w.findChild<TLoadsPage*>();
        QVERIFY(loads != nullptr);
        QVERIFY(!loads->ActionsNote()->isHidden());
        QVERIFY2(loads->ActionsNote()->text().contains("proračun koristi 74 kombinacija generiranih iz njih"),
                 qPrintable(loads->ActionsNote()->text()));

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

// The plan window without a display: the design of all footings on the background job and its
// cancel, the summary and type tables, a footing edited as a project and saved back, the plan's
// file and the import of its tables.
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "plan/plan_file.h"
#include "plan/plan_import.h"
#include "ui/actions_page.h"
#include "ui/drawing_view.h"
#include "ui/main_window.h"
#include "ui/plan_dialogs.h"
#include "ui/plan_window.h"

using namespace vornak;

namespace {

// Three columns of the example building, with the example's seven load cases each.
const char* const kReactions =
    "Čvor\tSlučaj\tFZ [kN]\tMX [kNm]\tMY [kNm]\n"
    "101\tStalno\t360.3\t1.8\t-6.7\n101\tKorisno\t115.6\t-22.1\t0.4\n101\tSnijeg\t32.4\t0\t0\n"
    "101\tVjetar +x\t12.2\t0\t21.5\n101\tVjetar -x\t-12.2\t0\t-37.3\n101\tVjetar +y\t12.2\t22.8\t0\n"
    "101\tVjetar -y\t-12.2\t-23.6\t0\n"
    "102\tStalno\t641.9\t6.4\t22.4\n102\tKorisno\t279.2\t3.9\t-5.2\n102\tSnijeg\t39.7\t0\t0\n"
    "102\tVjetar +x\t16.7\t0\t59.1\n102\tVjetar -x\t-16.7\t0\t-21.9\n102\tVjetar +y\t16.7\t54.3\t0\n"
    "102\tVjetar -y\t-16.7\t-31.6\t0\n"
    "103\tStalno\t574.6\t-16.0\t4.1\n103\tKorisno\t194.1\t6.9\t-6.4\n103\tSnijeg\t45.3\t0\t0\n"
    "103\tVjetar +x\t34.5\t0\t41.9\n103\tVjetar -x\t-34.5\t0\t-22.5\n103\tVjetar +y\t34.5\t22.4\t0\n"
    "103\tVjetar -y\t-34.5\t-28.2\t0\n";
const char* const kPositions =
    "Čvor\tX [m]\tY [m]\tKut [°]\n101\t0.00\t0.00\t45\n102\t6.00\t0.00\t0\n103\t12.00\t0.00\t0\n";

TPlan SmallPlan() {
    const TPlanImport imp =
        PlanFromTables(EmptyPlan().Shared, kReactions, FindImportPreset("opci")->Options, kPositions);
    if (!imp.Ok()) qFatal("%s", imp.Errors.front().c_str());
    return imp.Plan;
}

// A project window whose messages the test reads.
class TQuietProject : public TFrmMain {
  public:
    QStringList Errors;

  protected:
    void ShowError(const QString& text) override { Errors << text; }
    void ShowWarning(const QString& text) override { Errors << text; }
    TUnsavedAnswer AskUnsaved() override { return TUnsavedAnswer::Discard; }
};

// The plan window with its questions answered by the test.
class TTestPlanWindow : public TPlanWindow {
  public:
    TPlanUnsaved Unsaved = TPlanUnsaved::Cancel;
    int UnsavedQuestions = 0;
    QString SavePath;
    QStringList Errors;
    TQuietProject* LastProject = nullptr;
    std::optional<TPlan> Imported;  // what the import dialog gives; none: cancelled
    // What the footing dialog changes; none: cancelled.
    std::function<void(TPlanFooting&)> Typed;

  protected:
    TPlanUnsaved AskUnsaved() override {
        ++UnsavedQuestions;
        return Unsaved;
    }
    bool AskYesNo(const QString&) override { return true; }
    QString ChooseSaveFile(const QString&) override { return SavePath; }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowWarning(const QString& text) override { Errors << text; }
    TFrmMain* NewProjectWindow() override { return LastProject = new TQuietProject; }
    bool AskFooting(TPlanFooting& f, const QString&) override {
        if (Typed) Typed(f);
        return static_cast<bool>(Typed);
    }
    bool RunImportDialog(TPlan& plan) override {
        if (Imported) plan = *Imported;
        return Imported.has_value();
    }
};

QString CellText(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item != nullptr ? item->text() : QString();
}

constexpr int kTypeColumn = 6;
constexpr int kVerdictColumn = 12;

}  // namespace

class TPlanWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void designFillsOneRowPerFootingWithItsType();
    void cancelLeavesThePlanAndTablesUnchanged();
    void footingEditedAsAProjectSavesBack();
    void saveReopenAndTheQuestionBeforeDiscarding();
    void footingsByHand();
    void sharedDataEditedAsAProject();
    void overlapsAndFootingsWhereNothingPassesAreListedByMark();
    void importNamesTheFileAndLineOfEveryError();
    void mainWindowOffersThePlan();
};

void TPlanWindowTest::designFillsOneRowPerFootingWithItsType() {
    TTestPlanWindow w;
    w.SetPlan(SmallPlan());
    QSignalSpy finished(&w, &TPlanWindow::DesignFinished);
    w.StartDesign();
    QVERIFY(w.Designing());
    // The window's event loop runs on while the footings are designed.
    QVERIFY(finished.wait(240000));
    const TPlanRun* run = w.Run();
    QVERIFY(run != nullptr);
    QCOMPARE(w.Progress()->value(), 3);
    QCOMPARE(w.Progress()->text(), QString("3 od 3 temelja"));

    QCOMPARE(w.Footings()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const int type = run->Grouping.TypeOf[static_cast<std::size_t>(row)];
        QVERIFY(type >= 0);
        QCOMPARE(CellText(w.Footings(), row, 0),
                 QString::fromStdString(w.Plan().Footings[static_cast<std::size_t>(row)].Mark));
        QCOMPARE(CellText(w.Footings(), row, kTypeColumn),
                 QString::fromStdString(run->Grouping.Types[static_cast<std::size_t>(type)].Name));
        QCOMPARE(CellText(w.Footings(), row, kVerdictColumn), QString("zadovoljava"));
    }
    QCOMPARE(w.Types()->rowCount(), static_cast<int>(run->Grouping.Types.size()));
    // Every footing is a member of the type its row names, once.
    int members = 0;
    for (int row = 0; row < w.Types()->rowCount(); ++row)
        members += CellText(w.Types(), row, 4).toInt();
    QCOMPARE(members, 3);
    // The plan page draws the grouped footings.
    QVERIFY(w.DrawingView()->HasDrawing());
    QCOMPARE(w.Pages()->tabText(TPlanWindow::kPlanPage), QString("Plan"));

    // An edit of the plan drops the results that no longer belong to it.
    w.TypesBox()->setValue(1);
    QVERIFY(w.Run() == nullptr);
    QCOMPARE(CellText(w.Footings(), 0, kTypeColumn), QString());
    QVERIFY(!w.DrawingView()->HasDrawing());
}

void TPlanWindowTest::cancelLeavesThePlanAndTablesUnchanged() {
    TTestPlanWindow w;
    const TPlan plan = SmallPlan();
    w.SetPlan(plan);
    QSignalSpy finished(&w, &TPlanWindow::DesignFinished);
    w.StartDesign();
    w.CancelDesign();
    QVERIFY(finished.wait(240000));
    QVERIFY(w.Run() == nullptr);
    QVERIFY(w.Plan() == plan);
    QVERIFY(w.Message()->text().contains("prekinuto"));
    QVERIFY(w.Progress()->value() < w.Progress()->maximum());
    QCOMPARE(w.Types()->rowCount(), 0);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(CellText(w.Footings(), row, kTypeColumn), QString());
}

void TPlanWindowTest::footingEditedAsAProjectSavesBack() {
    TTestPlanWindow w;
    w.SetPlan(SmallPlan());
    TFrmMain* project = w.OpenFooting(1);
    QVERIFY(project != nullptr && project->IsPlanFooting());
    QCOMPARE(project->FieldByKey("Pozicija")->text(), QString("T2"));
    // The same footing again brings up the same window.
    QCOMPARE(w.OpenFooting(1), project);

    project->FieldByKey("Bc")->setText("0,55");
    project->FieldByKey("B")->setText("3,10");
    QVERIFY(project->CmdSaveToCurrent());
    const TPlanFooting& f = w.Plan().Footings[1];
    QCOMPARE(f.Bc, 0.55);
    QVERIFY(f.B && *f.B == 3.1);  // a dimension of its own is kept by the design
    QVERIFY(!f.H);
    QVERIFY(w.Plan().Footings[0].Bc != 0.55);
    QVERIFY(w.PlanChanged());
    QVERIFY(!project->isWindowModified());

    // Load cases that are no longer the plan's: nothing is taken, and the message names the footing.
    const TPlan before = w.Plan();
    auto* actions = project->findChild<TActionsPage*>();
    QVERIFY(actions != nullptr);
    std::vector<TAction> changed = project->FormInput().Djelovanja;
    changed.pop_back();
    actions->SetActions(changed);
    QVERIFY(!project->CmdSaveToCurrent());
    QVERIFY(w.Plan() == before);
    QCOMPARE(w.LastProject->Errors.size(), 1);
    QVERIFY(w.LastProject->Errors.front().contains("T2"));

    // Closing the plan closes the footing's window first (its changes discarded here).
    w.Unsaved = TPlanUnsaved::Discard;
    QVERIFY(w.close());
    QTRY_VERIFY(w.FootingWindow("T2") == nullptr);
}

void TPlanWindowTest::saveReopenAndTheQuestionBeforeDiscarding() {
    QTemporaryDir dir;
    TTestPlanWindow w;
    QVERIFY(!w.CmdImport());
    QVERIFY(w.Plan().Footings.empty());
    w.Imported = SmallPlan();
    QVERIFY(w.CmdImport());
    QCOMPARE(w.Footings()->rowCount(), 3);
    QVERIFY(w.PlanChanged());
    QVERIFY(w.isWindowModified());
    // Cancel keeps the window open.
    QVERIFY(!w.close());
    QCOMPARE(w.UnsavedQuestions, 1);

    w.SavePath = dir.filePath("zgrada.vrkp");
    QVERIFY(w.CmdSave());
    QVERIFY(!w.PlanChanged());
    QVERIFY(w.windowTitle().startsWith("[*]zgrada.vrkp"));
    TTestPlanWindow again;
    QVERIFY(again.OpenFile(w.SavePath));
    QVERIFY(again.Plan() == w.Plan());
    QCOMPARE(again.Footings()->rowCount(), 3);

    // A file that is no plan is refused with a message naming it; the plan stays.
    QFile bad(dir.filePath("krivo.vrkp"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[Plan]\nTemelja=abc\n");
    bad.close();
    QVERIFY(!again.OpenFile(bad.fileName()));
    QCOMPARE(again.Errors.size(), 1);
    QVERIFY(again.Errors.front().contains("krivo.vrkp"));
    QVERIFY(again.Plan() == w.Plan());
    QVERIFY(again.close());
}

void TPlanWindowTest::footingsByHand() {
    TTestPlanWindow w;
    w.SetPlan(SmallPlan());
    w.Footings()->selectRow(2);
    // A new footing takes the next free mark and the selected footing's column, with zero loads.
    w.Typed = [](TPlanFooting& f) {
        QCOMPARE(QString::fromStdString(f.Mark), QString("T4"));
        f.X = 18;
    };
    w.CmdAddFooting();
    QCOMPARE(w.Footings()->rowCount(), 4);
    const TPlanFooting& added = w.Plan().Footings[3];
    QCOMPARE(added.X, 18.0);
    QCOMPARE(added.Forces.size(), w.Plan().Shared.Djelovanja.size());

    // A mark already taken is refused and the plan stays.
    const TPlan before = w.Plan();
    w.Typed = [](TPlanFooting& f) { f.Mark = "t1"; };
    w.CmdEditFooting();
    QVERIFY(w.Plan() == before);
    QCOMPARE(w.Errors.size(), 1);
    QVERIFY(w.Errors.front().contains("t1"));
    // A footing open as a project is neither renamed nor removed.
    w.Footings()->selectRow(0);
    QVERIFY(w.OpenFooting(0) != nullptr);
    w.Typed = [](TPlanFooting& f) { f.Mark = "S1"; };
    w.CmdEditFooting();
    w.CmdRemoveFooting();
    QVERIFY(w.Plan() == before);
    QCOMPARE(w.Errors.size(), 3);
    w.FootingWindow("T1")->close();
    w.CmdRemoveFooting();
    QCOMPARE(w.Footings()->rowCount(), 3);
    QCOMPARE(w.Footings()->item(0, 0)->text(), QString("T2"));
}

void TPlanWindowTest::sharedDataEditedAsAProject() {
    TTestPlanWindow w;
    w.SetPlan(SmallPlan());
    TFrmMain* shared = w.OpenShared();
    QVERIFY(shared != nullptr && shared->IsPlanFooting());
    shared->FieldByKey("Projekt")->setText("Zgrada B");
    shared->FieldByKey("Df")->setText("1,30");
    QVERIFY(shared->CmdSaveToCurrent());
    QCOMPARE(QString::fromStdString(w.Plan().Shared.Projekt), QString("Zgrada B"));
    QCOMPARE(w.Plan().Shared.Df, 1.3);
    QVERIFY(w.Plan().Shared.Pozicija.empty());
    QCOMPARE(FootingInput(w.Plan(), 0).Df, 1.3);

    // The number of load cases stays while the plan has footings.
    const TPlan before = w.Plan();
    std::vector<TAction> fewer = shared->FormInput().Djelovanja;
    fewer.pop_back();
    shared->findChild<TActionsPage*>()->SetActions(fewer);
    QVERIFY(!shared->CmdSaveToCurrent());
    QVERIFY(w.Plan() == before);
    QVERIFY(w.LastProject->Errors.front().contains("7 slučajeva"));
}

void TPlanWindowTest::overlapsAndFootingsWhereNothingPassesAreListedByMark() {
    TPlan plan = SmallPlan();
    plan.Footings[1].X = plan.Footings[0].X + 0.5;  // T2 beside T1
    plan.Footings[1].Y = plan.Footings[0].Y;
    for (TPlanForces& f : plan.Footings[2].Forces)  // T3 carries what no footing can
        f.N *= 1000;
    TTestPlanWindow w;
    w.SetPlan(plan);
    QSignalSpy finished(&w, &TPlanWindow::DesignFinished);
    w.StartDesign();
    QVERIFY(finished.wait(240000));
    QVERIFY(w.Run() != nullptr);
    QCOMPARE(CellText(w.Footings(), 2, kVerdictColumn), QString("nije dimenzioniran"));
    QCOMPARE(CellText(w.Footings(), 0, kVerdictColumn), QString("zadovoljava"));
    const QString problems = w.Problems()->text();
    QVERIFY2(problems.contains("Nije dimenzioniran T3"), qPrintable(problems));
    QVERIFY2(problems.contains("Temelji se preklapaju: T1 i T2"), qPrintable(problems));
}

void TPlanWindowTest::importNamesTheFileAndLineOfEveryError() {
    TPlanImportDialog dialog(EmptyPlan().Shared);
    dialog.SetPreset(static_cast<int>(FindImportPreset("opci") - ImportPresets().data()));
    dialog.SetReactions(kReactions, "reakcije.txt");
    QVERIFY(!dialog.CanImport());
    dialog.SetPositions("Čvor\tX\tY\n101\t0\t0\n102\tx\t0\n", "cvorovi.txt");
    QVERIFY(!dialog.CanImport());
    const QString errors = dialog.Errors()->toPlainText();
    QVERIFY2(errors.contains("Tablica koordinata \"cvorovi.txt\", Redak 3"), qPrintable(errors));
    QVERIFY2(errors.contains("103 nema koordinata u tablici koordinata \"cvorovi.txt\""), qPrintable(errors));

    dialog.SetPositions(kPositions, "cvorovi.txt");
    QVERIFY(dialog.CanImport());
    QCOMPARE(dialog.Result().Plan.Footings.size(), std::size_t{3});
    QVERIFY(dialog.Summary().startsWith("Temelja: 3, slučajeva opterećenja: 7"));
}

void TPlanWindowTest::mainWindowOffersThePlan() {
    TFrmMain main;
    AddPlanCommands(main);
    QStringList texts;
    for (QAction* a : main.FileMenu()->actions())
        texts << a->text().remove('&');
    const qsizetype at = texts.indexOf("Novi plan temelja...");
    QVERIFY2(at > texts.indexOf("Otvori..."), qPrintable(texts.join('|')));
    QCOMPARE(texts.value(at + 1), QString("Otvori plan temelja..."));
    QVERIFY(IsPlanFile("a/ZGRADA.VRKP") && !IsPlanFile("a/zgrada.vrk"));
}

QTEST_MAIN(TPlanWindowTest)
#include "plan_window_test.moc"

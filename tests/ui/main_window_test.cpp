// Window tests without a display: binding of the input, the load grid, the calculation's
// verdict, the drawing page and the project commands with their dialogs answered by the test.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "calc/calculate.h"
#include "model/project_file.h"
#include "ui/drawing_view.h"
#include "ui/load_grid.h"
#include "ui/main_window.h"
#include "ui/qt_canvas.h"

using namespace vornak;

namespace {

// The window with every dialog answered from a script and every message recorded.
class TTestWindow : public TFrmMain {
  public:
    using TFrmMain::TFrmMain;

    QList<bool> YesNoAnswers;  // taken from the front; an empty list answers No
    TUnsavedAnswer UnsavedAnswer = TUnsavedAnswer::Cancel;
    QString OpenPath;
    QString SavePath;
    QStringList Questions;
    int UnsavedQuestions = 0;
    QString ProposedSave;
    QStringList Errors;
    QStringList Warnings;
    // Replaces the calculation when set.
    std::function<void(const TVornakInput&, TCalcResult&, TReport&)> FakeCalculation;

  protected:
    bool AskYesNo(const QString& question) override {
        Questions << question;
        return !YesNoAnswers.isEmpty() && YesNoAnswers.takeFirst();
    }
    TUnsavedAnswer AskUnsaved() override {
        ++UnsavedQuestions;
        return UnsavedAnswer;
    }
    QString ChooseOpenFile() override { return OpenPath; }
    QString ChooseSaveFile(const QString& proposed) override {
        ProposedSave = proposed;
        return SavePath;
    }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowWarning(const QString& text) override { Warnings << text; }
    void CalculateProject() override {
        if (FakeCalculation)
            FakeCalculation(Input, Result, Report);
        else
            TFrmMain::CalculateProject();
    }
};

void Type(TFrmMain& w, const char* key, const QString& text) {
    w.FieldByKey(key)->setText(text);
}

// A complete calculation with ten checks, `failed` of which do not pass.
std::function<void(const TVornakInput&, TCalcResult&, TReport&)> CheckedCalculation(int failed) {
    return [failed](const TVornakInput&, TCalcResult& r, TReport& report) {
        r = TCalcResult{};
        report.Clear();
        report.AddHeading("6. Sažetak provjera");
        for (int i = 0; i < 10; ++i)
            AddResultCheck(r, "Provjera " + std::to_string(i + 1), i < failed ? 1.2 : 0.5);
        r.BarX = TBarSet{'x', 1, 14, 180, 13};
        r.BarY = TBarSet{'y', 2, 14, 180, 11};
    };
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

}  // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithExampleData();
    void fieldByKeyRejectsUnknownKey();
    void formRoundTripWithDecimalCommas();
    void badTextKeepsPreviousValue_data();
    void badTextKeepsPreviousValue();
    void minFiRoundsHalvesToEven_data();
    void minFiRoundsHalvesToEven();
    void outOfRangeListIndexReadsAsZero();
    void updateEnabledForEveryShapeAndMethod_data();
    void updateEnabledForEveryShapeAndMethod();
    void gridStopsAtThirtyRows();
    void gridDeletesLastRowAndEmptiesTheOnlyOne();
    void gridSkipsRowsWithoutNAndNamesUnnamedOnes();
    void gridCommitsAnOpenCellEditor();
    void passingCalculationShowsGreenVerdict();
    void failingCalculationCountsFailedChecks();
    void invalidInputShowsErrorBoxAndRedStatus();
    void realCalculationFollowsTheSuccessRule();
    void exceptionInCalculationKeepsStatus();
    void drawingPageShowsPromptUntilCalculated();
    void everyViewShowsItsDrawingAfterARealCalculation();
    void qtCanvasDrawsThePrimitives();
    void saveProposesPositionAndOpenRestores();
    void saveWarnsAboutCharactersOutsideCodePage();
    void fileErrorsLeaveProjectIntact();
    void newAsksAndResets();
    void changedInputAsksBeforeOpenNewAndClose();
    void commandLineOpensExistingFileOnly();
    void shortcutsRunTheCommands();
};

void TMainWindowTest::startsWithExampleData() {
    TTestWindow w;
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,40"));
    QCOMPARE(w.FieldByKey("GamaZasip")->text(), QString("19,0"));
    QCOMPARE(w.FieldByKey("Fyk")->text(), QString("500"));
    QCOMPARE(w.FieldByKey("Cnom")->text(), QString("50"));
    QCOMPARE(w.FieldByKey("SigmaRd")->text(), QString("400,0"));
    QCOMPARE(w.FieldByKey("NiTla")->text(), QString("0,30"));
    QCOMPARE(w.FieldByKey("Wk")->text(), QString("0,3"));
    QCOMPARE(w.FieldByKey("Gradjevina")->text(), QString("Građevina"));
    QCOMPARE(w.Grid()->rowCount(), 3);
    QCOMPARE(w.Grid()->CellText(0, 0), QString("1"));
    QCOMPARE(w.Grid()->CellText(0, 1), QString("K1 max N"));
    QCOMPARE(w.Grid()->CellText(0, 2), QString("1500,0"));
    QCOMPARE(w.Grid()->CellText(0, 3), QString("60,0"));
    QCOMPARE(w.Grid()->CellText(0, 4), QString("120,0"));
    QCOMPARE(w.Grid()->CellText(1, 1), QString("K2 max Mx"));
    QCOMPARE(w.Grid()->CellText(2, 1), QString("K3 max My"));
    QCOMPARE(w.MethodList()->currentIndex(), 1);
    QCOMPARE(w.ClassList()->currentText(), QString("C25/30"));
    QCOMPARE(w.Pages()->count(), 4);
    QCOMPARE(w.Pages()->tabText(0), QString("Ulazni podaci"));
    QCOMPARE(w.Pages()->tabText(3), QString("Crtež / nacrt armature"));
    QCOMPARE(w.StatusText(), QString("Unesite podatke i pokrenite proračun."));
    QCOMPARE(w.windowTitle(), QString("[*]Vornak - proračun prema HRN EN 1997-1 i HRN EN 1992-1-1"));
    QCOMPARE(w.size(), QSize(1100, 680));
    QVERIFY(!w.ResultsValid);
    for (const char* caption : {"Ispis u Word", "Izvoz DXF", "Izvoz IFC"})
        QVERIFY2(w.ToolButton(caption) != nullptr, caption);
    QVERIFY(w.ToolButton("PRORAČUN")->isEnabled());
}

void TMainWindowTest::fieldByKeyRejectsUnknownKey() {
    TTestWindow w;
    try {
        w.FieldByKey("Beton");
        QFAIL("no exception");
    } catch (const std::logic_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("Nepoznato polje: Beton"));
    }
}

void TMainWindowTest::formRoundTripWithDecimalCommas() {
    TTestWindow w;
    TVornakInput in = w.Input;
    in.Projekt = "Stambena zgrada Čakovec";
    in.Gradjevina = "  Dvorište ";  // blanks are kept as typed
    in.Pozicija = "T-3";
    in.Projektant = "Ivo Šimić";
    in.Tip = 2;
    in.B = 3.25, in.L = 2.75, in.H = 0.85, in.H0 = 0.35, in.Bt = 0.9, in.Lt = 0.8;
    in.Bc = 0.45, in.Lc = 0.5, in.Df = 1.45, in.GamaZasip = 18.5, in.GamaBet = 25.5;
    in.Beton = 4, in.Fyk = 450, in.GamaC = 1.35, in.Cnom = 45, in.MinFi = 14, in.SMax = 225, in.SMin = 75;
    in.Metoda = 2, in.Cu = 85.5, in.GamaCu = 1.4, in.GamaRv = 1.25, in.Es = 22.5, in.NiTla = 0.35;
    in.SDop = 30, in.GamaG = 1.3, in.GamaF = 1.45, in.Wk = 0.2;
    in.NumLC = 2;
    in.LC[0] = {"Osnovna", 1234.5, -12.5, 0};
    in.LC[1] = {"Potres", 987.6, 150, -75.5};
    w.Input = in;
    w.FillForm();
    QCOMPARE(w.FieldByKey("B")->text(), QString("3,25"));
    QCOMPARE(w.Grid()->CellText(0, 3), QString("-12,5"));

    w.Input = TVornakInput{};
    w.Input.LC = in.LC;  // rows beyond NumLC are not in the grid; compare only what is
    w.ReadForm();
    QCOMPARE(QByteArray::fromStdString(ProjectFileText(w.Input)),
             QByteArray::fromStdString(ProjectFileText(in)));
    QCOMPARE(QString::fromStdString(w.Input.Gradjevina), QString("  Dvorište "));
}

void TMainWindowTest::badTextKeepsPreviousValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("comma") << "2,75" << 2.75;
    QTest::newRow("point") << "2.75" << 2.75;
    QTest::newRow("more decimals than shown") << "2,4567" << 2.4567;
    QTest::newRow("letters") << "abc" << 2.4;
    QTest::newRow("unit") << "2,4 m" << 2.4;
    QTest::newRow("empty") << "" << 2.4;
}

void TMainWindowTest::badTextKeepsPreviousValue() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    TTestWindow w;
    Type(w, "B", text);
    w.ReadForm();
    QCOMPARE(w.Input.B, expected);
}

void TMainWindowTest::minFiRoundsHalvesToEven_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("12,5") << "12,5" << 12;
    QTest::newRow("13,5") << "13,5" << 14;
    QTest::newRow("15,6") << "15,6" << 16;
    QTest::newRow("not a number") << "dvanaest" << 12;
    QTest::newRow("beyond 32 bits") << "1e12" << 12;
}

void TMainWindowTest::minFiRoundsHalvesToEven() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    TTestWindow w;
    Type(w, "MinFi", text);
    w.ReadForm();
    QCOMPARE(w.Input.MinFi, expected);
}

void TMainWindowTest::outOfRangeListIndexReadsAsZero() {
    TTestWindow w;
    w.Input.Beton = 9;
    w.Input.Tip = 7;
    w.FillForm();
    QCOMPARE(w.ClassList()->currentIndex(), -1);
    QCOMPARE(w.ShapeList()->currentIndex(), -1);
    // No shape: neither the stepped nor the pyramidal boxes are editable.
    QVERIFY(!w.FieldByKey("B1")->isEnabled());
    QVERIFY(!w.FieldByKey("H0")->isEnabled());
    w.ReadForm();
    QCOMPARE(w.Input.Beton, 0);
    QCOMPARE(int(w.Input.Tip), 0);
}

void TMainWindowTest::updateEnabledForEveryShapeAndMethod_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("method");
    for (int s = 0; s < 3; ++s)
        for (int m = 0; m < 3; ++m)
            QTest::addRow("shape %d method %d", s, m) << s << m;
}

void TMainWindowTest::updateEnabledForEveryShapeAndMethod() {
    QFETCH(int, shape);
    QFETCH(int, method);
    TTestWindow w;
    w.ResultsValid = true;
    // Start from the other end of each list so that the choice is a change.
    w.ShapeList()->setCurrentIndex((shape + 1) % 3);
    w.MethodList()->setCurrentIndex((method + 1) % 3);
    w.ResultsValid = true;
    w.ShapeList()->setCurrentIndex(shape);
    QVERIFY(!w.ResultsValid);
    w.ResultsValid = true;
    w.MethodList()->setCurrentIndex(method);
    QVERIFY(!w.ResultsValid);

    const struct {
        const char* Key;
        bool Enabled;
    } expected[] = {
        {"B1", shape == 1},  {"L1", shape == 1},      {"H1", shape == 1},       {"H0", shape == 2},
        {"Bt", shape == 2},  {"Lt", shape == 2},      {"SigmaRd", method == 0}, {"FiK", method == 1},
        {"Ck", method == 1}, {"GamaFi", method == 1}, {"GamaCef", method == 1}, {"GamaTla", method == 1},
        {"Cu", method == 2}, {"GamaCu", method == 2}, {"GamaRv", method != 0},  {"B", true},
        {"Es", true},        {"Projekt", true},
    };
    for (const auto& e : expected)
        QVERIFY2(w.FieldByKey(e.Key)->isEnabled() == e.Enabled, e.Key);
    // Disabled boxes keep their values.
    QCOMPARE(w.FieldByKey("B1")->text(), QString("1,20"));
    QCOMPARE(w.FieldByKey("Lt")->text(), QString("0,60"));
    QCOMPARE(w.FieldByKey("SigmaRd")->text(), QString("400,0"));
}

void TMainWindowTest::gridStopsAtThirtyRows() {
    TTestWindow w;
    w.AddCombination();
    TLoadGrid* g = w.Grid();
    QCOMPARE(g->rowCount(), 4);
    QCOMPARE(g->CellText(3, 0), QString("4"));
    QCOMPARE(g->CellText(3, 1), QString("K4"));
    QCOMPARE(g->CellText(3, 2), QString());
    QCOMPARE(g->CellText(3, 3), QString("0"));
    QCOMPARE(g->CellText(3, 4), QString("0"));
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentColumn(), 2);
    for (int i = 0; i < 40; ++i)
        w.AddCombination();
    QCOMPARE(g->rowCount(), 30);
    QCOMPARE(g->CellText(29, 0), QString("30"));
    for (int r = 3; r < 30; ++r)
        g->SetCellText(r, 2, "100");
    w.ReadForm();
    QCOMPARE(w.Input.NumLC, 30);
    QCOMPARE(QString::fromStdString(w.Input.LC[29].Naziv), QString("K30"));
}

void TMainWindowTest::gridDeletesLastRowAndEmptiesTheOnlyOne() {
    TTestWindow w;
    w.DeleteLastCombination();
    QCOMPARE(w.Grid()->rowCount(), 2);
    w.DeleteLastCombination();
    QCOMPARE(w.Grid()->rowCount(), 1);
    QCOMPARE(w.Grid()->CellText(0, 1), QString("K1 max N"));
    w.DeleteLastCombination();
    QCOMPARE(w.Grid()->rowCount(), 1);
    QCOMPARE(w.Grid()->CellText(0, 0), QString("1"));
    for (int c = 1; c < 5; ++c)
        QCOMPARE(w.Grid()->CellText(0, c), QString());
    w.ReadForm();
    QCOMPARE(w.Input.NumLC, 0);
    // An empty project shows one empty, numbered row.
    w.FillForm();
    QCOMPARE(w.Grid()->rowCount(), 1);
    QCOMPARE(w.Grid()->CellText(0, 0), QString("1"));
}

void TMainWindowTest::gridSkipsRowsWithoutNAndNamesUnnamedOnes() {
    TTestWindow w;
    TLoadGrid* g = w.Grid();
    g->SetCellText(1, 2, "  ");  // K2 keeps its name but loses N
    g->SetCellText(2, 1, " ");
    g->SetCellText(2, 3, "x");  // not a number: 0
    w.ReadForm();
    QCOMPARE(w.Input.NumLC, 2);
    QCOMPARE(QString::fromStdString(w.Input.LC[0].Naziv), QString("K1 max N"));
    QCOMPARE(QString::fromStdString(w.Input.LC[1].Naziv), QString("K2"));
    QCOMPARE(w.Input.LC[1].N, 900.0);
    QCOMPARE(w.Input.LC[1].Mx, 0.0);
    QCOMPARE(w.Input.LC[1].My, 260.0);
}

void TMainWindowTest::gridCommitsAnOpenCellEditor() {
    // F5 starts the calculation without taking the focus from a cell being edited.
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
    TLoadGrid* g = w.Grid();
    g->setFocus();
    g->setCurrentCell(0, 2);
    QTRY_VERIFY(g->Editing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    editor->setText("1750,5");
    w.ReadForm();
    QCOMPARE(w.Input.LC[0].N, 1750.5);

    // Tab moves on cell by cell and passes over the fixed number column.
    g->setCurrentCell(0, 4);
    QTRY_VERIFY(g->Editing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentColumn(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(g->currentColumn(), 2);
}

void TMainWindowTest::passingCalculationShowsGreenVerdict() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    QCOMPARE(w.StatusText(), QString("Temelj ZADOVOLJAVA.  Armatura: 13fi14/18,0 (x),  11fi14/18,0 (y)"));
    QCOMPARE(w.StatusColor(), kGreen);
    QVERIFY(w.ResultsValid);
    QVERIFY(w.Errors.isEmpty());
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kResultsPage));
    QVERIFY(w.Memo()->toPlainText().contains("6. Sažetak provjera"));
    QVERIFY(!w.Memo()->toPlainText().contains('\r'));
}

void TMainWindowTest::failingCalculationCountsFailedChecks() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(2);
    w.CmdCalculate();
    QCOMPARE(w.StatusText(), QString("Temelj NE ZADOVOLJAVA (2 provjera) - vidi sažetak."));
    QCOMPARE(w.StatusColor(), kRed);
    QVERIFY(w.ResultsValid);
    QVERIFY(w.Errors.isEmpty());
    w.FakeCalculation = CheckedCalculation(1);
    w.CmdCalculate();
    QCOMPARE(w.StatusText(), QString("Temelj NE ZADOVOLJAVA (1 provjera) - vidi sažetak."));
}

void TMainWindowTest::invalidInputShowsErrorBoxAndRedStatus() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    QVERIFY(w.ResultsValid);
    w.FakeCalculation = nullptr;
    w.Pages()->setCurrentIndex(TFrmMain::kInputPage);
    Type(w, "B", "0");
    w.CmdCalculate();
    QCOMPARE(w.Errors.size(), 1);
    QVERIFY(w.Errors[0].startsWith("Dimenzije B, L, H moraju biti > 0."));
    QVERIFY(!w.Errors[0].contains('\r'));
    QVERIFY(w.Memo()->toPlainText().contains("Greška u ulaznim podacima"));
    QCOMPARE(w.StatusText(), QString("Greška u podacima - vidi karticu Rezultati."));
    QCOMPARE(w.StatusColor(), kRed);
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kResultsPage));
    QVERIFY(!w.ResultsValid);
}

void TMainWindowTest::realCalculationFollowsTheSuccessRule() {
    // Whatever the engine computes today, the window's verdict follows from NumChecks and ErrorText.
    TTestWindow w;
    const bool ok = w.RunCalculation();
    const bool success = w.Result.NumChecks > 0 && w.Result.ErrorText.empty();
    QCOMPARE(ok, success);
    QCOMPARE(w.ResultsValid, success);
    QVERIFY(!w.Memo()->toPlainText().isEmpty());
    if (!success) {
        QCOMPARE(w.StatusText(), QString("Greška u podacima - vidi karticu Rezultati."));
        QCOMPARE(w.Errors.size(), 1);
        QVERIFY(!w.Errors[0].isEmpty());
    } else if (w.Result.AllOk) {
        QVERIFY(w.StatusText().startsWith("Temelj ZADOVOLJAVA.  Armatura: "));
        QCOMPARE(w.StatusColor(), kGreen);
    } else {
        QVERIFY(w.StatusText().startsWith("Temelj NE ZADOVOLJAVA ("));
        QCOMPARE(w.StatusColor(), kRed);
    }
}

void TMainWindowTest::exceptionInCalculationKeepsStatus() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    const QString before = w.StatusText();
    w.FakeCalculation = [](const TVornakInput&, TCalcResult& r, TReport&) {
        r = TCalcResult{};
        throw std::runtime_error("kvar");
    };
    QVERIFY(!w.RunCalculation());
    QCOMPARE(w.Errors, QStringList{"kvar"});
    QCOMPARE(w.StatusText(), before);
    QVERIFY(!w.ResultsValid);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

namespace {

bool HasInk(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
}

}  // namespace

void TMainWindowTest::drawingPageShowsPromptUntilCalculated() {
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kDrawingPage);
    QCOMPARE(w.ViewList()->count(), 3);
    QCOMPARE(w.ViewList()->itemText(0), QString("Nacrt armature s iskazom"));
    QCOMPARE(w.ViewList()->itemText(1), QString("Geometrija temelja"));
    QCOMPARE(w.ViewList()->itemText(2), QString("Kontaktna naprezanja"));
    QCOMPARE(w.ViewList()->currentIndex(), 0);
    w.ViewList()->setCurrentIndex(1);
    QVERIFY(!w.DrawingView()->HasDrawing());
    QImage picture = w.DrawingView()->Picture();
    QCOMPARE(picture.size(), w.DrawingView()->size() * picture.devicePixelRatio());
    // White, with the prompt near the top left corner and nothing elsewhere.
    const QRect prompt(20, 20, 200, 20);
    const QRect middle(picture.width() / 3, picture.height() / 3, picture.width() / 3, picture.height() / 3);
    QVERIFY(HasInk(picture, prompt));
    QVERIFY(!HasInk(picture, middle));

    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    QVERIFY(w.DrawingView()->HasDrawing());
    QCOMPARE(w.Drawing.EntCount > 0, true);
    picture = w.DrawingView()->Picture();
    QVERIFY(HasInk(picture, middle));
    // The fitted drawing keeps a white margin of 10 pixels.
    QVERIFY(!HasInk(picture, QRect(0, 0, picture.width(), 9)));

    // A failed calculation leaves the drawing of the last successful one.
    w.FakeCalculation = nullptr;
    Type(w, "B", "0");
    w.CmdCalculate();
    QVERIFY(!w.ResultsValid);
    QVERIFY(w.DrawingView()->HasDrawing());

    // A changed shape makes the results stale: the drawing goes with the next change of view.
    Type(w, "B", "2,40");
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    w.ShapeList()->setCurrentIndex(1);
    QVERIFY(w.DrawingView()->HasDrawing());
    w.ViewList()->setCurrentIndex(2);
    QVERIFY(!w.DrawingView()->HasDrawing());
    w.ViewList()->setCurrentIndex(1);
    QVERIFY(!w.DrawingView()->HasDrawing());

    // The picture follows the size of the page.
    w.CmdCalculate();
    w.resize(900, 600);
    QTRY_COMPARE(w.DrawingView()->Picture().size(), w.DrawingView()->size() * picture.devicePixelRatio());
}

void TMainWindowTest::everyViewShowsItsDrawingAfterARealCalculation() {
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kDrawingPage);
    w.CmdCalculate();
    QVERIFY(w.ResultsValid);
    // Each view builds its own drawing: the sheet, the geometry and the pressures differ in size.
    std::vector<int> counts;
    for (int view : {0, 1, 2}) {
        w.ViewList()->setCurrentIndex(view);
        QVERIFY(w.DrawingView()->HasDrawing());
        QVERIFY(w.Drawing.EntCount > 0);
        counts.push_back(w.Drawing.EntCount);
    }
    QVERIFY(counts[0] != counts[1] && counts[1] != counts[2] && counts[0] != counts[2]);
}

void TMainWindowTest::qtCanvasDrawsThePrimitives() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        canvas.SetPen({TPenStyle::Solid, Rgb(0, 0, 255), 1});
        canvas.SetSolidBrush(Rgb(255, 0, 0));
        canvas.Polygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
        canvas.SetClearBrush();
        canvas.Ellipse({60, 10, 91, 41});
        TFont font;
        font.Height = 20;
        canvas.Text({100, 80}, u"Ž", font, Rgb(0, 128, 0), TTextAlign::Right);
        font.Angle = 900;
        canvas.Text({180, 80}, u"Ž", font, Rgb(0, 128, 0), TTextAlign::Left);
    }
    QCOMPARE(image.pixelColor(25, 25), QColor(255, 0, 0));  // filled
    QCOMPARE(image.pixelColor(10, 25), QColor(0, 0, 255));  // outlined with the pen
    QCOMPARE(image.pixelColor(75, 25), QColor(Qt::white));  // a clear brush leaves the inside
    QCOMPARE(image.pixelColor(60, 25), QColor(0, 0, 255));
    // Right-aligned text ends at its point; the baseline is the point's height.
    QVERIFY(HasInk(image, QRect(80, 60, 20, 20)));
    QVERIFY(!HasInk(image, QRect(102, 50, 40, 30)));
    QVERIFY(!HasInk(image, QRect(80, 82, 20, 18)));
    // Turned by 90 degrees counter-clockwise, the text runs upwards from its point.
    QVERIFY(HasInk(image, QRect(160, 55, 20, 25)));
    QVERIFY(!HasInk(image, QRect(184, 40, 16, 60)));
    QVERIFY(!HasInk(image, QRect(160, 84, 40, 16)));
}

void TMainWindowTest::saveProposesPositionAndOpenRestores() {
    QTemporaryDir dir;
    const QString path = dir.filePath("temelj.vrk");
    TTestWindow w;
    w.SavePath = path;
    Type(w, "B", "3,15");
    QVERIFY(w.CmdSave());
    QCOMPARE(w.ProposedSave, QString("POZ T1.vrk"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(w.FileName, path);
    QCOMPARE(w.StatusText(), QString("Spremljeno: temelj.vrk"));
    QCOMPARE(w.StatusColor(), w.palette().color(QPalette::WindowText));
    QVERIFY(w.windowTitle().startsWith("[*]temelj.vrk - Vornak"));
    QVERIFY(!w.isWindowModified());
    // The next save proposes the same file.
    QVERIFY(w.CmdSave());
    QCOMPARE(w.ProposedSave, path);

    // A file from elsewhere with more decimals than the box shows: the box's value is used.
    TVornakInput other;
    SetExampleData(other);
    other.B = 2.4567;
    other.NumLC = 1;
    SaveProject(other, dir.filePath("drugi.vrk").toStdString());

    w.ViewList()->setCurrentIndex(1);
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    QVERIFY(w.DrawingView()->HasDrawing());
    w.OpenPath = dir.filePath("drugi.vrk");
    w.CmdOpen();
    QVERIFY(w.Errors.isEmpty());
    QCOMPARE(w.FileName, dir.filePath("drugi.vrk"));
    QCOMPARE(w.StatusText(), QString("Učitano: drugi.vrk"));
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,46"));
    QCOMPARE(w.Grid()->rowCount(), 1);
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QVERIFY(!w.ResultsValid);
    QVERIFY(!w.DrawingView()->HasDrawing());
    QVERIFY(!w.isWindowModified());
    w.ReadForm();
    QCOMPARE(w.Input.B, 2.46);

    w.OpenPath = path;
    w.CmdOpen();
    QCOMPARE(w.FieldByKey("B")->text(), QString("3,15"));
    QCOMPARE(w.Grid()->rowCount(), 3);
}

void TMainWindowTest::saveWarnsAboutCharactersOutsideCodePage() {
    QTemporaryDir dir;
    TTestWindow w;
    w.SavePath = dir.filePath("a.vrk");
    Type(w, "Projekt", QString::fromUtf8("Projekt 中"));
    QVERIFY(w.CmdSave());
    QCOMPARE(w.Warnings.size(), 1);
    QVERIFY(w.Warnings[0].contains(QString::fromUtf8("中")));
    // Saved all the same; the warning does not make the input count as unsaved.
    QVERIFY(!w.InputChanged());
}

void TMainWindowTest::fileErrorsLeaveProjectIntact() {
    QTemporaryDir dir;
    const QString good = dir.filePath("dobar.vrk");
    TTestWindow w;
    w.SavePath = good;
    QVERIFY(w.CmdSave());
    const QByteArray onDisk = [&] {
        QFile f(good);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString status = w.StatusText();

    // Writing where a folder stands fails; the current file name and the status line stay.
    Type(w, "B", "2,90");
    w.SavePath = dir.path();
    QVERIFY(!w.CmdSave());
    QCOMPARE(w.Errors.size(), 1);
    QVERIFY2(w.Errors[0].contains(dir.path()), qPrintable(w.Errors[0]));
    QCOMPARE(w.FileName, good);
    QCOMPARE(w.StatusText(), status);
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), onDisk);

    // A file that cannot be read leaves the input in the form as it was.
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    w.OpenPath = dir.filePath("nema.vrk");
    w.CmdOpen();
    QCOMPARE(w.Errors.size(), 2);
    QVERIFY(w.Errors[1].contains("nema.vrk"));
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,90"));
    QCOMPARE(w.FileName, good);
    QCOMPARE(w.StatusText(), status);
}

void TMainWindowTest::newAsksAndResets() {
    TTestWindow w;
    w.FileName = "/tmp/x.vrk";
    w.ViewList()->setCurrentIndex(1);
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    Type(w, "B", "3,00");
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    const QString status = w.StatusText();

    w.YesNoAnswers = {false};
    w.CmdNew();
    QCOMPARE(w.Questions, QStringList{"Postaviti početne (primjer) podatke?"});
    QCOMPARE(w.FieldByKey("B")->text(), QString("3,00"));
    QCOMPARE(w.FileName, QString("/tmp/x.vrk"));
    QVERIFY(w.ResultsValid);
    QVERIFY(w.DrawingView()->HasDrawing());

    w.YesNoAnswers = {true};
    w.CmdNew();
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,40"));
    QVERIFY(w.FileName.isEmpty());
    QVERIFY(!w.ResultsValid);
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QCOMPARE(w.StatusText(), status);
    QVERIFY(!w.DrawingView()->HasDrawing());
}

void TMainWindowTest::changedInputAsksBeforeOpenNewAndClose() {
    QTemporaryDir dir;
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Unchanged input: no question.
    w.OpenPath.clear();
    w.CmdOpen();
    QCOMPARE(w.UnsavedQuestions, 0);
    QVERIFY(!w.isWindowModified());

    w.Grid()->SetCellText(0, 2, "1600");
    QVERIFY(w.InputChanged());
    QVERIFY(w.isWindowModified());

    // Cancel keeps the window and the input.
    w.UnsavedAnswer = TUnsavedAnswer::Cancel;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    w.OpenPath = dir.filePath("nikad.vrk");
    w.CmdOpen();
    QCOMPARE(w.UnsavedQuestions, 2);
    QVERIFY(w.Errors.isEmpty());  // the open dialog never came

    // Save, then go on: the project is written first.
    w.UnsavedAnswer = TUnsavedAnswer::Save;
    w.SavePath = dir.filePath("spremljen.vrk");
    w.YesNoAnswers = {true};
    w.CmdNew();
    QCOMPARE(w.UnsavedQuestions, 3);
    QVERIFY(QFileInfo::exists(w.SavePath));
    QCOMPARE(w.Grid()->CellText(0, 2), QString("1500,0"));

    // Typing a value back to what was saved is no change.
    Type(w, "B", "2,5");
    QVERIFY(w.InputChanged());
    Type(w, "B", "2,40");
    QVERIFY(!w.InputChanged());

    Type(w, "Projekt", "novo");
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    QVERIFY(w.close());
    QCOMPARE(w.UnsavedQuestions, 4);
}

void TMainWindowTest::commandLineOpensExistingFileOnly() {
    QTemporaryDir dir;
    TVornakInput in;
    SetExampleData(in);
    in.B = 3.6;
    const QString path = dir.filePath("arg.vrk");
    SaveProject(in, path.toStdString());

    TTestWindow opened({path});
    QCOMPARE(opened.FieldByKey("B")->text(), QString("3,60"));
    QCOMPARE(opened.FileName, QFileInfo(path).absoluteFilePath());
    QVERIFY(opened.windowTitle().startsWith("[*]arg.vrk - "));
    QVERIFY(!opened.InputChanged());

    TTestWindow missing({dir.filePath("nema.vrk")});
    QCOMPARE(missing.FieldByKey("B")->text(), QString("2,40"));
    QVERIFY(missing.FileName.isEmpty());
}

void TMainWindowTest::shortcutsRunTheCommands() {
    QTemporaryDir dir;
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.FieldByKey("B")->setFocus();
    w.FakeCalculation = CheckedCalculation(1);
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(w.StatusText(), QString("Temelj NE ZADOVOLJAVA (1 provjera) - vidi sažetak."));
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kResultsPage));

    w.SavePath = dir.filePath("tipke.vrk");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(w.SavePath));
    w.OpenPath = w.SavePath;
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.StatusText(), QString("Učitano: tipke.vrk"));
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.Questions, QStringList{"Postaviti početne (primjer) podatke?"});
}

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"

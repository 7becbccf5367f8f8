// Window tests without a display: binding of the input, the load grid, the calculation's
// verdict, the drawing page and the project commands with their dialogs answered by the test.
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <map>
#include <set>

#include "calc/calculate.h"
#include "model/input_fields.h"
#include "model/project_file.h"
#include "text/markup.h"
#include "ui/drawing_page.h"
#include "ui/drawing_view.h"
#include "ui/input_form.h"
#include "ui/load_grid.h"
#include "ui/loads_page.h"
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

// Keys as the keyboard sends them: each to the widget that has the focus when it is pressed.
void TypeKeys(const QString& text) {
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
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
    void inputPageShowsTheFieldTable();
    void inputPageAlignsOneColumnPerGroup();
    void textBoxesTakeNoMoreThanTheFileKeeps();
    void formRoundTripWithDecimalCommas();
    void badTextKeepsPreviousValue_data();
    void badTextKeepsPreviousValue();
    void minFiRoundsHalvesToEven_data();
    void minFiRoundsHalvesToEven();
    void outOfRangeListIndexReadsAsZero();
    void classListShowsC12FirstKeepingItsCode();
    void updateEnabledForEveryShapeAndMethod_data();
    void updateEnabledForEveryShapeAndMethod();
    void gridStopsAtThirtyRows();
    void gridDeletesLastRowAndEmptiesTheOnlyOne();
    void gridRefusesRowsWithoutN_data();
    void gridRefusesRowsWithoutN();
    void gridRoundTripThroughTheFile();
    void drawingExportsCalculateFirst_data();
    void drawingExportsCalculateFirst();
    void gridCommitsAnOpenCellEditor();
    void passingCalculationShowsGreenVerdict();
    void failingCalculationCountsFailedChecks();
    void verdictKeepsOneLine();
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
    void commandLineOpensTheFileOrTellsWhy();
    void shortcutsRunTheCommands();

    void initTestCase();
    void textThatIsNoNumberIsRefused_data();
    void textThatIsNoNumberIsRefused();
    void gridCellThatIsNoNumberIsRefused();
    void leavingABoxShowsTheValueUsed_data();
    void leavingABoxShowsTheValueUsed();
    void valuesFromAFileAreShownAsUsed();
    void editsMarkTheResultsStale();
    void calculationErrorsPointAtTheirFields_data();
    void calculationErrorsPointAtTheirFields();
    void gridKeepsEveryKeyTyped_data();
    void gridKeepsEveryKeyTyped();
    void gridRowsByKeyboard();
    void newRowsStartAtTheirName_data();
    void newRowsStartAtTheirName();
    void pasteRowsFromASpreadsheet_data();
    void pasteRowsFromASpreadsheet();
    void pasteBelowTheRowsAsksNothing();
    void saveGoesToTheCurrentFile();
    void undoAndRedoOfFormAndGridEdits();
    void menuBarAndRecentFiles();
    void windowGeometryIsRemembered();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void inputPageFitsA1024PixelScreen();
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
    QCOMPARE(w.Pages()->count(), 5);
    QCOMPARE(w.Pages()->tabText(0), QString("Ulazni podaci"));
    QCOMPARE(w.Pages()->tabText(3), QString("Crtež / nacrt armature"));
    QCOMPARE(w.Pages()->tabText(4), QString("Djelovanja"));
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

// Every field the table puts on the page has its box (or list) under the table's caption, with the
// table's unit beside it; the fields kept off the page have none.
void TMainWindowTest::inputPageShowsTheFieldTable() {
    TTestWindow w;
    auto unicode = [](std::string_view markup) { return QString::fromStdU16String(MarkupToUnicode(markup)); };
    for (const TInputField& f : kInputFields) {
        const QString key = QString::fromUtf8(f.Key.data(), static_cast<qsizetype>(f.Key.size()));
        const bool list = key == "Tip" || key == "Beton" || key == "Metoda";
        QCOMPARE(w.Form()->HasField(key), f.OnPage && !list);
        if (!w.Form()->HasField(key)) continue;
        QCOMPARE(w.Form()->CaptionOf(key), unicode(f.Caption));
        QLineEdit* box = w.FieldByKey(f.Key.data());
        auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
        QVERIFY(grid != nullptr);
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
        QLayoutItem* beside = grid->itemAtPosition(row, column + 1);
        auto* unit = beside != nullptr ? qobject_cast<QLabel*>(beside->widget()) : nullptr;
        // A box with no unit may stand right before the next box's caption ("Revizija", then "Datum").
        auto isCaption = [&](const QString& text) {
            for (const TInputField& other : kInputFields)
                if (&other != &f && text == unicode(other.Caption)) return true;
            return false;
        };
        if (f.Unit.empty() || columns > 1)
            QVERIFY2(unit == nullptr || unit->text().isEmpty() || isCaption(unit->text()), qPrintable(key));
        else
            QVERIFY2(unit != nullptr && unit->text() == unicode(f.Unit), qPrintable(key));
    }
    QCOMPARE(w.Form()->CaptionOf("GamaC"), QString::fromUtf8("γ_c"));
    QCOMPARE(w.Form()->CaptionOf("FiK"), QString::fromUtf8("φ'_k - kut trenja"));
    QCOMPARE(w.Form()->CaptionOf("B1"), QString("B1 - gornja stepenica"));
    QVERIFY(!w.Form()->HasField("CijenaBetona"));
}

// In each group the captions, the boxes and the units stand in three columns, one box a row; the
// number boxes share one left edge and hold their numbers right-aligned.
void TMainWindowTest::inputPageAlignsOneColumnPerGroup() {
    TTestWindow w;
    w.resize(1400, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    std::map<QGridLayout*, std::set<int>> numberLefts;
    for (const auto& [key, box] : w.Form()->Fields()) {
        auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
        QVERIFY(grid != nullptr);
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
        QVERIFY2(column == 1, qPrintable(key));
        QLayoutItem* at = grid->itemAtPosition(row, 0);
        auto* caption = at != nullptr ? qobject_cast<QLabel*>(at->widget()) : nullptr;
        QVERIFY2(caption != nullptr && caption->text().trimmed() == w.Form()->CaptionOf(key),
                 qPrintable(key));
        const TInputField& f = InputField(key.toStdString());
        if (f.Kind == TFieldKind::Text) continue;
        QVERIFY2(box->alignment() & Qt::AlignRight, qPrintable(key));
        numberLefts[grid].insert(box->mapTo(&w, QPoint(0, 0)).x());
        // Every row's caption ends before its box begins.
        QVERIFY2(caption->mapTo(&w, QPoint(caption->width(), 0)).x() <= box->mapTo(&w, QPoint(0, 0)).x(),
                 qPrintable(key));
    }
    // The site position, geometry, materials, soil, partial factors.
    QCOMPARE(numberLefts.size(), std::size_t{5});
    for (const auto& [grid, lefts] : numberLefts)
        QCOMPARE(lefts.size(), std::size_t{1});
}

void TMainWindowTest::textBoxesTakeNoMoreThanTheFileKeeps() {
    TTestWindow w;
    QLineEdit* project = w.FieldByKey("Projekt");
    project->setText(QString(250, QChar(0x0107)));  // "ć", one character that is two bytes
    QCOMPARE(project->text().size(), 200);
    QCOMPARE(w.FieldByKey("B")->maxLength(), 32767);  // numbers keep Qt's default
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

// The classes stand weakest first; each keeps the code project files store, C12/15 its 8.
void TMainWindowTest::classListShowsC12FirstKeepingItsCode() {
    TTestWindow w;
    QStringList shown;
    for (int i = 0; i < w.ClassList()->count(); ++i)
        shown << w.ClassList()->itemText(i);
    QCOMPARE(shown, (QStringList{"C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50",
                                 "C45/55", "C50/60"}));
    for (int code = 0; code < static_cast<int>(ConcreteClasses.size()); ++code) {
        w.Input.Beton = code;
        w.FillForm();
        QCOMPARE(w.ClassList()->currentText(),
                 QString::fromUtf8(ConcreteClasses[static_cast<std::size_t>(code)].Name.data()));
        w.Input.Beton = -1;
        w.ReadForm();
        QCOMPARE(w.Input.Beton, code);
    }
    // Chosen at the top of the list, saved as 8.
    w.ClassList()->setCurrentIndex(0);
    QTemporaryDir dir;
    w.SavePath = dir.filePath("c12.vrk");
    QVERIFY(w.CmdSave());
    TVornakInput saved;
    LoadProject(saved, w.SavePath.toStdString());
    QCOMPARE(saved.Beton, 8);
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
    QCOMPARE(g->CellText(3, 3), QString("0,0"));
    QCOMPARE(g->CellText(3, 4), QString("0,0"));
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentColumn(), 1);  // the name is typed first
    QVERIFY(g->Editing());
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kLoadsPage));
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
    // "Obriši zadnju" asks like the Delete key; No keeps the row.
    w.DeleteLastCombination();
    QCOMPARE(w.Questions, QStringList{"Obrisati kombinaciju 3 \"K3 max My\"?"});
    QCOMPARE(w.Grid()->rowCount(), 3);
    w.YesNoAnswers = {true, true, true};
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
    // Nothing left to delete, nothing to ask.
    w.DeleteLastCombination();
    QCOMPARE(w.Questions.size(), 4);
    w.ReadForm();
    QCOMPARE(w.Input.NumLC, 0);
    // An empty project shows one empty, numbered row.
    w.FillForm();
    QCOMPARE(w.Grid()->rowCount(), 1);
    QCOMPARE(w.Grid()->CellText(0, 0), QString("1"));
}

void TMainWindowTest::gridRefusesRowsWithoutN_data() {
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<QString>("message");
    QTest::newRow("new row by Dodaj kombinaciju")
        << true << "Kombinacija 4 (vjetar), N_Ed [kN]: polje je prazno; upišite broj.";
    QTest::newRow("N of an existing row cleared")
        << false << "Kombinacija 2 (K2 max Mx), N_Ed [kN]: polje je prazno; upišite broj.";
}

// A row without N is never left out: the cell is marked, calculating and saving are refused with a
// message naming the row and the column, and nothing is written.
void TMainWindowTest::gridRefusesRowsWithoutN() {
    QFETCH(bool, newRow);
    QFETCH(QString, message);
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    QVERIFY(w.RunCalculation());
    TLoadGrid* g = w.Grid();
    int row = 1;
    if (newRow) {
        w.AddCombination();
        g->CloseEdit();  // the name editor it opened
        row = 3;
        g->SetCellText(row, 1, "vjetar");
        g->SetCellText(row, 3, "50");
        g->SetCellText(row, 4, "300");
    } else {
        g->SetCellText(row, 2, "  ");
    }
    QVERIFY(g->CellMarked(row, 2));
    QCOMPARE(g->item(row, 2)->toolTip(), QString("polje je prazno; upišite broj."));
    QVERIFY(w.ResultsStale());
    QVERIFY(!w.RunCalculation());
    QCOMPARE(w.Errors.last(), message);
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kLoadsPage));
    QCOMPARE(g->currentRow(), row);
    QCOMPARE(g->currentColumn(), 2);

    QTemporaryDir dir;
    w.SavePath = dir.filePath("bez_n.vrk");
    QVERIFY(!w.CmdSave());
    QCOMPARE(w.Errors.last(), message);
    QVERIFY(!QFileInfo::exists(w.SavePath));

    // An emptied moment is 0 and says so; the row is then complete once N is typed.
    g->SetCellText(row, 3, "");
    QCOMPARE(g->CellText(row, 3), QString("0,0"));
    g->SetCellText(row, 2, "800");
    QVERIFY(!g->CellMarked(row, 2));
    QVERIFY(w.RunCalculation());
    w.ReadForm();
    QCOMPARE(w.Input.NumLC, newRow ? 4 : 3);
}

void TMainWindowTest::drawingExportsCalculateFirst_data() {
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("changed input, automatic calculation off") << "3,00" << true;
    QTest::newRow("input the calculation refuses") << "-1" << false;
}

// "Kopiraj" (and so "Spremi crtež..." and the print, which take the same path) calculate the form
// first: the drawing is of the values on screen, or there is none and the page says why.
void TMainWindowTest::drawingExportsCalculateFirst() {
    QFETCH(QString, b);
    QFETCH(bool, succeeds);
    TTestWindow w;
    w.SetLiveCalculation(false);
    auto* copy = w.DrawingPage()->findChild<QPushButton*>("Kopiraj");
    auto* save = w.DrawingPage()->findChild<QPushButton*>("Spremi crtež...");
    QVERIFY(!copy->isEnabled() && !save->isEnabled());  // nothing to give before a calculation
    QVERIFY(w.RunCalculation());
    QVERIFY(copy->isEnabled() && save->isEnabled());
    Type(w, "B", b);
    QVERIFY(w.ResultsStale());
    QApplication::clipboard()->clear();
    emit w.DrawingPage()->CopyRequested();
    QCOMPARE(w.DrawingView()->HasDrawing(), succeeds);
    QCOMPARE(copy->isEnabled(), succeeds);
    QCOMPARE(save->isEnabled(), succeeds);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied != nullptr && copied->hasFormat("image/svg+xml"), succeeds);
    if (succeeds) {
        QCOMPARE(w.Input.B, 3.0);
        QVERIFY(!w.ResultsStale());
    } else {
        QCOMPARE(w.Errors.size(), 1);
        // A second try stops again, before any file dialog.
        emit w.DrawingPage()->SaveRequested();
        QCOMPARE(w.Errors.size(), 2);
    }
    w.SetLiveCalculation(true);
}

// What the grid shows is what the file holds: edit, save, open again, compare row by row.
void TMainWindowTest::gridRoundTripThroughTheFile() {
    TTestWindow w;
    TLoadGrid* g = w.Grid();
    w.AddCombination();
    g->CloseEdit();
    g->SetCellText(3, 1, "vjetar");
    g->SetCellText(3, 2, "420,5");
    g->SetCellText(3, 3, "50");
    g->SetCellText(3, 4, "-300");
    g->SetCellText(0, 1, "K1 izmijenjen");
    g->SetCellText(1, 4, "");  // an emptied moment is 0
    const QList<QStringList> shown = g->Rows();
    QTemporaryDir dir;
    w.SavePath = dir.filePath("kruzno.vrk");
    QVERIFY(w.CmdSave());
    TTestWindow back;
    back.OpenPath = w.SavePath;
    back.CmdOpen();
    QVERIFY(back.Errors.isEmpty());
    QCOMPARE(back.Grid()->Rows(), shown);
    QCOMPARE(back.GridCounter()->text(), QString("4 / 30"));
    // Every number read from the file is usable: no cell is marked.
    for (int r = 0; r < back.Grid()->rowCount(); ++r)
        for (int c = 1; c < TLoadGrid::kColumns; ++c)
            QVERIFY2(!back.Grid()->CellMarked(r, c), qPrintable(QString("%1/%2").arg(r).arg(c)));
}

void TMainWindowTest::gridCommitsAnOpenCellEditor() {
    // F5 starts the calculation without taking the focus from a cell being edited.
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
    TLoadGrid* g = w.Grid();
    g->setFocus();
    g->setCurrentCell(0, 2);
    TypeKeys("1750,5");
    QVERIFY(g->Editing());
    w.ReadForm();
    QCOMPARE(w.Input.LC[0].N, 1750.5);

    // Tab moves on cell by cell and passes over the fixed number column.
    g->setCurrentCell(0, 4);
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
    QCOMPARE(w.StatusText(), QString("Temelj ZADOVOLJAVA.  Armatura: 13Ø14/18,0 (x),  11Ø14/18,0 (y)"));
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
    QCOMPARE(w.StatusText(),
             QString("Temelj NE ZADOVOLJAVA (2 provjere): Provjera 1 120 %, Provjera 2 120 %"));
    QCOMPARE(w.StatusColor(), kRed);
    QVERIFY(w.ResultsValid);
    QVERIFY(w.Errors.isEmpty());
    w.FakeCalculation = CheckedCalculation(1);
    w.CmdCalculate();
    QCOMPARE(w.StatusText(), QString("Temelj NE ZADOVOLJAVA (1 provjera): Provjera 1 120 %"));
}

// A long verdict takes one line, shortened with "...", the whole of it in the tooltip: the pages
// below do not move when it comes.
void TMainWindowTest::verdictKeepsOneLine() {
    TTestWindow w;
    w.resize(1022, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int height = w.StatusLabel()->height();
    const int pagesTop = w.Pages()->mapTo(&w, QPoint(0, 0)).y();
    // On its own line under the buttons, a verdict of five failed checks shows whole at 1024 pixels.
    w.FakeCalculation = CheckedCalculation(5);
    w.CmdCalculate();
    QApplication::processEvents();
    QVERIFY(w.StatusText().endsWith("Provjera 5 120 %"));
    QVERIFY(!w.StatusLabel()->Elided());
    QCOMPARE(w.StatusLabel()->height(), height);
    w.FakeCalculation = CheckedCalculation(10);
    w.CmdCalculate();
    QApplication::processEvents();
    const QString verdict = w.StatusText();
    QVERIFY(verdict.startsWith("Temelj NE ZADOVOLJAVA (10 provjera): Provjera 1 120 %, "));
    QVERIFY(verdict.endsWith("Provjera 10 120 %"));
    QVERIFY(w.StatusLabel()->Elided());
    QVERIFY(w.StatusLabel()->text().endsWith(QChar(0x2026)));
    QCOMPARE(w.StatusLabel()->toolTip(), verdict);
    QCOMPARE(w.StatusLabel()->height(), height);
    QCOMPARE(w.Pages()->mapTo(&w, QPoint(0, 0)).y(), pagesTop);
    // Wide enough, the whole verdict shows.
    w.resize(1900, 700);
    QTRY_VERIFY(!w.StatusLabel()->Elided());
    QCOMPARE(w.StatusLabel()->text(), verdict);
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
    // The report shows the messages in its plain text.
    const QString plain = QString::fromStdString(MarkupToPlain(w.Result.ErrorText)).section('\r', 0, 0);
    QVERIFY(!plain.isEmpty());
    QVERIFY2(w.Memo()->toPlainText().contains(plain), qPrintable(plain));
    QCOMPARE(w.StatusText(), QString("Greška u podacima - vidi karticu Rezultati."));
    QCOMPARE(w.StatusColor(), kRed);
    // The window points at the box the message names rather than at the report.
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kInputPage));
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
    // No drawing, no drawing buttons; and the report page says how to get one.
    const QList<QPushButton*> buttons = w.DrawingPage()->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 5);
    for (QPushButton* b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QCOMPARE(w.Memo()->placeholderText(), QString("Pritisnite F5 za proračun"));

    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    QVERIFY(w.DrawingView()->HasDrawing());
    for (QPushButton* b : buttons)
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    QCOMPARE(w.Drawing.EntCount > 0, true);
    picture = w.DrawingView()->Picture();
    QVERIFY(HasInk(picture, middle));
    // The fitted drawing keeps a white margin of 10 pixels.
    QVERIFY(!HasInk(picture, QRect(0, 0, picture.width(), 9)));

    // A failed calculation leaves no drawing of other values: the page says why instead.
    w.FakeCalculation = nullptr;
    Type(w, "B", "0");
    w.CmdCalculate();
    QVERIFY(!w.ResultsValid);
    QVERIFY(!w.DrawingView()->HasDrawing());
    QVERIFY(HasInk(w.DrawingView()->Picture(), prompt));
    for (QPushButton* b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));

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
    // The status line keeps its text; the save is told at the foot of the window.
    QCOMPARE(w.StatusText(), QString("Unesite podatke i pokrenite proračun."));
    QCOMPARE(w.TransientText(), QString("Spremljeno: temelj.vrk"));
    QVERIFY(w.windowTitle().startsWith("[*]temelj.vrk - Vornak"));
    QVERIFY(!w.isWindowModified());
    // The next save proposes the same file.
    QVERIFY(w.CmdSave());
    QCOMPARE(w.ProposedSave, path);

    // A file from elsewhere with more decimals than the box usually shows: the box shows them all,
    // so the window calculates what the command-line tool calculates from the same file.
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
    QCOMPARE(w.TransientText(), QString("Učitano: drugi.vrk"));
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,4567"));
    QCOMPARE(w.Grid()->rowCount(), 1);
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QVERIFY(!w.ResultsValid);
    QVERIFY(!w.DrawingView()->HasDrawing());
    QVERIFY(!w.isWindowModified());
    w.ReadForm();
    TVornakInput fromFile;
    LoadProject(fromFile, dir.filePath("drugi.vrk").toStdString());
    QCOMPARE(QByteArray::fromStdString(ProjectFileText(w.Input)),
             QByteArray::fromStdString(ProjectFileText(fromFile)));
    QCOMPARE(w.Input.B, 2.4567);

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

    // Cancelling the question about unsaved changes keeps everything.
    w.UnsavedAnswer = TUnsavedAnswer::Cancel;
    w.CmdNew();
    QCOMPARE(w.FieldByKey("B")->text(), QString("3,00"));
    QCOMPARE(w.FileName, QString("/tmp/x.vrk"));
    QVERIFY(w.ResultsValid);
    QVERIFY(w.DrawingView()->HasDrawing());

    // Discarding them is the only question: the starting data follow without a second one.
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    w.CmdNew();
    QVERIFY(w.Questions.isEmpty());
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,40"));
    QVERIFY(w.FileName.isEmpty());
    QVERIFY(!w.ResultsValid);
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    // The verdict of the project left behind goes with it.
    QCOMPARE(w.StatusText(), QString("Unesite podatke i pokrenite proračun."));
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

void TMainWindowTest::commandLineOpensTheFileOrTellsWhy() {
    QTemporaryDir dir;
    TVornakInput in;
    SetExampleData(in);
    in.B = 3.6;
    const QString path = dir.filePath("arg.vrk");
    SaveProject(in, path.toStdString());

    // Opened as soon as the event loop runs, with the window on screen.
    TTestWindow opened({path});
    QTRY_COMPARE(opened.FieldByKey("B")->text(), QString("3,60"));
    QCOMPARE(opened.FileName, QFileInfo(path).absoluteFilePath());
    QVERIFY(opened.windowTitle().startsWith("[*]arg.vrk - "));
    QVERIFY(!opened.InputChanged());
    QVERIFY(opened.Errors.isEmpty());

    // A file that cannot be opened is told, naming it; the example stays.
    QVERIFY(QFile::link(dir.filePath("nema.vrk"), dir.filePath("visi.vrk")));
    QVERIFY(QFile::link(dir.filePath("petlja2.vrk"), dir.filePath("petlja1.vrk")));
    QVERIFY(QFile::link(dir.filePath("petlja1.vrk"), dir.filePath("petlja2.vrk")));
    QFile other(dir.filePath("tekst.vrk"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("nije projekt\n");
    other.close();
    const struct {
        const char* Name;
        const char* Reason;
        int Status;
    } bad[] = {{"nema.vrk", "nije moguće pročitati", 3},
               {"visi.vrk", "nije moguće pročitati", 3},
               {"petlja1.vrk", "nije moguće pročitati", 3},
               {"tekst.vrk", "ne sadrži podatke projekta", 2}};
    for (const auto& b : bad) {
        const QString file = dir.filePath(b.Name);
        TTestWindow w({file});
        QTRY_COMPARE(w.Errors.size(), 1);
        QVERIFY2(w.Errors[0].contains(file) && w.Errors[0].contains(QString::fromUtf8(b.Reason)),
                 qPrintable(w.Errors[0]));
        QCOMPARE(w.FieldByKey("B")->text(), QString("2,40"));
        QVERIFY(w.FileName.isEmpty());
        QCOMPARE(w.OpenFromCommandLine({file}), b.Status);
    }

    // Values that cannot be read: opened with their defaults, and told in one message.
    QFile unreadable(dir.filePath("necitljivo.vrk"));
    QVERIFY(unreadable.open(QIODevice::WriteOnly));
    unreadable.write("[Geo]\nB=3,5m\nL=2,2\n[Tlo]\nEs=nan\n");
    unreadable.close();
    TTestWindow w({unreadable.fileName()});
    QTRY_COMPARE(w.Warnings.size(), 1);
    QVERIFY2(w.Warnings[0].contains("[Geo] B=\"3,5m\": nije broj; uzeto je 2,4.") &&
                 w.Warnings[0].contains("[Tlo] Es=\"nan\""),
             qPrintable(w.Warnings[0]));
    QCOMPARE(w.FieldByKey("L")->text(), QString("2,20"));
    QCOMPARE(w.FileName, unreadable.fileName());
}

void TMainWindowTest::shortcutsRunTheCommands() {
    QTemporaryDir dir;
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.FieldByKey("B")->setFocus();
    w.FakeCalculation = CheckedCalculation(1);
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(w.StatusText(), QString("Temelj NE ZADOVOLJAVA (1 provjera): Provjera 1 120 %"));
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kResultsPage));

    w.SavePath = dir.filePath("tipke.vrk");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(w.SavePath));
    w.OpenPath = w.SavePath;
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.TransientText(), QString("Učitano: tipke.vrk"));
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.Questions.isEmpty());
    QVERIFY(w.FileName.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The window calculates and saves only what it shows

void TMainWindowTest::initTestCase() {
    // Recent files go to a settings file: the tests' own, emptied first.
    QStandardPaths::setTestModeEnabled(true);
    QSettings("Vornak", "Vornak").clear();
}

void TMainWindowTest::textThatIsNoNumberIsRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "B"
                             << "abc"
                             << "B - duljina (smjer x): \"abc\" nije broj.";
    QTest::newRow("unit") << "H"
                          << "0,8m"
                          << "H - ukupna visina: \"0,8m\" nije broj.";
    QTest::newRow("letter O for zero") << "B"
                                       << "3,2O"
                                       << "B - duljina (smjer x): \"3,2O\" nije broj.";
    QTest::newRow("two separators") << "Df"
                                    << "1,2,5"
                                    << "Df - dubina temeljenja: \"1,2,5\" nije broj.";
    QTest::newRow("empty") << "GamaC"
                           << ""
                           << "γ_c: nije upisan broj.";
    QTest::newRow("thousands point") << "Es"
                                     << "2.100"
                                     << "E_s - modul stišljivosti: \"2.100\" je dvosmisleno - napišite 2100 "
                                        "ili 2,1.";
}

void TMainWindowTest::textThatIsNoNumberIsRefused() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.vrk");
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.SavePath = path;
    QVERIFY(w.CmdSave());
    int calculations = 0;
    w.FakeCalculation = [&calculations](const TVornakInput& in, TCalcResult& r, TReport& rep) {
        ++calculations;
        CheckedCalculation(0)(in, r, rep);
    };
    w.Pages()->setCurrentIndex(TFrmMain::kResultsPage);
    QLineEdit* box = w.FieldByKey(key);
    box->setText(text);
    // Marked as typed, with the reason in the tooltip; the title shows the change.
    QCOMPARE(w.Form()->MarkOf(key), QString("invalid"));
    QVERIFY(message.endsWith(box->toolTip()));
    QVERIFY(w.isWindowModified());

    QVERIFY(!w.RunCalculation());
    QCOMPARE(calculations, 0);
    QCOMPARE(w.Errors, QStringList{message});
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kInputPage));
    QCOMPARE(QApplication::focusWidget(), box);

    // Saving is refused as well: the file keeps what it held.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY(!w.CmdSaveToCurrent());
    QVERIFY(!w.CmdSave());
    QCOMPARE(w.Errors.size(), 3);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    // A number clears the mark and calculates.
    box->setText("2,5");
    QCOMPARE(w.Form()->MarkOf(key), QString());
    QVERIFY(w.RunCalculation());
    QCOMPARE(calculations, 1);
}

void TMainWindowTest::gridCellThatIsNoNumberIsRefused() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    w.Grid()->SetCellText(1, 2, "2.100");
    w.Grid()->SetCellText(2, 4, "12 kNm");
    QVERIFY(w.Grid()->CellMarked(1, 2));
    QVERIFY(w.Grid()->CellMarked(2, 4));
    QVERIFY(w.isWindowModified());
    QVERIFY(!w.RunCalculation());
    QCOMPARE(w.Errors,
             QStringList{
                 "Kombinacija 2 (K2 max Mx), N_Ed [kN]: \"2.100\" je dvosmisleno - napišite 2100 ili 2,1."});
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kLoadsPage));
    QCOMPARE(w.Grid()->currentRow(), 1);
    QCOMPARE(w.Grid()->currentColumn(), 2);
    w.Grid()->SetCellText(1, 2, "2100");
    QCOMPARE(w.Grid()->CellText(1, 2), QString("2100,0"));
    QVERIFY(!w.RunCalculation());
    QCOMPARE(w.Errors.last(), QString("Kombinacija 3 (K3 max My), M_Ed,y [kNm]: \"12 kNm\" nije broj."));
}

void TMainWindowTest::leavingABoxShowsTheValueUsed_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("used");
    QTest::newRow("fewer decimals") << "B"
                                    << "2,4"
                                    << "2,40" << 2.4;
    QTest::newRow("decimal point") << "B"
                                   << " 2.75 "
                                   << "2,75" << 2.75;
    QTest::newRow("more decimals kept") << "B"
                                        << "2,4567"
                                        << "2,4567" << 2.4567;
    QTest::newRow("beyond the file's precision") << "B"
                                                 << "2,45678"
                                                 << "2,4568" << 2.4568;
    QTest::newRow("exponent") << "GamaBet"
                              << "2,5e1"
                              << "25,0" << 25.0;
    QTest::newRow("whole number box") << "Fyk"
                                      << "500,0"
                                      << "500" << 500.0;
    QTest::newRow("not a number stays") << "B"
                                        << "abc"
                                        << "abc" << 2.4;
}

void TMainWindowTest::leavingABoxShowsTheValueUsed() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, used);
    TTestWindow w;
    QLineEdit* box = w.FieldByKey(key);
    box->setText(typed);
    emit box->editingFinished();
    QCOMPARE(box->text(), shown);
    w.ReadForm();
    QCOMPARE(key == "B" ? w.Input.B : key == "Fyk" ? w.Input.Fyk : w.Input.GamaBet, used);
}

void TMainWindowTest::valuesFromAFileAreShownAsUsed() {
    // What the file holds beyond a box's usual decimals is shown, so it is also what is used.
    TTestWindow w;
    w.Input.B = 2.4568;
    w.Input.Wk = 0.25;
    w.Input.LC[0].N = 0.04;
    w.Input.LC[1].Mx = -12.345;
    w.FillForm();
    QCOMPARE(w.FieldByKey("B")->text(), QString("2,4568"));
    QCOMPARE(w.FieldByKey("Wk")->text(), QString("0,25"));
    QCOMPARE(w.FieldByKey("H")->text(), QString("0,60"));
    QCOMPARE(w.Grid()->CellText(0, 2), QString("0,04"));
    QCOMPARE(w.Grid()->CellText(1, 3), QString("-12,345"));
    const TVornakInput before = w.Input;
    w.ReadForm();
    QCOMPARE(QByteArray::fromStdString(ProjectFileText(w.Input)),
             QByteArray::fromStdString(ProjectFileText(before)));
}

void TMainWindowTest::editsMarkTheResultsStale() {
    TTestWindow w;
    w.FakeCalculation = CheckedCalculation(0);
    QVERIFY(!w.ResultsStale());
    w.CmdCalculate();
    const QString verdict = w.StatusText();
    QVERIFY(!w.ResultsStale());
    QVERIFY(w.StaleBar(TFrmMain::kResultsPage)->isHidden());

    Type(w, "B", "2,5");
    QVERIFY(w.ResultsStale());
    QVERIFY(!w.StaleBar(TFrmMain::kResultsPage)->isHidden());
    QVERIFY(!w.StaleBar(TFrmMain::kDrawingPage)->isHidden());
    QCOMPARE(w.StaleBar(TFrmMain::kResultsPage)->text(),
             QString("Rezultati ne odgovaraju unosu - pritisnite F5"));
    QCOMPARE(w.StatusText(), verdict);  // kept, but greyed
    QVERIFY(w.StatusColor() != kGreen);
    QCOMPARE(w.StatusLabel()->toolTip(), "Rezultati ne odgovaraju unosu - pritisnite F5\n" + verdict);

    // Typed back to what was calculated: the results match again.
    Type(w, "B", "2,40");
    QVERIFY(!w.ResultsStale());
    QCOMPARE(w.StatusColor(), kGreen);

    // A grid edit, a list choice and a text that is no number all make the results stale.
    w.Grid()->SetCellText(0, 3, "70");
    QVERIFY(w.ResultsStale());
    w.CmdCalculate();
    QVERIFY(!w.ResultsStale());
    w.ClassList()->setCurrentIndex(5);
    QVERIFY(w.ResultsStale());
    w.CmdCalculate();
    Type(w, "L", "x");
    QVERIFY(w.ResultsStale());

    // A new project has no results to be stale.
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    w.YesNoAnswers = {true};
    w.CmdNew();
    QVERIFY(!w.ResultsStale());
    QVERIFY(w.StaleBar(TFrmMain::kDrawingPage)->isHidden());
}

void TMainWindowTest::calculationErrorsPointAtTheirFields_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<int>("messages");
    // A message names the boxes of the values it compared; of those, the one typed in is marked.
    QTest::newRow("B zero") << "B"
                            << "0" << int(TFrmMain::kInputPage) << QStringList{"B"} << 1;
    QTest::newRow("L negative") << "L"
                                << "-1" << int(TFrmMain::kInputPage) << QStringList{"L"} << 1;
    QTest::newRow("column wider") << "Bc"
                                  << "3" << int(TFrmMain::kInputPage) << QStringList{"Bc"} << 1;
    QTest::newRow("footing narrower") << "B"
                                      << "0,3" << int(TFrmMain::kInputPage) << QStringList{"B"} << 1;
    QTest::newRow("cover") << "Cnom"
                           << "10" << int(TFrmMain::kInputPage) << QStringList{"Cnom"} << 1;
    QTest::newRow("spacings") << "SMin"
                              << "400" << int(TFrmMain::kInputPage) << QStringList{"SMin"} << 1;
    QTest::newRow("factor") << "GamaRv"
                            << "0" << int(TFrmMain::kInputPage) << QStringList{"GamaRv"} << 1;
    QTest::newRow("combination") << ""
                                 << "-5" << int(TFrmMain::kLoadsPage) << QStringList{} << 1;
}

void TMainWindowTest::calculationErrorsPointAtTheirFields() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QStringList, marked);
    QFETCH(int, messages);
    TTestWindow w;
    w.Pages()->setCurrentIndex(TFrmMain::kResultsPage);
    if (key.isEmpty())
        w.Grid()->SetCellText(1, 2, text);
    else
        Type(w, key.toUtf8().constData(), text);
    QVERIFY(!w.RunCalculation());
    QCOMPARE(w.Errors.size(), 1);
    QCOMPARE(w.Errors[0].count('\n') + 1, messages);
    QCOMPARE(w.Pages()->currentIndex(), page);
    // The report shows the messages in its plain text.
    const QString plain = QString::fromStdString(MarkupToPlain(w.Result.ErrorText)).section('\r', 0, 0);
    QVERIFY(!plain.isEmpty());
    QVERIFY2(w.Memo()->toPlainText().contains(plain), qPrintable(plain));
    // The box says why in the words of the page ("γ_R,v (tlo): ..."), as the error box does.
    for (const QString& k : marked) {
        QCOMPARE(w.FieldByKey(k.toUtf8().constData())->toolTip(), w.Errors[0]);
        if (k == "GamaRv") QVERIFY(w.Errors[0].startsWith(QString::fromUtf8("γ_R,v (tlo): mora biti")));
    }
    for (const auto& [k, box] : w.Fields())
        QVERIFY2((w.Form()->MarkOf(k) == "error") == marked.contains(k), qPrintable(k));
    if (key.isEmpty()) {
        QVERIFY(w.Grid()->CellMarked(1, 2));
        QVERIFY(!w.Grid()->CellMarked(0, 2));
        QCOMPARE(w.Grid()->currentRow(), 1);
    }
    // The marks go with the next calculation.
    w.FakeCalculation = CheckedCalculation(0);
    QVERIFY(w.RunCalculation());
    for (const auto& [k, box] : w.Fields())
        QVERIFY2(w.Form()->MarkOf(k).isEmpty(), qPrintable(k));
    QVERIFY(!w.Grid()->CellMarked(1, 2));
}

void TMainWindowTest::gridKeepsEveryKeyTyped_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("N") << 2 << "1501"
                       << "1501,0";
    QTest::newRow("name") << 1 << "K1 stalno"
                          << "K1 stalno";
}

void TMainWindowTest::gridKeepsEveryKeyTyped() {
    // A click on the cell that is already current, then typing at once.
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
    TLoadGrid* g = w.Grid();
    g->setFocus();
    g->setCurrentCell(0, column);
    const QPoint centre = g->visualItemRect(g->item(0, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centre);
    TypeKeys(typed);
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // a delayed edit would come now
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(g->CellText(0, column), shown);
}

void TMainWindowTest::gridRowsByKeyboard() {
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
    TLoadGrid* g = w.Grid();
    QCOMPARE(w.GridCounter()->text(), QString("3 / 30"));

    // Tab on the last cell goes on into a new row.
    g->setFocus();
    g->setCurrentCell(2, 4);
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(g->rowCount(), 4);
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentColumn(), 1);
    QCOMPARE(g->CellText(3, 0), QString("4"));
    QCOMPARE(w.GridCounter()->text(), QString("4 / 30"));

    // Insert adds a row below the current one; the rows are numbered anew.
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_Insert);
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->CellText(1, 1), QString("K2"));
    QCOMPARE(g->CellText(2, 1), QString("K2 max Mx"));
    QCOMPARE(g->CellText(4, 0), QString("5"));

    // Delete asks with the row's name; No keeps it, Yes removes it.
    g->setCurrentCell(2, 2);
    w.YesNoAnswers = {false};
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(w.Questions.last(), QString("Obrisati kombinaciju 3 \"K2 max Mx\"?"));
    QCOMPARE(g->rowCount(), 5);
    w.YesNoAnswers = {true};
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(g->rowCount(), 4);
    QCOMPARE(g->CellText(2, 1), QString("K3 max My"));
    QCOMPARE(g->CellText(2, 0), QString("3"));
    QCOMPARE(w.GridCounter()->text(), QString("4 / 30"));

    // No row beyond 30 by Tab or Insert.
    while (g->rowCount() < 30)
        g->InsertCombination(g->rowCount() - 1);
    g->setCurrentCell(29, 4);
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Insert);
    QCOMPARE(g->rowCount(), 30);
    QCOMPARE(w.GridCounter()->text(), QString("30 / 30"));
}

void TMainWindowTest::newRowsStartAtTheirName_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");  // where the new row stands
    QTest::newRow("Tab while editing the last cell") << "tab-editing" << 3;
    QTest::newRow("Tab on the last cell") << "tab" << 3;
    QTest::newRow("Insert") << "insert" << 1;
    QTest::newRow("Dodaj kombinaciju from the input page") << "button" << 3;
    QTest::newRow("Uredi menu from the input page") << "menu" << 1;
}

// Every way of adding a row leaves the keyboard in the new row's name, on the grid's page: what is
// typed next is the name.
void TMainWindowTest::newRowsStartAtTheirName() {
    QFETCH(QString, how);
    QFETCH(int, row);
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TLoadGrid* g = w.Grid();
    g->setCurrentCell(0, 2);
    if (how == "tab-editing" || how == "tab" || how == "insert") {
        w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
        g->setFocus();
    }
    if (how == "tab-editing") {
        g->setCurrentCell(2, 4);
        TypeKeys("5");
        QVERIFY(g->Editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(g->CellText(2, 4), QString("5,0"));
    } else if (how == "tab") {
        g->setCurrentCell(2, 4);
        QTest::keyClick(g, Qt::Key_Tab);
    } else if (how == "insert") {
        QTest::keyClick(g, Qt::Key_Insert);
    } else if (how == "button") {
        w.FieldByKey("B")->setFocus();
        auto* add = w.findChild<TLoadsPage*>()->findChild<QPushButton*>();
        QCOMPARE(add->text(), QString("Dodaj kombinaciju"));
        add->click();
    } else {
        w.FieldByKey("B")->setFocus();
        for (QAction* a : w.EditMenu()->actions())
            if (a->text().startsWith("&Dodaj kombinaciju")) a->trigger();
    }
    QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kLoadsPage));
    QCOMPARE(g->rowCount(), 4);
    QCOMPARE(g->currentRow(), row);
    QCOMPARE(g->currentColumn(), 1);
    QVERIFY(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
    TypeKeys("vjetar");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(g->CellText(row, 1), QString("vjetar"));
    QCOMPARE(g->CellText(row, 2), QString());
}

void TMainWindowTest::pasteRowsFromASpreadsheet_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("how");          // "keys": Ctrl+V in the grid; "menu": from the input page
    QTest::addColumn<QList<bool>>("answers");  // to the question about rows written over
    QTest::addColumn<QString>("question");     // empty: none asked
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("row2");  // name, N, Mx, My of the second row after the paste
    const QString overTwo =
        "Zalijepljeni retci zamijenit će kombinacije 1 \"K1 max N\", 2 \"K2 max Mx\". Nastaviti?";
    QTest::newRow("header, comma, four columns")
        << "Naziv\tN [kN]\tMx\tMy\r\nG+Q\t1200,5\t10\t-20,25\r\nG+W\t900\t0,5\t3\r\n"
        << "keys" << QList<bool>{true} << overTwo << QStringList{}
        << QStringList{"G+W", "900,0", "0,5", "3,0"};
    QTest::newRow("point, two columns, unnamed") << "A\t1000.5\n\t800.25\n"
                                                 << "keys" << QList<bool>{true} << overTwo << QStringList{}
                                                 << QStringList{"K2", "800,25", "0,0", "0,0"};
    QTest::newRow("five columns with the number") << "1\tA\t1000\t1\t2\n2\tB\t1100\t3\t4"
                                                  << "menu" << QList<bool>{true} << overTwo << QStringList{}
                                                  << QStringList{"B", "1100,0", "3,0", "4,0"};
    QTest::newRow("written over rows refused") << "A\t1000\nB\t1100"
                                               << "menu" << QList<bool>{false} << overTwo << QStringList{}
                                               << QStringList{"K2 max Mx", "1100,0", "180,0", "40,0"};
    QTest::newRow("bad rows") << "A\t1000\t0\t0\nB\tabc\t0\t0\nC\t1000\t2.500\t0\nD\n"
                              << "keys" << QList<bool>{} << QString()
                              << QStringList{"Redak 2, N_Ed [kN]: \"abc\" nije broj.",
                                             "Redak 3, M_Ed,x [kNm]: \"2.500\" je dvosmisleno - napišite "
                                             "2500 ili 2,5.",
                                             "Redak 4: 1 stupaca, a očekuje se 2 do 5 (naziv, N, M_x, M_y)."}
                              << QStringList{"K2 max Mx", "1100,0", "180,0", "40,0"};
}

void TMainWindowTest::pasteRowsFromASpreadsheet() {
    QFETCH(QString, clipboard);
    QFETCH(QString, how);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, question);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, row2);
    TTestWindow w;
    w.YesNoAnswers = answers;
    w.Grid()->setCurrentCell(0, 1);
    const int rowsBefore = w.Grid()->rowCount();
    QApplication::clipboard()->setText(clipboard);
    if (how == "keys") {
        QTest::keyClick(w.Grid(), Qt::Key_V, Qt::ControlModifier);
    } else {
        for (QAction* a : w.EditMenu()->actions())
            if (a->text().startsWith("&Zalijepi retke")) a->trigger();
        QCOMPARE(w.Pages()->currentIndex(), int(TFrmMain::kLoadsPage));
    }
    QCOMPARE(w.Questions, question.isEmpty() ? QStringList{} : QStringList{question});
    const bool pasted = errors.isEmpty() && answers.value(0);
    if (errors.isEmpty()) {
        QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.join('|')));
    } else {
        QCOMPARE(w.Errors.size(), 1);
        QCOMPARE(w.Errors[0], "Retci nisu zalijepljeni:\n" + errors.join('\n'));
    }
    if (!pasted) QCOMPARE(w.Grid()->rowCount(), rowsBefore);
    for (int c = 1; c < 5; ++c)
        QCOMPARE(w.Grid()->CellText(1, c), row2[c - 1]);
    // One paste, one undo step.
    if (pasted) {
        w.CmdUndo();
        QCOMPARE(w.Grid()->CellText(1, 1), QString("K2 max Mx"));
        QCOMPARE(w.Grid()->rowCount(), rowsBefore);
    }
}

// Rows pasted below the last combination write over nothing and ask nothing.
void TMainWindowTest::pasteBelowTheRowsAsksNothing() {
    TTestWindow w;
    w.AddCombination();
    w.Grid()->CloseEdit();
    QApplication::clipboard()->setText("vjetar\t420\t50\t-300\nsnijeg\t900");
    w.CmdPasteRows();
    QVERIFY(w.Questions.isEmpty());
    QVERIFY(w.Errors.isEmpty());
    QCOMPARE(w.Grid()->rowCount(), 5);
    QCOMPARE(w.Grid()->Rows().at(3), (QStringList{"vjetar", "420,0", "50,0", "-300,0"}));
    QCOMPARE(w.Grid()->CellText(4, 1), QString("snijeg"));
}

void TMainWindowTest::saveGoesToTheCurrentFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("trenutni.vrk");
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.FakeCalculation = CheckedCalculation(0);
    w.CmdCalculate();
    const QString verdict = w.StatusText();
    // A new project asks for its file once.
    w.SavePath = path;
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.ProposedSave, QString("POZ T1.vrk"));
    QCOMPARE(w.FileName, path);

    // Then Ctrl+S writes to it without a dialog, and the verdict stays in the status line.
    w.ProposedSave.clear();
    w.SavePath = dir.filePath("nikad.vrk");
    w.FieldByKey("B")->setFocus();
    Type(w, "B", "3,10");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.ProposedSave.isEmpty());
    QVERIFY(!QFileInfo::exists(w.SavePath));
    TVornakInput saved;
    LoadProject(saved, path.toStdString());
    QCOMPARE(saved.B, 3.1);
    QCOMPARE(w.StatusText(), verdict);
    QCOMPARE(w.TransientText(), QString("Spremljeno: trenutni.vrk"));
    QVERIFY(!w.isWindowModified());

    // Ctrl+Shift+S asks, proposing the current file.
    w.SavePath = dir.filePath("kopija.vrk");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.ProposedSave, path);
    QCOMPARE(w.FileName, dir.filePath("kopija.vrk"));
}

void TMainWindowTest::undoAndRedoOfFormAndGridEdits() {
    TTestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Pages()->setCurrentIndex(TFrmMain::kLoadsPage);
    TLoadGrid* g = w.Grid();
    g->setFocus();
    g->setCurrentCell(0, 2);
    TypeKeys("1600");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(g->CellText(0, 2), QString("1600,0"));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->CellText(0, 2), QString("1500,0"));
    QVERIFY(!w.isWindowModified());
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(g->CellText(0, 2), QString("1600,0"));
    QVERIFY(w.isWindowModified());

    // A row removed and the text being typed in a box, undone in turn: Ctrl+Z in the box undoes
    // the form, not only the box.
    w.YesNoAnswers = {true};
    w.DeleteLastCombination();
    QCOMPARE(g->rowCount(), 2);
    QApplication::processEvents();  // the event loop turns between two edits of a user
    w.Pages()->setCurrentIndex(TFrmMain::kInputPage);
    QLineEdit* box = w.FieldByKey("H");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "0,75");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QString("0,60"));
    QCOMPARE(g->rowCount(), 2);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(g->CellText(2, 1), QString("K3 max My"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QString("0,75"));
    QCOMPARE(g->rowCount(), 2);

    // Opening or starting a project starts a new history.
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    w.YesNoAnswers = {true};
    w.CmdNew();
    QVERIFY(!w.UndoStack()->canUndo());
}

void TMainWindowTest::menuBarAndRecentFiles() {
    QSettings("Vornak", "Vornak").clear();
    TTestWindow w;
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"&Datoteka", "&Uredi", "&Proračun", "&Izvoz", "P&omoć"}));
    QCOMPARE(w.ExportMenu()->actions().size(), 3);
    for (QAction* a : w.ExportMenu()->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QVERIFY(w.FileMenu()->actions().contains(w.PrintAnchor()));

    // The last eight files opened or saved, the newest first, each once.
    QTemporaryDir dir;
    w.UnsavedAnswer = TUnsavedAnswer::Discard;
    for (int i = 1; i <= 10; ++i) {
        w.SavePath = dir.filePath(QString("p%1.vrk").arg(i));
        QVERIFY(w.CmdSave());
    }
    w.OpenPath = dir.filePath("p5.vrk");
    w.CmdOpen();
    const QStringList recent = w.RecentFiles();
    QCOMPARE(recent.size(), 8);
    QCOMPARE(recent[0], dir.filePath("p5.vrk"));
    QCOMPARE(recent[1], dir.filePath("p10.vrk"));
    QCOMPARE(recent.count(dir.filePath("p5.vrk")), 1);
    QVERIFY(!recent.contains(dir.filePath("p2.vrk")));

    // A recent file that has gone away is reported and leaves the list.
    QFile::remove(dir.filePath("p10.vrk"));
    QVERIFY(!w.OpenRecent(dir.filePath("p10.vrk")));
    QCOMPARE(w.Errors.size(), 1);
    // In Croatian only, without the C library's English words.
    QCOMPARE(w.Errors[0],
             "Datoteku \"" + dir.filePath("p10.vrk") + "\" nije moguće pročitati: Datoteka ne postoji.");
    QVERIFY(!w.RecentFiles().contains(dir.filePath("p10.vrk")));
    QVERIFY(w.OpenRecent(dir.filePath("p9.vrk")));
    QCOMPARE(w.FileName, dir.filePath("p9.vrk"));
}

void TMainWindowTest::windowGeometryIsRemembered() {
    QSettings("Vornak", "Vornak").remove("windowGeometry");
    {
        TTestWindow first;
        QVERIFY(!first.RestoreWindowGeometry());
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(QRect(40, 50, 900, 620));
        QApplication::processEvents();
        QVERIFY(first.close());
    }
    TTestWindow next;
    QVERIFY(next.RestoreWindowGeometry());
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.size(), QSize(900, 620));
    // A window that is not closed (changes kept, Cancel) keeps the earlier place.
    next.resize(1000, 640);
    next.FieldByKey("B")->setText("3,00");
    next.UnsavedAnswer = TUnsavedAnswer::Cancel;
    QVERIFY(!next.close());
    TTestWindow third;
    QVERIFY(third.RestoreWindowGeometry());
    QCOMPARE(third.size(), QSize(900, 620));
}

void TMainWindowTest::windowFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    const QMargins frame(1, 24, 1, 1);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1050) << QRect(410, 196, 1100, 680);
    // The screen is narrower than the window: the window takes its width, the title bar stays on it.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 740) << QRect(1, 41, 1022, 680);
    QTest::newRow("800x600 below a panel") << QRect(0, 30, 800, 570) << QRect(1, 54, 798, 545);
}

void TMainWindowTest::windowFitsTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(PlaceOnScreen(QSize(1100, 680), QMargins(1, 24, 1, 1), available), expected);
}

void TMainWindowTest::inputPageFitsA1024PixelScreen() {
    TTestWindow w;
    w.resize(1022, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    QVERIFY(!w.Form()->horizontalScrollBar()->isVisible());
    // Every box stays reachable, wherever the columns stand.
    QVERIFY(w.Form()->widget()->width() <= w.Form()->viewport()->width());
}

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"

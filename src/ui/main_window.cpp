// The main window: the input pages bound to the input record, the load combinations, the
// calculation with its verdict, the report, the drawing page and the project commands.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "loads/combinations.h"
#include "model/input_fields.h"
#include "model/project_file.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "ui/about_dialog.h"
#include "ui/action_table.h"
#include "ui/actions_page.h"
#include "ui/advice_panel.h"
#include "ui/drawing_page.h"
#include "ui/drawing_view.h"
#include "ui/export_commands.h"
#include "ui/field_help.h"
#include "ui/import_loads_dialog.h"
#include "ui/input_form.h"
#include "ui/live_calculation.h"
#include "ui/load_grid.h"
#include "ui/loads_page.h"
#include "ui/message_fields.h"
#include "ui/optimize_dialog.h"
#include "ui/print_commands.h"
#include "ui/results_overview.h"
#include "ui/results_page.h"
#include "ui/verdict_label.h"

namespace vornak {

namespace {

const char* const kCaption = "Vornak - proračun prema HRN EN 1997-1 i HRN EN 1992-1-1";

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Report and message texts end their lines with CR LF; Qt's text widgets want LF alone.
QString ToDisplayText(const std::string& text) {
    QString s = Q(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// What decides whether the input changed: the project file text (what a save would write) and
// the texts as typed, since the file replaces characters that code page 1250 cannot hold.
QByteArray StateKey(const TVornakInput& in) {
    std::string key = ProjectFileText(in);
    for (const TInputField& f : kInputFields)
        if (f.Kind == TFieldKind::Text) key += '\n' + in.*(f.Text);
    for (int i = 0; i < in.NumLC && i < kMaxLoadCases; ++i)
        key += '\n' + in.LC[static_cast<std::size_t>(i)].Naziv;
    return QByteArray::fromStdString(key);
}

const char* const kStaleText = "Rezultati ne odgovaraju unosu - pritisnite F5";
const char* const kLiveKey = "liveCalculation";
constexpr int kTransientMs = 6000;

QLabel* NewStaleBar() {
    auto* bar = new QLabel(QString::fromUtf8(kStaleText));
    bar->setStyleSheet(
        "QLabel { background-color: #fff3b0; color: #5a4a00; padding: 4px 8px; "
        "border-bottom: 1px solid #d8c060; font-weight: bold; }");
    bar->hide();
    return bar;
}

QColor ColorOf(TStatusColor color, const QPalette& palette) {
    switch (color) {
        case TStatusColor::Red:
            return QColor(255, 0, 0);
        case TStatusColor::Green:
            return QColor(0, 128, 0);
        case TStatusColor::WindowText:
            break;
    }
    return palette.color(QPalette::WindowText);
}

}  // namespace

TFrmMain::TFrmMain(const QStringList& args, QWidget* parent)
    : QMainWindow(parent), exportDialogs_(std::make_unique<TExportDialogs>(this)) {
    SetExampleData(Input);
    live_ = new TLiveCalculation(
        [this] { return LiveSnapshot(); },
        [](const TVornakInput& in, TCalcResult& result, TReport& report) { Calculate(in, result, report); },
        [this](TLiveOutcome& outcome) { ApplyLive(outcome); },
        [this](const QString& error) { SetStatus("Proračun nije uspio: " + error, TStatusColor::Red); },
        this);
    live_->SetEnabled(QSettings("Vornak", "Vornak").value(kLiveKey, true).toBool());
    history_ = new TFormHistory([this] { return CaptureState(); },
                                [this](const TFormState& state) { RestoreState(state); }, this);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BuildCommands(outer);
    pages_ = new QTabWidget(central);
    outer->addWidget(pages_, 1);
    setCentralWidget(central);
    // The pages in their order; each Build adds its own tab (a further page goes in the same way).
    BuildInputPage();
    BuildLoadsPage();
    BuildResultsPage();
    BuildDrawingPage();
    BuildActionsPage();

    statusBar()->setSizeGripEnabled(true);
    // Ctrl+Z and Ctrl+Shift+Z undo the form, not the text of one box.
    qApp->installEventFilter(this);

    resize(1100, 680);
    FillForm();
    MarkSaved();
    ResetHistory();
    UpdateTitle();
    // Opened once the event loop runs: the window is then on screen to carry an error message, and
    // a subclass's ShowError is the one called.
    if (!args.isEmpty()) QTimer::singleShot(0, this, [this, args] { OpenFromCommandLine(args); });
}

TFrmMain::~TFrmMain() {
    // The pages are destroyed after the members (by QWidget's destructor), and closing them can still
    // signal, as a box whose editing finishes: nothing may reach this window's handlers any more.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// ---------------------------------------------------------------------------------------------
// Construction

void TFrmMain::BuildCommands(QVBoxLayout* outer) {
    auto* panel = new QWidget;
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(4);
    fileMenu_ = menuBar()->addMenu("&Datoteka");
    editMenu_ = menuBar()->addMenu("&Uredi");
    calcMenu_ = menuBar()->addMenu("&Proračun");
    exportMenu_ = menuBar()->addMenu("&Izvoz");
    helpMenu_ = menuBar()->addMenu("P&omoć");
    enum { File, Edit, Calc, Export, Help };
    using K = QKeySequence;
    auto run = [this](auto f) { return [this, f](bool) { f(*this); }; };
    auto exported = [this](void (*cmd)(TProjectHandle&, TExportDialogs&)) {
        return [this, cmd](bool) { cmd(*this, *exportDialogs_); };
    };
    using A = TActionSpec;
    const std::vector<TActionSpec> table = {
        A::Command(File, "&Novi", K(Qt::CTRL | Qt::Key_N), run([](TFrmMain& w) { w.CmdNew(); }))
            .OnToolBar("Novi", 60, 0, "Novi projekt (Ctrl+N)"),
        A::Command(File, "&Otvori...", K(Qt::CTRL | Qt::Key_O), run([](TFrmMain& w) { w.CmdOpen(); }))
            .OnToolBar("Otvori...", 70, 0, "Otvori projekt (Ctrl+O)"),
        A::Separator(File),  // the recent files go above it
        A::Command(File, "&Spremi", K(Qt::CTRL | Qt::Key_S), run([](TFrmMain& w) { w.CmdSaveToCurrent(); })),
        A::Command(File, "Spremi &kao...", K(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                   run([](TFrmMain& w) { w.CmdSave(); }))
            .OnToolBar("Spremi...", 70, 0, "Spremi projekt kao... (Ctrl+Shift+S)"),
        A::Separator(File),
        A::Command(Calc, "&Proračunaj", K(Qt::Key_F5), run([](TFrmMain& w) { w.CmdCalculate(); }))
            .OnToolBar("PRORAČUN", 100, 12, "Proračun (F5)", true),
        A::Command(Export, "Ispis u &Word...", {}, exported(&CmdWord))
            .OnToolBar("Ispis u Word", 100, 8, "Izvještaj s crtežima kao Word (.docx) ili RTF dokument"),
        A::Command(Export, "Izvoz &DXF...", {}, exported(&CmdDxf))
            .OnToolBar("Izvoz DXF", 90, 0,
                       "Tri DXF crteža: nacrt armature, geometrija i kontaktna naprezanja"),
        A::Command(Export, "Izvoz &IFC...", {}, exported(&CmdIfc))
            .OnToolBar("Izvoz IFC", 90, 0, "IFC 2x3 model temelja s armaturom"),
        A::Command(File, "Ispis / PDF...", K(Qt::CTRL | Qt::Key_P),
                   run([](TProjectHandle& p) { CmdPrint(p); }))
            .OnToolBar("Ispis / PDF...", 0, 0, "Pregled ispisa i ispis (Ctrl+P)"),
        A::Command(File, "Spremi PDF...", {}, run([](TProjectHandle& p) { CmdSavePdf(p); }))
            .OnToolBar("Spremi PDF...", 0, 0, "Proračun i crteži u mjerilu kao PDF"),
        A::Separator(File),  // PrintAnchor(): commands hooked in later go above it
        A::Command(File, "&Izlaz", K(Qt::CTRL | Qt::Key_Q), run([](TFrmMain& w) { w.close(); })),
        // Always enabled: an edit is recorded when it ends, which may be the moment Ctrl+Z is pressed.
        A::Command(Edit, "&Poništi", K(Qt::CTRL | Qt::Key_Z), run([](TFrmMain& w) { w.CmdUndo(); })),
        A::Command(Edit, "P&onovi", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                   run([](TFrmMain& w) { w.CmdRedo(); })),
        A::Separator(Edit),
        // Insert, Delete and Ctrl+V act in the grid itself; the menu shows them and works from anywhere.
        A::Command(Edit, "&Dodaj kombinaciju\tInsert", {}, run([](TFrmMain& w) { w.InsertCombination(); })),
        A::Command(Edit, "&Obriši kombinaciju\tDelete", {}, run([](TFrmMain& w) {
                       const int row = w.Grid()->currentRow();
                       w.DeleteCombination(row >= 0 ? row : w.Grid()->rowCount() - 1);
                   })),
        A::Command(Edit, "&Zalijepi retke kombinacija\tCtrl+V", {},
                   run([](TFrmMain& w) { w.CmdPasteRows(); })),
        A::Command(Calc, "&Automatski proračun", {}, [this](bool on) { SetLiveCalculation(on); })
            .WithCheck(live_->Enabled(), "Proračun nakon svake izmjene dok su svi podaci ispravni"),
        A::Command(Calc, "&Optimizacija dimenzija...", {}, run([](TProjectHandle& p) { CmdOptimize(p); })),
        A::Command(Help, "&Pomoć", K(K::HelpContents), run([](TFrmMain& w) { ShowHelpPage(&w); })),
        A::Command(Help, "O &programu", {}, run([](TFrmMain& w) { ShowAboutDialog(&w); })),
        A::Command(Help, "O &Qt-u", {}, [](bool) { QApplication::aboutQt(); }),
    };
    const TBuiltActions built =
        AddActions(*this, {fileMenu_, editMenu_, calcMenu_, exportMenu_, helpMenu_}, bar, table);
    toolButtons_ = built.Buttons;
    for (QAction* a : built.Actions)
        if (a != nullptr && a->isCheckable()) liveAction_ = a;
    // Printing and PDF go above the separator over "Izlaz"; the recent files below "Otvori...".
    printAnchor_ = built.Actions[12];
    recentMenu_ = new QMenu("Nedavne &datoteke", this);
    fileMenu_->insertMenu(built.Actions[2], recentMenu_);
    UpdateRecentMenu();

    bar->addStretch(1);
    outer->addWidget(panel);
    // The verdict on a line of its own under the buttons, the whole width of the window: beside
    // them a small screen left it a few letters.
    status_ = new TVerdictLabel;
    status_->setContentsMargins(10, 0, 10, 4);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    status_->setObjectName("Status");
    outer->addWidget(status_);
    SetStatus("Unesite podatke i pokrenite proračun.", TStatusColor::WindowText);
}

QPushButton* TFrmMain::ToolButton(const QString& caption) const {
    for (QPushButton* b : toolButtons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void TFrmMain::BuildInputPage() {
    form_ = new TInputForm;
    connect(form_, &TInputForm::Edited, this, &TFrmMain::InputEdited);
    connect(form_, &TInputForm::Edited, live_, &TLiveCalculation::Edited);
    connect(form_, &TInputForm::Committed, this, &TFrmMain::ScheduleRecord);
    connect(form_, &TInputForm::ShapeChanged, this, &TFrmMain::ShapeChanged);
    connect(form_, &TInputForm::MethodChanged, this, &TFrmMain::MethodChanged);
    pages_->addTab(form_, "Ulazni podaci");
}

void TFrmMain::BuildLoadsPage() {
    loadsPage_ = new TLoadsPage;
    grid_ = loadsPage_->Grid();
    connect(loadsPage_, &TLoadsPage::AddRequested, this, &TFrmMain::AddCombination);
    connect(loadsPage_, &TLoadsPage::DeleteLastRequested, this, &TFrmMain::DeleteLastCombination);
    auto changed = [this] {
        if (filling_ || history_->Restoring()) return;
        InputEdited();
        live_->Edited();
        ScheduleRecord();
    };
    connect(grid_, &QTableWidget::itemChanged, this, changed);
    connect(grid_, &TLoadGrid::RowsChanged, this, changed);
    connect(grid_, &TLoadGrid::DeleteRequested, this, &TFrmMain::DeleteCombination);
    connect(grid_, &TLoadGrid::PasteRequested, this, &TFrmMain::CmdPasteRows);
    pages_->addTab(loadsPage_, "Opterećenja");
}

// Load cases and their combinations: the last page, so that the other pages keep their places.
void TFrmMain::BuildActionsPage() {
    actions_ = new TActionsPage;
    connect(actions_, &TActionsPage::Edited, this, &TFrmMain::UpdateActionsNote);
    connect(actions_, &TActionsPage::Edited, this, [this] {
        if (filling_ || history_->Restoring()) return;
        InputEdited();
        live_->Edited();
        ScheduleRecord();
    });
    connect(actions_, &TActionsPage::ImportRequested, this, [this] {
        TImportLoadsDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted && dialog.CanImport()) actions_->SetActions(dialog.Actions());
    });
    pages_->addTab(actions_, "Djelovanja");
}

void TFrmMain::BuildResultsPage() {
    memo_ = new QPlainTextEdit;
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The plain-text report lines its tables up in columns: a fixed-pitch font is a must.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(9);
    memo_->setFont(mono);
    memo_->setPlaceholderText("Pritisnite F5 za proračun");
    staleReport_ = NewStaleBar();
    resultsPage_ = new TResultsPage(memo_, staleReport_);
    pages_->addTab(resultsPage_, "Rezultati proračuna");
    advice_ = new TAdvicePanel;
    resultsPage_->PanelSlot()->addWidget(advice_);
}

void TFrmMain::BuildDrawingPage() {
    staleDrawing_ = NewStaleBar();
    drawingPage_ = new TDrawingPage(Drawing, staleDrawing_);
    viewList_ = drawingPage_->ViewList();
    drawingView_ = drawingPage_->View();
    connect(drawingPage_, &TDrawingPage::DrawingChoiceChanged, this, &TFrmMain::ViewChanged);
    auto title = [this] { return QString::fromStdString(Input.Pozicija) + " - " + viewList_->currentText(); };
    // Like every export, the drawing's are calculated afresh from the form and stop when that fails.
    connect(drawingPage_, &TDrawingPage::SaveRequested, this, [this, title] {
        if (!RunCalculation()) return;
        drawingPage_->CmdSaveDrawing(title(),
                                     SafeFileName(Q(Input.Pozicija) + " " + viewList_->currentText()));
    });
    connect(drawingPage_, &TDrawingPage::PrintRequested, this, [this, title] {
        if (RunCalculation() && drawingView_->HasDrawing()) PrintDrawing(Drawing, title(), this);
    });
    connect(drawingPage_, &TDrawingPage::CopyRequested, this, [this] {
        if (RunCalculation() && drawingView_->HasDrawing()) drawingView_->CopyToClipboard();
    });
    pages_->addTab(drawingPage_, "Crtež / nacrt armature");
}

// ---------------------------------------------------------------------------------------------
// Binding

void TFrmMain::FillForm() {
    filling_ = true;
    form_->Fill(Input);
    grid_->Fill(Input);
    actions_->Fill(Input);
    filling_ = false;
    UpdateActionsNote();
    UpdateGridCounter();
    UpdateTitle();
}

void TFrmMain::ReadForm() {
    grid_->CommitEdit();
    actions_->CommitEdit();
    ReadFormInto(Input);
}

void TFrmMain::ReadFormInto(TVornakInput& in) const {
    form_->ReadInto(in);
    grid_->ReadInto(in);
    actions_->ReadInto(in);
}

void TFrmMain::UpdateEnabled() {
    form_->UpdateEnabled();
}

void TFrmMain::ShapeChanged() {
    ResultsValid = false;
    UpdateTitle();
}

void TFrmMain::MethodChanged() {
    ResultsValid = false;
    UpdateTitle();
}

void TFrmMain::AddCombination() {
    pages_->setCurrentIndex(kLoadsPage);
    grid_->AddCombination();
}

void TFrmMain::InsertCombination() {
    pages_->setCurrentIndex(kLoadsPage);
    grid_->InsertCombination(grid_->currentRow());
}

// Asks like the Delete key: a button is no safer from a slip than a key.
void TFrmMain::DeleteLastCombination() {
    if (grid_->EmptyProject()) return;  // nothing left to delete
    DeleteCombination(grid_->rowCount() - 1);
}

void TFrmMain::DeleteCombination(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    QString name = grid_->CellText(row, 1).trimmed();
    if (name.isEmpty()) name = "K" + QString::number(row + 1);
    if (!AskYesNo("Obrisati kombinaciju " + QString::number(row + 1) + " \"" + name + "\"?")) return;
    grid_->RemoveCombination(row);
}

void TFrmMain::CmdPasteRows() {
    // From the menu the rows go where the grid shows them.
    pages_->setCurrentIndex(kLoadsPage);
    auto replace = [this](const QList<int>& rows) {
        QStringList names;
        for (int r : rows) {
            QString name = grid_->CellText(r, 1).trimmed();
            if (name.isEmpty()) name = "K" + QString::number(r + 1);
            names << QString::number(r + 1) + " \"" + name + "\"";
        }
        return AskYesNo((rows.size() == 1 ? "Zalijepljeni retci zamijenit će kombinaciju "
                                          : "Zalijepljeni retci zamijenit će kombinacije ") +
                        names.join(", ") + ". Nastaviti?");
    };
    const QStringList errors = grid_->PasteRows(QApplication::clipboard()->text(), replace);
    if (!errors.isEmpty()) {
        ShowError("Retci nisu zalijepljeni:\n" + errors.join('\n'));
        return;
    }
    history_->Record();
}

void TFrmMain::UpdateActionsNote() {
    const int cases = actions_->CaseCount();
    form_->SetLoadCasesUsed(cases > 0);
    if (cases == 0) {
        loadsPage_->SetActionsNote(QString());
        return;
    }
    const int count = actions_->CombinationCount();
    const QString used = actions_->TooManyCombinations()
                             ? QString("više od 500 kombinacija, koliko proračun ne prima")
                             : Q(CountText(count, "kombinaciju generiranu", "kombinacije generirane",
                                           "kombinacija generiranih")) +
                                   " iz njih";
    loadsPage_->SetActionsNote("Projekt ima " +
                               Q(CountText(cases, "djelovanje", "djelovanja", "djelovanja")) +
                               " (stranica \"Djelovanja\"): proračun koristi " + used +
                               ". Ove ručno unesene kombinacije se ne koriste.");
}

void TFrmMain::UpdateGridCounter() {
    loadsPage_->UpdateCounter();
}

// ---------------------------------------------------------------------------------------------
// Checking the form and pointing at what is wrong

bool TFrmMain::CheckForm() {
    grid_->CommitEdit();
    actions_->CommitEdit();
    if (const std::optional<TFormProblem> p = form_->FirstProblem()) {
        pages_->setCurrentIndex(kInputPage);
        QLineEdit* edit = FieldByKey(p->Key);
        form_->ensureWidgetVisible(edit);
        edit->setFocus();
        edit->selectAll();
        ShowError(p->Message);
        return false;
    }
    if (const std::optional<TCellProblem> c = grid_->FirstProblem()) {
        pages_->setCurrentIndex(kLoadsPage);
        grid_->CloseEdit();
        grid_->setCurrentCell(c->Row, c->Column);
        grid_->setFocus();
        ShowError(c->Message);
        return false;
    }
    if (const std::optional<TCellProblem> c = actions_->FirstProblem()) {
        pages_->setCurrentWidget(actions_);
        if (c->Row < 0) {
            actions_->FactorBox(c->Column)->setFocus();
        } else {
            actions_->CasesGrid()->setCurrentCell(c->Row, c->Column);
            actions_->CasesGrid()->setFocus();
        }
        ShowError(c->Message);
        return false;
    }
    return true;
}

// Marks every box and grid row that a validation message names and brings the first into view;
// a failed calculation whose messages name no box shows the results page.
void TFrmMain::PointAtMessages() {
    const TMarked marked = MarkNamedFields(Result.InputMessages, Input, *form_, *grid_);
    pages_->setCurrentIndex(marked.First == nullptr ? kResultsPage
                            : marked.First == grid_ ? kLoadsPage
                                                    : kInputPage);
    if (marked.First == nullptr) return;
    if (marked.First != grid_) form_->ensureWidgetVisible(marked.First);
    marked.First->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Calculation and results

void TFrmMain::CalculateProject() {
    Calculate(Input, Result, Report);
}

bool TFrmMain::RunCalculation() {
    // This calculation reads the form as it is now: a live one under way is out of date.
    live_->Cancel();
    if (!CheckForm()) return false;
    ReadForm();
    form_->ClearHighlights();
    grid_->ClearHighlights();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CalculateProject();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // The result was cleared part way: no drawing may be built from it.
        ResultsValid = false;
        ShowFailedDrawing(Q(ErrorMessage(e)));
        ShowError(Q(ErrorMessage(e)));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return ShowOutcome(true);
}

// Shows Report and Result: the report, its overview, the verdict and the drawing. Interactive (F5,
// an export) a failed calculation also points at the boxes its messages name and says why in a
// box; a live calculation only shows it, so typing goes on undisturbed.
bool TFrmMain::ShowOutcome(bool interactive) {
    const int scrolled = memo_->verticalScrollBar()->value();
    memo_->setPlainText(ToDisplayText(Report.AsText()));
    if (!interactive) memo_->verticalScrollBar()->setValue(scrolled);
    hasResults_ = true;
    calcKey_ = FormKey();
    SetStale(false);
    const bool success = Result.NumChecks > 0 && Result.ErrorText.empty();
    ResultsValid = success;
    // Advice for every design that got as far as its checks, also an aborted one.
    if (Result.NumChecks > 0)
        advice_->ShowFor(Input);
    else
        advice_->Clear();
    if (!success) {
        resultsPage_->ShowResults({}, Report);
        SetStatus("Greška u podacima - vidi karticu Rezultati.", TStatusColor::Red);
        // The symbols as the input page shows them ("γ_c (beton)").
        QString message = QString::fromStdU16String(MarkupToUnicode(Result.ErrorText))
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                              .trimmed();
        if (message.isEmpty()) message = "Proračun nije proveo nijednu provjeru.";
        ShowFailedDrawing(message);
        if (!interactive) return false;
        PointAtMessages();
        ShowError(message);
        return false;
    }

    // Names and forces of the combinations the calculation used: with load cases the generated ones.
    const TVornakInput used = WithGeneratedCombinations(Input);
    std::vector<TOverviewRow> rows = OverviewRows(Result, used);
    const QString failed = FailedVerdict(rows);
    resultsPage_->ShowResults(std::move(rows), Report);
    if (!failed.isEmpty()) {
        SetStatus(failed, TStatusColor::Red);
    } else {
        auto bars = [](const TBarSet& b) {
            return std::to_string(b.NumBars) + "Ø" + std::to_string(b.Dia) + "/" +
                   FloatToTextComma(1, b.Spacing / 10.0);
        };
        const std::string text = bars(Result.BarX) + " (x),  " + bars(Result.BarY) + " (y)";
        SetStatus("Temelj ZADOVOLJAVA.  Armatura: " + Q(MarkupToPlain(text)), TStatusColor::Green);
    }
    drawingPage_->SetCombinations(used, Result, true);
    RefreshDrawing();
    return true;
}

std::optional<TLiveSnapshot> TFrmMain::LiveSnapshot() const {
    if (form_->FirstProblem() || grid_->FirstProblem() || actions_->FirstProblem()) return std::nullopt;
    TLiveSnapshot snap{Input, FormKey()};
    ReadFormInto(snap.Input);
    return snap;
}

void TFrmMain::ApplyLive(TLiveOutcome& outcome) {
    // The form changed after the copy was taken (an edit that has not restarted the pause yet).
    if (outcome.Key != FormKey()) return;
    Input = std::move(outcome.Input);
    Result = std::move(outcome.Result);
    Report = std::move(outcome.Report);
    form_->ClearHighlights();
    grid_->ClearHighlights();
    ShowOutcome(false);
}

void TFrmMain::CmdCalculate() {
    if (RunCalculation()) pages_->setCurrentIndex(kResultsPage);
}

void TFrmMain::SetStatus(const QString& text, TStatusColor color) {
    statusColor_ = color;
    status_->SetFullText(text);
    SetStale(stale_);
}

void TFrmMain::SetStale(bool stale) {
    stale_ = stale;
    for (QLabel* bar : {staleReport_, staleDrawing_})
        if (bar != nullptr) bar->setVisible(stale);
    if (resultsPage_ != nullptr) resultsPage_->Overview()->SetStale(stale);
    // The verdict stays readable but greyed: it belongs to input that is no longer in the form.
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, stale ? QColor(150, 150, 150) : ColorOf(statusColor_, palette()));
    status_->setPalette(pal);
    status_->setToolTip(stale ? QString::fromUtf8(kStaleText) + "\n" + status_->FullText()
                              : status_->FullText());
}

void TFrmMain::SetExportDialogs(std::unique_ptr<TExportDialogs> dialogs) {
    exportDialogs_ = std::move(dialogs);
}

QString TFrmMain::StatusText() const {
    return status_->FullText();
}

QColor TFrmMain::StatusColor() const {
    return status_->palette().color(QPalette::WindowText);
}

QLabel* TFrmMain::StaleBar(int page) const {
    return page == kDrawingPage ? staleDrawing_ : staleReport_;
}

QLabel* TFrmMain::GridCounter() const {
    return loadsPage_->Counter();
}

QString TFrmMain::TransientText() const {
    return statusBar()->currentMessage();
}

// ---------------------------------------------------------------------------------------------
// Drawing page

void TFrmMain::ViewChanged() {
    RefreshDrawing();
}

void TFrmMain::RefreshDrawing() {
    // The selector's items in their order; the sheet also for a selector without a selection.
    static constexpr TDrawingKey kViewKeys[] = {TDrawingKey::Sheet, TDrawingKey::Geometry,
                                                TDrawingKey::Pressure};
    if (!ResultsValid) {
        Drawing.Clear();
    } else {
        const int view = viewList_->currentIndex();
        // The pressure drawing shows the combination chosen beside it, the governing one by default.
        const int lc = view == 2 ? drawingPage_->ChosenCombination() : 0;
        const TVornakInput used = WithGeneratedCombinations(Input);
        BuildDrawingByKey(view >= 1 && view <= 2 ? kViewKeys[view] : kViewKeys[0], used,
                          lc > 0 ? WithPressureOf(Result, used, lc) : Result, Drawing);
    }
    drawingView_->SetMessage(QString());
    drawingView_->Refresh();
    drawingPage_->SetExportsEnabled(drawingView_->HasDrawing());
}

// After a failed calculation the drawing page shows why, and no drawing of other values.
void TFrmMain::ShowFailedDrawing(const QString& why) {
    drawingPage_->SetCombinations(Input, Result, false);
    Drawing.Clear();
    drawingView_->SetMessage("Proračun nije uspio - nema crteža.\n\n" + why);
    drawingView_->Refresh();
    drawingPage_->SetExportsEnabled(false);
}

// What decides whether the input changed: the record the form gives, and any box or cell whose
// text is not a number (it gives no value, but it is not what was saved or calculated either).
QByteArray TFrmMain::FormKey() const {
    TVornakInput shown = Input;
    ReadFormInto(shown);
    QByteArray key = StateKey(shown);
    if (const std::optional<TFormProblem> p = form_->FirstProblem()) key += "\ninvalid " + p->Key.toUtf8();
    if (const std::optional<TCellProblem> c = grid_->FirstProblem())
        key += "\ninvalid " + c->Message.toUtf8();
    if (const std::optional<TCellProblem> c = actions_->FirstProblem())
        key += "\ninvalid " + c->Message.toUtf8();
    return key;
}

TVornakInput TFrmMain::FormInput() const {
    TVornakInput in = Input;
    ReadFormInto(in);
    return in;
}

void TFrmMain::ApplyValues(const std::vector<std::pair<QString, double>>& values) {
    for (const auto& [key, value] : values) {
        if (form_->HasField(key)) {
            form_->SetFieldNumber(key, 2, value);
        } else if (const TInputField* f = FindInputField(key.toStdString());
                   f != nullptr && f->Kind == TFieldKind::Number) {
            Input.*(f->Number) = value;
        } else {
            throw std::logic_error("Nepoznato polje: " + key.toStdString());
        }
    }
    InputEdited();
    ScheduleRecord();
}

void TFrmMain::ShowMessage(const QString& text) {
    statusBar()->showMessage(text, kTransientMs);
}

bool TFrmMain::InputChanged() const {
    return FormKey() != savedText_;
}

void TFrmMain::MarkSaved() {
    savedText_ = FormKey();
}

void TFrmMain::UpdateTitle() {
    const QString caption = QString::fromUtf8(kCaption);
    const QString name = saveBack_ ? planTitle_ : QFileInfo(FileName).fileName();
    setWindowTitle("[*]" + (name.isEmpty() ? caption : name + " - " + caption));
    InputEdited();
}

void TFrmMain::InputEdited() {
    if (filling_) return;
    const QByteArray key = FormKey();
    setWindowModified(key != savedText_);
    SetStale(hasResults_ && key != calcKey_);
}

// ---------------------------------------------------------------------------------------------
// Undo and redo over snapshots of the form and the grid

TFormState TFrmMain::CaptureState() const {
    return TFormState{form_->Texts(), grid_->Rows()};
}

void TFrmMain::RestoreState(const TFormState& state) {
    form_->SetTexts(state.Form);
    grid_->SetRows(state.Rows);
    UpdateGridCounter();
    UpdateTitle();
    live_->Edited();
}

void TFrmMain::ScheduleRecord() {
    if (!filling_) history_->Schedule();
}

void TFrmMain::ResetHistory() {
    history_->Reset();
}

QUndoStack* TFrmMain::UndoStack() const {
    return history_->Stack();
}

void TFrmMain::CmdUndo() {
    grid_->CloseEdit();
    history_->Undo();
}

void TFrmMain::CmdRedo() {
    grid_->CloseEdit();
    history_->Redo();
}

void TFrmMain::SetLiveCalculation(bool on) {
    live_->SetEnabled(on);
    if (liveAction_ != nullptr && liveAction_->isChecked() != on) liveAction_->setChecked(on);
    QSettings("Vornak", "Vornak").setValue(kLiveKey, on);
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A box would take Ctrl+Z for its own text; left unaccepted, the keys reach the window's
        // undo of the whole form.
        if (widget != nullptr && widget->window() == this &&
            (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vornak

// The main window: the input pages bound to the input record, the load combinations, the
// calculation with its verdict, the report, the drawing page and the project commands.
#include "ui/main_window.h"
#include "ui/print_commands.h"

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
#include "model/project_file.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "ui/about_dialog.h"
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
#include "ui/message_fields.h"
#include "ui/optimize_dialog.h"
#include "ui/results_overview.h"
#include "ui/results_page.h"

namespace vornak {

namespace {

const char* const kCaption = "Vornak - proračun prema HRN EN 1997-1 i HRN EN 1992-1-1";
const char* const kFileFilter = "Vornak (*.vrk);;Sve datoteke (*)";

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// Report and message texts end their lines with CR LF; Qt's text widgets want LF alone.
QString ToDisplayText(const std::string& text) {
    QString s = Q(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// A path as the file system wants it (the locale's 8-bit encoding, UTF-8 on a current desktop).
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What decides whether the input changed: the project file text (what a save would write) and
// the texts as typed, since the file replaces characters that code page 1250 cannot hold.
QByteArray StateKey(const TVornakInput& in) {
    std::string key = ProjectFileText(in);
    for (const std::string* text : {&in.Projekt, &in.Gradjevina, &in.Pozicija, &in.Projektant})
        key += '\n' + *text;
    for (int i = 0; i < in.NumLC && i < kMaxLoadCases; ++i)
        key += '\n' + in.LC[static_cast<std::size_t>(i)].Naziv;
    return QByteArray::fromStdString(key);
}

const char* const kStaleText = "Rezultati ne odgovaraju unosu - pritisnite F5";
constexpr int kMaxRecentFiles = 8;
const char* const kRecentKey = "recentFiles";
constexpr int kTransientMs = 6000;

// One undo step: the form and the grid as they were before and after an edit.
class TSnapshotCommand : public QUndoCommand {
  public:
    TSnapshotCommand(std::function<void(const TFormState&)> apply, TFormState before, TFormState after)
        : QUndoCommand("unos"),
          apply_(std::move(apply)),
          before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { apply_(before_); }
    void redo() override {
        // Pushed after the edit has happened: the first redo has nothing to do.
        if (first_)
            first_ = false;
        else
            apply_(after_);
    }

  private:
    std::function<void(const TFormState&)> apply_;
    TFormState before_, after_;
    bool first_ = true;
};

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

QRect PlaceOnScreen(const QSize& size, const QMargins& frame, const QRect& available) {
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const QSize fitted = size.boundedTo(room);
    const int outerWidth = fitted.width() + frame.left() + frame.right();
    const int outerHeight = fitted.height() + frame.top() + frame.bottom();
    const int left = available.left() + std::max(0, (available.width() - outerWidth) / 2);
    const int top = available.top() + std::max(0, (available.height() - outerHeight) / 2);
    return QRect(QPoint(left + frame.left(), top + frame.top()), fitted);
}

TFrmMain::TFrmMain(const QStringList& args, QWidget* parent)
    : QMainWindow(parent), exportDialogs_(std::make_unique<TExportDialogs>(this)) {
    SetExampleData(Input);
    live_ = new TLiveCalculation([this] { return LiveSnapshot(); }, &Calculate,
                                 [this](TLiveOutcome& outcome) { ApplyLive(outcome); }, this);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BuildToolBar(outer);
    pages_ = new QTabWidget(central);
    outer->addWidget(pages_, 1);
    setCentralWidget(central);
    BuildInputPage();
    BuildLoadsPage();
    BuildResultsPage();
    BuildDrawingPage();
    BuildActionsPage();

    undo_ = new QUndoStack(this);
    BuildMenus();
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

TFrmMain::~TFrmMain() = default;

// ---------------------------------------------------------------------------------------------
// Construction

void TFrmMain::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto handler) {
        QAction* action = menu->addAction(text);
        if (!keys.isEmpty()) action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    fileMenu_ = menuBar()->addMenu("&Datoteka");
    add(fileMenu_, "&Novi", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { CmdNew(); });
    add(fileMenu_, "&Otvori...", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { CmdOpen(); });
    recentMenu_ = fileMenu_->addMenu("Nedavne &datoteke");
    fileMenu_->addSeparator();
    add(fileMenu_, "&Spremi", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { CmdSaveToCurrent(); });
    add(fileMenu_, "Spremi &kao...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { CmdSave(); });
    printAnchor_ = fileMenu_->addSeparator();
    add(fileMenu_, "&Izlaz", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    UpdateRecentMenu();

    editMenu_ = menuBar()->addMenu("&Uredi");
    // Always enabled: an edit is recorded when it ends, which may be the moment Ctrl+Z is pressed.
    add(editMenu_, "&Poništi", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { CmdUndo(); });
    add(editMenu_, "P&onovi", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { CmdRedo(); });
    editMenu_->addSeparator();
    // Insert, Delete and Ctrl+V act in the grid itself; the menu shows them and works from anywhere.
    add(editMenu_, "&Dodaj kombinaciju\tInsert", QKeySequence(),
        [this] { grid_->InsertCombination(grid_->currentRow()); });
    add(editMenu_, "&Obriši kombinaciju\tDelete", QKeySequence(), [this] {
        DeleteCombination(grid_->currentRow() >= 0 ? grid_->currentRow() : grid_->rowCount() - 1);
    });
    add(editMenu_, "&Zalijepi retke kombinacija\tCtrl+V", QKeySequence(), [this] { CmdPasteRows(); });

    calcMenu_ = menuBar()->addMenu("&Proračun");
    add(calcMenu_, "&Proračunaj", QKeySequence(Qt::Key_F5), [this] { CmdCalculate(); });
    liveAction_ =
        add(calcMenu_, "&Automatski proračun", QKeySequence(), [this](bool on) { live_->SetEnabled(on); });
    liveAction_->setCheckable(true);
    liveAction_->setChecked(live_->Enabled());
    liveAction_->setStatusTip("Proračun nakon svake izmjene dok su svi podaci ispravni");
    add(calcMenu_, "&Optimizacija dimenzija...", QKeySequence(), [this] { CmdOptimize(*this); });

    exportMenu_ = menuBar()->addMenu("&Izvoz");
    add(exportMenu_, "Ispis u &Word...", QKeySequence(), [this] { CmdWord(*this, *exportDialogs_); });
    add(exportMenu_, "Izvoz &DXF...", QKeySequence(), [this] { CmdDxf(*this, *exportDialogs_); });
    add(exportMenu_, "Izvoz &IFC...", QKeySequence(), [this] { CmdIfc(*this, *exportDialogs_); });

    helpMenu_ = menuBar()->addMenu("P&omoć");
    add(helpMenu_, "&Pomoć", QKeySequence(QKeySequence::HelpContents), [this] { ShowHelpPage(this); });
    add(helpMenu_, "O &programu", QKeySequence(), [this] { ShowAboutDialog(this); });
    add(helpMenu_, "O &Qt-u", QKeySequence(), [] { QApplication::aboutQt(); });
}

void TFrmMain::BuildToolBar(QVBoxLayout* outer) {
    auto* panel = new QWidget;
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(4);
    AddButton(bar, "Novi", 60, &TFrmMain::CmdNew)->setToolTip("Novi projekt (Ctrl+N)");
    AddButton(bar, "Otvori...", 70, &TFrmMain::CmdOpen)->setToolTip("Otvori projekt (Ctrl+O)");
    QPushButton* save = AddButton(bar, "Spremi...", 70, nullptr);
    save->setToolTip("Spremi projekt kao... (Ctrl+Shift+S)");
    connect(save, &QPushButton::clicked, this, [this] { CmdSave(); });
    bar->addSpacing(12);
    QPushButton* calc = AddButton(bar, "PRORAČUN", 100, &TFrmMain::CmdCalculate);
    calc->setToolTip("Proračun (F5)");
    QFont bold = calc->font();
    bold.setBold(true);
    calc->setFont(bold);
    bar->addSpacing(8);
    struct TExportButton {
        const char* Caption;
        int Width;
        const char* Tip;
        void (*Command)(TFrmMain&, TExportDialogs&);
    };
    for (const TExportButton& e :
         {TExportButton{"Ispis u Word", 100, "Izvještaj s crtežima kao Word (.docx) ili RTF dokument",
                        &CmdWord},
          TExportButton{"Izvoz DXF", 90, "Tri DXF crteža: nacrt armature, geometrija i kontaktna naprezanja",
                        &CmdDxf},
          TExportButton{"Izvoz IFC", 90, "IFC 2x3 model temelja s armaturom", &CmdIfc}}) {
        QPushButton* button = AddButton(bar, e.Caption, e.Width, nullptr);
        button->setToolTip(e.Tip);
        connect(button, &QPushButton::clicked, this,
                [this, command = e.Command] { command(*this, *exportDialogs_); });
    }
    InstallPrintCommands(*this, bar);
    bar->addSpacing(10);
    status_ = new QLabel(panel);
    status_->setFont(bold);
    status_->setObjectName("Status");
    // A long verdict must not widen the window; it wraps onto a second line instead.
    status_->setWordWrap(true);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(status_, 1);
    SetStatus("Unesite podatke i pokrenite proračun.", TStatusColor::WindowText);
    outer->addWidget(panel);
}

QPushButton* TFrmMain::AddButton(QLayout* layout, const QString& caption, int minWidth,
                                 void (TFrmMain::*handler)()) {
    auto* button = new QPushButton(caption);
    button->setMinimumWidth(minWidth);
    button->setMinimumHeight(28);
    button->setFocusPolicy(Qt::TabFocus);
    if (handler != nullptr) connect(button, &QPushButton::clicked, this, handler);
    layout->addWidget(button);
    toolButtons_.push_back(button);
    return button;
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
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget;
    auto* top = new QVBoxLayout(panel);
    top->setContentsMargins(8, 8, 8, 6);
    top->setSpacing(2);
    top->addWidget(new QLabel(
        "Unesite PRORAČUNSKE vrijednosti sila na vrhu temelja (GSN). N je tlačna sila (pozitivna)."));
    top->addWidget(
        new QLabel("M_x - moment oko osi x (ekscentricitet u smjeru y, duž L);   "
                   "M_y - moment oko osi y (ekscentricitet u smjeru x, duž B)."));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->setSpacing(8);
    auto* add = new QPushButton("Dodaj kombinaciju");
    add->setMinimumWidth(130);
    auto* del = new QPushButton("Obriši zadnju");
    del->setMinimumWidth(110);
    connect(add, &QPushButton::clicked, this, &TFrmMain::AddCombination);
    connect(del, &QPushButton::clicked, this, &TFrmMain::DeleteLastCombination);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch(1);
    gridCounter_ = new QLabel;
    gridCounter_->setToolTip("Insert dodaje redak, Delete briše trenutni, Ctrl+V lijepi retke iz tablice.");
    buttons->addWidget(gridCounter_);
    top->addLayout(buttons);
    layout->addWidget(panel);

    grid_ = new TLoadGrid;
    layout->addWidget(grid_, 1);
    auto changed = [this] {
        if (filling_ || restoring_) return;
        InputEdited();
        live_->Edited();
        ScheduleRecord();
    };
    connect(grid_, &QTableWidget::itemChanged, this, changed);
    connect(grid_, &TLoadGrid::RowsChanged, this, changed);
    connect(grid_, &TLoadGrid::RowsChanged, this, &TFrmMain::UpdateGridCounter);
    connect(grid_, &TLoadGrid::DeleteRequested, this, &TFrmMain::DeleteCombination);
    connect(grid_, &TLoadGrid::PasteRequested, this, &TFrmMain::CmdPasteRows);
    pages_->addTab(page, "Opterećenja");
}

// Load cases and their combinations: the last page, so that the other pages keep their places.
void TFrmMain::BuildActionsPage() {
    actions_ = new TActionsPage;
    connect(actions_, &TActionsPage::Edited, this, [this] {
        if (filling_ || restoring_) return;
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
    connect(drawingPage_, &TDrawingPage::SaveRequested, this, [this, title] {
        drawingPage_->CmdSaveDrawing(title(),
                                     SafeFileName(Q(Input.Pozicija) + " " + viewList_->currentText()));
    });
    connect(drawingPage_, &TDrawingPage::PrintRequested, this, [this, title] {
        if (drawingView_->HasDrawing()) PrintDrawing(Drawing, title(), this);
    });
    pages_->addTab(drawingPage_, "Crtež / nacrt armature");
}

// ---------------------------------------------------------------------------------------------
// Binding

QLineEdit* TFrmMain::FieldByKey(const QString& key) const {
    return form_->FieldByKey(key);
}

QComboBox* TFrmMain::ShapeList() const {
    return form_->ShapeList();
}
QComboBox* TFrmMain::ClassList() const {
    return form_->ClassList();
}
QComboBox* TFrmMain::MethodList() const {
    return form_->MethodList();
}
const std::vector<std::pair<QString, QLineEdit*>>& TFrmMain::Fields() const {
    return form_->Fields();
}

void TFrmMain::SetFieldNumber(const QString& key, int decimals, double value) {
    form_->SetFieldNumber(key, decimals, value);
}

double TFrmMain::GetFieldNumber(const QString& key, double fallback) const {
    return form_->GetFieldNumber(key, fallback);
}

void TFrmMain::FillForm() {
    filling_ = true;
    form_->Fill(Input);
    grid_->Fill(Input);
    actions_->Fill(Input);
    filling_ = false;
    UpdateGridCounter();
    UpdateTitle();
}

void TFrmMain::ReadForm() {
    grid_->CommitEdit();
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
    grid_->AddCombination();
}

void TFrmMain::DeleteLastCombination() {
    grid_->DeleteLastCombination();
}

void TFrmMain::DeleteCombination(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    QString name = grid_->CellText(row, 1).trimmed();
    if (name.isEmpty()) name = "K" + QString::number(row + 1);
    if (!AskYesNo("Obrisati kombinaciju " + QString::number(row + 1) + " \"" + name + "\"?")) return;
    grid_->RemoveCombination(row);
}

void TFrmMain::CmdPasteRows() {
    const QStringList errors = grid_->PasteRows(QApplication::clipboard()->text());
    if (!errors.isEmpty()) {
        ShowError("Retci nisu zalijepljeni:\n" + errors.join('\n'));
        return;
    }
    RecordEdit();
}

void TFrmMain::UpdateGridCounter() {
    gridCounter_->setText(QString::number(grid_->rowCount()) + " / " + QString::number(TLoadGrid::kMaxRows));
}

// ---------------------------------------------------------------------------------------------
// Checking the form and pointing at what is wrong

bool TFrmMain::CheckForm() {
    grid_->CommitEdit();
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
    return true;
}

// Marks every box and grid row that a validation message names and brings the first into view;
// a failed calculation whose messages name no box shows the results page.
void TFrmMain::PointAtMessages() {
    QWidget* first = nullptr;
    int firstPage = kResultsPage;
    const QStringList lines = ToDisplayText(MarkupToPlain(Result.ErrorText)).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        for (const QString& key : KeysNamedBy(line)) {
            if (key.startsWith("LC:")) {
                const std::string name = S(key.mid(3));
                for (int k = 0; k < Input.NumLC && k < kMaxLoadCases; ++k) {
                    if (!name.empty() && Input.LC[static_cast<std::size_t>(k)].Naziv != name) continue;
                    const int row = grid_->RowOfCombination(k);
                    if (row < 0) continue;
                    grid_->HighlightRow(row, line);
                    if (first == nullptr) {
                        first = grid_;
                        firstPage = kLoadsPage;
                        grid_->setCurrentCell(row, 2);
                    }
                }
                if (first == nullptr && name.empty()) {
                    first = grid_;
                    firstPage = kLoadsPage;
                }
                continue;
            }
            QLineEdit* edit = nullptr;
            for (const auto& [k, e] : Fields())
                if (k == key) edit = e;
            if (edit == nullptr || !edit->isEnabled()) continue;
            form_->HighlightField(key, line);
            if (first == nullptr) {
                first = edit;
                firstPage = kInputPage;
            }
        }
    }
    pages_->setCurrentIndex(firstPage);
    if (first == nullptr) return;
    if (firstPage == kInputPage) form_->ensureWidgetVisible(first);
    first->setFocus();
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
        ShowError(Q(e.what()));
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
        if (!interactive) return false;
        QString message = ToDisplayText(MarkupToPlain(Result.ErrorText)).trimmed();
        if (message.isEmpty()) message = "Proračun nije proveo nijednu provjeru.";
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
            return std::to_string(b.NumBars) + "fi" + std::to_string(b.Dia) + "/" +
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
    if (form_->FirstProblem() || grid_->FirstProblem()) return std::nullopt;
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
    status_->setText(text);
    SetStale(stale_);
}

void TFrmMain::SetStale(bool stale) {
    stale_ = stale;
    for (QLabel* bar : {staleReport_, staleDrawing_})
        if (bar != nullptr) bar->setVisible(stale);
    // The verdict stays readable but greyed: it belongs to input that is no longer in the form.
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, stale ? QColor(150, 150, 150) : ColorOf(statusColor_, palette()));
    status_->setPalette(pal);
    status_->setToolTip(stale ? QString::fromUtf8(kStaleText) : status_->text());
}

void TFrmMain::SetExportDialogs(std::unique_ptr<TExportDialogs> dialogs) {
    exportDialogs_ = std::move(dialogs);
}

QString TFrmMain::StatusText() const {
    return status_->text();
}

QColor TFrmMain::StatusColor() const {
    return status_->palette().color(QPalette::WindowText);
}

QLabel* TFrmMain::StaleBar(int page) const {
    return page == kDrawingPage ? staleDrawing_ : staleReport_;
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
    static constexpr const char* kViewKeys[] = {"NACRT", "GEOMETRIJA", "NAPREZANJA"};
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
    drawingView_->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Project commands

void TFrmMain::CmdNew() {
    if (!ConfirmDiscard()) return;
    if (!AskYesNo("Postaviti početne (primjer) podatke?")) return;
    SetExampleData(Input);
    FileName.clear();
    FillForm();
    ResultsValid = false;
    hasResults_ = false;
    live_->Cancel();
    memo_->clear();
    resultsPage_->Clear();
    drawingPage_->SetCombinations(Input, Result, false);
    RefreshDrawing();
    MarkSaved();
    ResetHistory();
    UpdateTitle();
}

void TFrmMain::CmdOpen() {
    if (!ConfirmDiscard()) return;
    const QString path = ChooseOpenFile();
    if (path.isEmpty()) return;
    if (!LoadFile(path)) return;
    SetStatus("Učitano: " + QFileInfo(path).fileName(), TStatusColor::WindowText);
}

bool TFrmMain::OpenRecent(const QString& path) {
    if (!ConfirmDiscard()) return false;
    if (!LoadFile(path)) {
        // A file that has gone away leaves the list.
        QSettings settings("Vornak", "Vornak");
        QStringList files = settings.value(kRecentKey).toStringList();
        files.removeAll(path);
        settings.setValue(kRecentKey, files);
        UpdateRecentMenu();
        return false;
    }
    SetStatus("Učitano: " + QFileInfo(path).fileName(), TStatusColor::WindowText);
    return true;
}

bool TFrmMain::LoadFile(const QString& path) {
    return LoadFileStatus(path) == 0;
}

int TFrmMain::LoadFileStatus(const QString& path) {
    // Loaded into a copy, so a file that cannot be read leaves the project as it was.
    TVornakInput loaded = Input;
    std::vector<std::string> warnings;
    try {
        warnings = LoadProject(loaded, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return 3;
    } catch (const ProjectContentError& e) {
        ShowError(Q(e.what()));
        return 2;
    }
    Input = loaded;
    FileName = path;
    FillForm();
    ResultsValid = false;
    hasResults_ = false;
    live_->Cancel();
    memo_->clear();
    resultsPage_->Clear();
    drawingPage_->SetCombinations(Input, Result, false);
    RefreshDrawing();
    MarkSaved();
    ResetHistory();
    AddRecent(path);
    UpdateTitle();
    // Values that could not be read, all in one message once the project is shown.
    if (!warnings.empty()) {
        QStringList lines{"Neke vrijednosti datoteke " + QFileInfo(path).fileName() +
                          " nisu pročitane; uzete su zadane:"};
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return 0;
}

bool TFrmMain::CmdSave() {
    if (!CheckForm()) return false;
    ReadForm();
    const QString proposed = FileName.isEmpty() ? Q(Input.Pozicija) + ".vrk" : FileName;
    const QString path = ChooseSaveFile(proposed);
    if (path.isEmpty()) return false;
    return SaveTo(path);
}

bool TFrmMain::CmdSaveToCurrent() {
    if (FileName.isEmpty()) return CmdSave();
    if (!CheckForm()) return false;
    ReadForm();
    return SaveTo(FileName);
}

bool TFrmMain::SaveTo(const QString& path) {
    std::vector<std::string> warnings;
    try {
        warnings = SaveProject(Input, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    FileName = path;
    // The status line keeps the verdict; the save is told at the foot of the window.
    statusBar()->showMessage("Spremljeno: " + QFileInfo(path).fileName(), kTransientMs);
    AddRecent(path);
    MarkSaved();
    UpdateTitle();
    if (!warnings.empty()) {
        QStringList lines;
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return true;
}

int TFrmMain::OpenFromCommandLine(const QStringList& args) {
    // A file that is missing, a dangling link or a loop is told, naming the file, as the command
    // line does; the example stays in the window.
    if (args.isEmpty()) return 0;
    return LoadFileStatus(QFileInfo(args.first()).absoluteFilePath());
}

QStringList TFrmMain::RecentFiles() const {
    return QSettings("Vornak", "Vornak").value(kRecentKey).toStringList();
}

void TFrmMain::AddRecent(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QSettings settings("Vornak", "Vornak");
    QStringList files = settings.value(kRecentKey).toStringList();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    settings.setValue(kRecentKey, files);
    UpdateRecentMenu();
}

void TFrmMain::UpdateRecentMenu() {
    recentMenu_->clear();
    const QStringList files = RecentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action =
            recentMenu_->addAction("&" + QString::number(i + 1) + "  " + QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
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
    return key;
}

TVornakInput TFrmMain::FormInput() const {
    TVornakInput in = Input;
    ReadFormInto(in);
    return in;
}

void TFrmMain::ApplyFieldValues(const std::vector<std::pair<QString, double>>& values) {
    for (const auto& [key, value] : values)
        form_->SetFieldNumber(key, 2, value);
    InputEdited();
    ScheduleRecord();
}

bool TFrmMain::InputChanged() const {
    return FormKey() != savedText_;
}

void TFrmMain::MarkSaved() {
    savedText_ = FormKey();
}

void TFrmMain::UpdateTitle() {
    const QString caption = QString::fromUtf8(kCaption);
    const QString name = QFileInfo(FileName).fileName();
    setWindowTitle("[*]" + (name.isEmpty() ? caption : name + " - " + caption));
    InputEdited();
}

void TFrmMain::InputEdited() {
    if (filling_) return;
    const QByteArray key = FormKey();
    setWindowModified(key != savedText_);
    SetStale(hasResults_ && key != calcKey_);
}

bool TFrmMain::ConfirmDiscard() {
    grid_->CommitEdit();
    if (!InputChanged()) return true;
    switch (AskUnsaved()) {
        case TUnsavedAnswer::Save:
            return CmdSaveToCurrent();
        case TUnsavedAnswer::Discard:
            return true;
        case TUnsavedAnswer::Cancel:
            break;
    }
    return false;
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard())
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Undo and redo over snapshots of the form and the grid

TFormState TFrmMain::CaptureState() const {
    return TFormState{form_->Texts(), grid_->Rows()};
}

void TFrmMain::RestoreState(const TFormState& state) {
    restoring_ = true;
    form_->SetTexts(state.Form);
    grid_->SetRows(state.Rows);
    restoring_ = false;
    lastState_ = state;
    UpdateGridCounter();
    UpdateTitle();
    live_->Edited();
}

void TFrmMain::ScheduleRecord() {
    if (restoring_ || filling_ || recordPending_) return;
    // Several signals of one edit (a row with its cells, a paste) make one step.
    recordPending_ = true;
    QTimer::singleShot(0, this, &TFrmMain::RecordEdit);
}

void TFrmMain::RecordEdit() {
    recordPending_ = false;
    if (restoring_) return;
    TFormState now = CaptureState();
    if (now == lastState_) return;
    undo_->push(new TSnapshotCommand([this](const TFormState& s) { RestoreState(s); }, lastState_, now));
    lastState_ = std::move(now);
}

void TFrmMain::ResetHistory() {
    undo_->clear();
    lastState_ = CaptureState();
    recordPending_ = false;
}

void TFrmMain::CmdUndo() {
    // What is being typed counts as the last edit.
    grid_->CloseEdit();
    RecordEdit();
    undo_->undo();
}

void TFrmMain::CmdRedo() {
    grid_->CloseEdit();
    RecordEdit();
    undo_->redo();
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

// ---------------------------------------------------------------------------------------------
// Dialogs

bool TFrmMain::AskYesNo(const QString& question) {
    return QMessageBox::question(this, "Vornak", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

TUnsavedAnswer TFrmMain::AskUnsaved() {
    QMessageBox box(QMessageBox::Warning, "Vornak",
                    "Ulazni podaci su promijenjeni i nisu spremljeni.\nŽelite li ih spremiti?",
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton("Spremi", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Ne spremaj", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Odustani", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return TUnsavedAnswer::Save;
    if (box.clickedButton() == discard) return TUnsavedAnswer::Discard;
    return TUnsavedAnswer::Cancel;
}

QString TFrmMain::ChooseOpenFile() {
    QFileDialog dialog(this, "Otvori projekt");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(kFileFilter);
    dialog.setDefaultSuffix("vrk");
    if (!FileName.isEmpty()) dialog.setDirectory(QFileInfo(FileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString TFrmMain::ChooseSaveFile(const QString& proposed) {
    QFileDialog dialog(this, "Spremi projekt");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kFileFilter);
    dialog.setDefaultSuffix("vrk");
    // Asking before an existing file is overwritten is the dialog's default.
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

void TFrmMain::ShowError(const QString& text) {
    QMessageBox::critical(this, "Vornak", text);
}

void TFrmMain::ShowWarning(const QString& text) {
    QMessageBox::warning(this, "Vornak", text);
}

}  // namespace vornak

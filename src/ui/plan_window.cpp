// The plan window.
#include "ui/plan_window.h"
#include "ui/file_choice.h"

#include <QAction>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/file_io.h"
#include "plan/plan_drawing.h"
#include "plan/plan_file.h"
#include "plan/plan_summary.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"
#include "ui/background_job.h"
#include "ui/drawing_view.h"
#include "ui/main_window.h"
#include "ui/plan_dialogs.h"
#include "ui/screen_fit.h"

namespace vornak {

namespace {

// Shared by the window's own file dialogs and by the main window's "Otvori plan temelja" command.
const char* const kPlanFilter = "Plan temelja (*.vrkp);;Sve datoteke (*)";
// Status bar messages disappear after 6000 ms.
constexpr int kMessageMs = 6000;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Num(double v, int decimals) {
    return Q(FloatToTextComma(decimals, v));
}

// Symbols as the screen shows them: Ø, σ, m³.
QString Plain(const std::string& markup) {
    return QString::fromStdU16String(MarkupToUnicode(markup));
}

// Columns as wide as their texts; the last takes what is left.
void FitColumns(QTableWidget* table) {
    // Turning last-section stretch off and on again makes the header re-apply it after the columns
    // are sized to their contents. Setting it to true while it is already true changes nothing.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setStretchLastSection(true);
}

// Shows a dash for a direction with no bars.
QString Bars(const TBarSet& b) {
    return b.NumBars > 0 ? Plain(BarsText(b)) : QString("-");
}

QString Dimensions(double b, double l, double h) {
    return Num(b, 2) + " x " + Num(l, 2) + " x " + Num(h, 2);
}

// Converts the path to the file system's 8-bit encoding, as the plan file functions take
// std::string paths.
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);

// The order must match kFootingHeaders. cFootingColumns, the count of 13, sizes that array and the
// table.
enum FootingColumn {
    cMark,
    cNode,
    cX,
    cY,
    cAngle,
    cColumn,
    cType,
    cDims,
    cBarsX,
    cBarsY,
    cCheck,
    cRatio,
    cVerdict,
    cFootingColumns
};
const char* const kFootingHeaders[cFootingColumns] = {"Oznaka",
                                                      "Čvor",
                                                      "X [m]",
                                                      "Y [m]",
                                                      "Kut [°]",
                                                      "Stup [m]",
                                                      "Tip",
                                                      "B x L x H [m]",
                                                      "Šipke x",
                                                      "Šipke y",
                                                      "Mjerodavna provjera",
                                                      "Iskor. [%]",
                                                      "Ocjena"};

// FillTypes relies on these positions: 4 is the count, 5 the governing footing, 6–9 the numbers,
// and 10 the member list.
const char* const kTypeHeaders[] = {
    "Tip",        "B x L x H [m]",  "Šipke x",           "Šipke y",          "Kom.",   "Mjerodavni",
    "Iskor. [%]", "Beton [m³/kom]", "Armatura [kg/kom]", "Cijena [EUR/kom]", "Članovi"};

// Creates a table with zero rows, read-only, selecting one whole row at a time; the rows are
// filled by Fill and FillTypes.
QTableWidget* NewTable(const char* const* headers, int columns) {
    auto* table = new QTableWidget(0, columns);
    QStringList labels;
    for (int i = 0; i < columns; ++i)
        labels << QString::fromUtf8(headers[i]);
    table->setHorizontalHeaderLabels(labels);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    return table;
}

// Number cells are right-aligned so the decimals line up.
QTableWidgetItem* Cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The check is by suffix only and ignores case, so "A.VRKP" counts as a plan file.
bool IsPlanFile(const QString& path) {
    return path.endsWith(".vrkp", Qt::CaseInsensitive);
}

// BuildPanel must come before BuildMenus, because the table shortcuts are added to footings_,
// which BuildPanel creates. MarkSaved runs before Fill and UpdateTitle so the empty plan counts as
// saved and the title shows no modified mark.
TPlanWindow::TPlanWindow(QWidget* parent) : QMainWindow(parent), plan_(EmptyPlan()) {
    job_ = new TBackgroundJob(this);
    auto* central = new QWidget(this);
    BuildPanel(central);
    setCentralWidget(central);
    BuildMenus();
    statusBar()->setSizeGripEnabled(true);
    resize(FitToScreen(QSize(1200, 720), nullptr));
    MarkSaved();
    Fill();
    UpdateTitle();
}

TPlanWindow::~TPlanWindow() {
    // The design's progress reports come to this window: the job goes (and waits) first.
    delete job_;
    job_ = nullptr;
}

void TPlanWindow::BuildMenus() {
    using K = QKeySequence;
    // Adds a menu action. A shortcut is set only when `keys` is non-empty; `run` is any callable
    // connected to triggered.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto run) {
        QAction* a = menu->addAction(text);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    QMenu* file = menuBar()->addMenu("&Datoteka");
    add(file, "&Novi plan iz tablica...", K(Qt::CTRL | Qt::Key_N), [this] { CmdImport(); });
    add(file, "&Otvori plan...", K(Qt::CTRL | Qt::Key_O), [this] { CmdOpen(); });
    file->addSeparator();
    add(file, "&Spremi", K(Qt::CTRL | Qt::Key_S), [this] { CmdSave(); });
    add(file, "Spremi &kao...", K(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { CmdSaveAs(); });
    file->addSeparator();
    add(file, "&Zatvori", K(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Uredi");
    // Insert, F2 and Delete act while the table has the keyboard focus, never in a number box.
    const auto tableKey = [this](QAction* a) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the table together with Qt::WidgetWithChildrenShortcut ties its key
        // to the table's focus, while it still appears in the Uredi menu.
        footings_->addAction(a);
        editActions_.push_back(a);
    };
    tableKey(add(edit, "&Dodaj temelj...", K(Qt::Key_Insert), [this] { CmdAddFooting(); }));
    tableKey(add(edit, "&Položaj i stup temelja...", K(Qt::Key_F2), [this] { CmdEditFooting(); }));
    tableKey(add(edit, "&Ukloni temelj", K(Qt::Key_Delete), [this] { CmdRemoveFooting(); }));
    edit->addSeparator();
    // "\tEnter" only displays the key in the menu and sets no shortcut. Enter and double-click
    // reach OpenFooting through the table's activated signal. With no row selected, CurrentFooting
    // gives -1 and OpenFooting does nothing.
    add(edit, "&Otvori temelj kao projekt\tEnter", {}, [this] { OpenFooting(CurrentFooting()); });
    add(edit, "&Zajednički podaci plana...", K(Qt::CTRL | Qt::Key_E), [this] { OpenShared(); });

    QMenu* calc = menuBar()->addMenu("&Proračun");
    add(calc, "&Dimenzioniraj i grupiraj", K(Qt::Key_F5), [this] { StartDesign(); });
    // Escape works anywhere in the window; CancelDesign ignores it when no design is running.
    add(calc, "P&rekini", K(Qt::Key_Escape), [this] { CancelDesign(); });
}

void TPlanWindow::BuildPanel(QWidget* central) {
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(8, 8, 8, 4);

    // Shared data and the grouping settings.
    auto* top = new QHBoxLayout;
    shared_ = new QLabel;
    shared_->setWordWrap(true);
    top->addWidget(shared_, 1);
    auto* sharedButton = new QPushButton("Zajednički podaci...");
    sharedButton->setToolTip("Materijali, tlo, faktori, cijene i slučajevi opterećenja plana (Ctrl+E)");
    connect(sharedButton, &QPushButton::clicked, this, [this] { OpenShared(); });
    top->addWidget(sharedButton);
    top->addSpacing(12);
    top->addWidget(new QLabel("Najviše tipova"));
    typesBox_ = new QSpinBox;
    // Value 0 shows the special text "po višku". It means the fewest types within the allowed
    // extra concrete, which is why the extra-concrete box is enabled only at 0.
    typesBox_->setRange(0, 99);
    typesBox_->setSpecialValueText("po višku");
    typesBox_->setToolTip("0: najmanje tipova uz zadani dodatni beton");
    top->addWidget(typesBox_);
    top->addWidget(new QLabel("Dodatni beton najviše"));
    extraBox_ = new QDoubleSpinBox;
    extraBox_->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia));
    extraBox_->setRange(0, 100);
    extraBox_->setDecimals(1);
    extraBox_->setSuffix(" %");
    top->addWidget(extraBox_);
    outer->addLayout(top);
    // filling_ is set while Fill writes plan_ into these boxes. Without it, valueChanged would
    // write the same value back and call PlanEdited, which would drop the results and call Fill
    // again.
    connect(typesBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (filling_) return;
        plan_.Types = v;
        extraBox_->setEnabled(v == 0);
        PlanEdited();
    });
    connect(extraBox_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (filling_) return;
        plan_.MaxExtra = v;
        PlanEdited();
    });

    // The design with its progress.
    auto* run = new QHBoxLayout;
    design_ = new QPushButton("Dimenzioniraj i grupiraj (F5)");
    QFont bold = design_->font();
    bold.setBold(true);
    design_->setFont(bold);
    connect(design_, &QPushButton::clicked, this, &TPlanWindow::StartDesign);
    progress_ = new QProgressBar;
    progress_->setTextVisible(true);
    progress_->setFormat("%v od %m temelja");
    // A range of 0..1 and then reset leave the bar empty until StartDesign sets the real range.
    progress_->setRange(0, 1);
    progress_->reset();
    cancel_ = new QPushButton("Prekini");
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &TPlanWindow::CancelDesign);
    run->addWidget(design_);
    run->addWidget(progress_, 1);
    run->addWidget(cancel_);
    outer->addLayout(run);
    message_ = new QLabel;
    message_->setWordWrap(true);
    outer->addWidget(message_);

    pages_ = new QTabWidget;
    auto* footingsPage = new QWidget;
    auto* fl = new QVBoxLayout(footingsPage);
    footings_ = NewTable(kFootingHeaders, cFootingColumns);
    footings_->setToolTip("Dvoklik ili Enter: temelj kao projekt");
    // activated delivers the model index, whose row is also the footing's index in plan_.Footings.
    connect(footings_, &QTableWidget::activated, this,
            [this](const QModelIndex& index) { OpenFooting(index.row()); });
    fl->addWidget(footings_, 1);
    problems_ = new QLabel;
    problems_->setWordWrap(true);
    problems_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problems_->setStyleSheet("QLabel { color: #b00000; }");
    // Stays hidden until Fill finds unsized or overlapping footings.
    problems_->hide();
    fl->addWidget(problems_);
    pages_->addTab(footingsPage, "Temelji");

    auto* typesPage = new QWidget;
    auto* tl = new QVBoxLayout(typesPage);
    types_ = NewTable(kTypeHeaders, static_cast<int>(std::size(kTypeHeaders)));
    types_->setWordWrap(true);
    tl->addWidget(types_, 1);
    typesNote_ = new QLabel;
    typesNote_->setWordWrap(true);
    typesNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tl->addWidget(typesNote_);
    pages_->addTab(typesPage, "Tipovi");
    // Fill replaces drawing_ and then calls the view's Refresh.
    drawingView_ = new TDrawingView(drawing_);
    pages_->addTab(drawingView_, "Plan");
    outer->addWidget(pages_, 1);
}

// ---------------------------------------------------------------------------------------------
// The plan and its file

void TPlanWindow::SetPlan(const TPlan& plan) {
    // Cancels any running design and re-enables the design button before the plan is replaced. The
    // file name is cleared, so the next save asks for a path.
    job_->Cancel();
    SetBusy(false);
    plan_ = plan;
    fileName_.clear();
    // A new plan with footings is unsaved work.
    savedText_ = plan_.Footings.empty() ? PlanFileText(plan_) : std::string();
    // The old results belong to the old plan and are dropped.
    run_.reset();
    progress_->reset();
    message_->clear();
    Fill();
    UpdateTitle();
}

// Compares the plan's file text with the text at the last save or open. An edit that is later
// undone by hand, producing the same text again, counts as unchanged.
bool TPlanWindow::PlanChanged() const {
    return PlanFileText(plan_) != savedText_;
}

void TPlanWindow::MarkSaved() {
    savedText_ = PlanFileText(plan_);
}

void TPlanWindow::UpdateTitle() {
    const QString name = fileName_.isEmpty() ? QString("Novi plan") : QFileInfo(fileName_).fileName();
    // "[*]" is where Qt shows the modified mark that setWindowModified switches on.
    setWindowTitle("[*]" + name + " - Plan temelja - Vornak");
    setWindowModified(PlanChanged());
}

// Called after each change to plan_. Results are always dropped. A running design is cancelled
// with a message. If earlier results were shown, the user is asked to design again.
void TPlanWindow::PlanEdited() {
    if (job_->Busy()) {
        job_->Cancel();
        SetBusy(false);
        progress_->reset();
        message_->setText("Plan je promijenjen; dimenzioniranje je prekinuto.");
    } else if (run_) {
        message_->setText("Plan je promijenjen; pokrenite dimenzioniranje (F5).");
    }
    run_.reset();
    Fill();
    UpdateTitle();
}

// ConfirmDiscard comes first, so footing projects are closed and unsaved work is handled. The
// dialog starts from a copy of the current plan, so its shared data and grouping settings carry
// over. If the dialog is rejected, plan_ is untouched.
bool TPlanWindow::CmdImport() {
    if (!ConfirmDiscard()) return false;
    TPlan plan = plan_;
    if (!RunImportDialog(plan)) return false;
    // The plan as its file will hold it (forces turned into the footings' axes, rounded as
    // saved), so a design before and after saving is the same.
    try {
        TPlan saved;
        // The round trip through PlanFileText and LoadPlanFromBytes gives exactly the plan a later
        // open of the saved file would give.
        LoadPlanFromBytes(saved, PlanFileText(plan), "plan");
        plan = std::move(saved);
    } catch (const std::exception&) {
        // Kept as imported; the file's reader names any problem when it is opened.
    }
    SetPlan(plan);
    statusBar()->showMessage(QString("Plan iz tablica: %1 temelja.").arg(plan_.Footings.size()), kMessageMs);
    return true;
}

// The imported plan keeps the old Types and MaxExtra. CanImport is checked again after Ok, so a
// plan with errors is never taken.
bool TPlanWindow::RunImportDialog(TPlan& plan) {
    TPlanImportDialog dialog(plan.Shared, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.CanImport()) return false;
    TPlan imported = dialog.Result().Plan;
    imported.Types = plan.Types;
    imported.MaxExtra = plan.MaxExtra;
    plan = std::move(imported);
    return true;
}

void TPlanWindow::CmdOpen() {
    if (!ConfirmDiscard()) return;
    const QString path = ChooseOpenFile();
    if (!path.isEmpty()) OpenFile(path);
}

// Loads into a separate TPlan, so a FileError or PlanFileError leaves the current plan and results
// untouched. OpenFile itself asks nothing about unsaved work; CmdOpen calls ConfirmDiscard first.
bool TPlanWindow::OpenFile(const QString& path) {
    TPlan loaded;
    std::vector<std::string> warnings;
    try {
        warnings = LoadPlan(loaded, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    } catch (const PlanFileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    job_->Cancel();
    SetBusy(false);
    plan_ = std::move(loaded);
    // Stores the absolute path, so later saves go to the same file whatever the current directory
    // is.
    fileName_ = QFileInfo(path).absoluteFilePath();
    MarkSaved();
    run_.reset();
    progress_->reset();
    message_->clear();
    Fill();
    UpdateTitle();
    statusBar()->showMessage("Učitano: " + QFileInfo(path).fileName(), kMessageMs);
    // The warnings name values the reader replaced by defaults; they are shown after the plan is
    // already in place.
    if (!warnings.empty()) {
        QStringList lines{"Neke vrijednosti datoteke " + QFileInfo(path).fileName() +
                          " nisu pročitane; uzete su zadane:"};
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return true;
}

// Without a file name, saving becomes Save As.
bool TPlanWindow::CmdSave() {
    if (fileName_.isEmpty()) return CmdSaveAs();
    return SaveTo(fileName_);
}

bool TPlanWindow::CmdSaveAs() {
    // Proposes the project name plus ".vrkp", or "plan.vrkp" when the project has no name. When a
    // file name is already known, that file is proposed instead.
    const QString base = plan_.Shared.Projekt.empty() ? QString("plan") : Q(plan_.Shared.Projekt);
    const QString path = ChooseSaveFile(fileName_.isEmpty() ? base + ".vrkp" : fileName_);
    if (path.isEmpty()) return false;
    return SaveTo(path);
}

// If SavePlan throws FileError, the file name and saved state stay as they were, so the title
// still shows the plan as modified.
bool TPlanWindow::SaveTo(const QString& path) {
    std::vector<std::string> warnings;
    try {
        warnings = SavePlan(plan_, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    fileName_ = QFileInfo(path).absoluteFilePath();
    MarkSaved();
    UpdateTitle();
    statusBar()->showMessage("Spremljeno: " + QFileInfo(path).fileName(), kMessageMs);
    if (!warnings.empty()) {
        QStringList lines;
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return true;
}

// Returns true when the current plan may be replaced or the window closed. Choosing Save proceeds
// only if the save succeeds, so cancelling the save dialog also cancels the action.
bool TPlanWindow::ConfirmDiscard() {
    // The footings' projects first: what they save goes into the plan.
    if (!CloseProjects()) return false;
    if (!PlanChanged()) return true;
    switch (AskUnsaved()) {
        case TPlanUnsaved::Save:
            return CmdSave();
        case TPlanUnsaved::Discard:
            return true;
        case TPlanUnsaved::Cancel:
            break;
    }
    return false;
}

// Stops at the first project window that refuses to close and keeps the map as it is. The map is
// cleared only when every window has closed. Null entries are skipped.
bool TPlanWindow::CloseProjects() {
    for (auto& [key, window] : projects_) {
        if (window && !window->close()) return false;
    }
    projects_.clear();
    return true;
}

// Closing is refused when the user cancels at a project window or at the unsaved-plan question.
void TPlanWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard()) {
        job_->Cancel();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---------------------------------------------------------------------------------------------
// Footings by hand

int TPlanWindow::CurrentFooting() const {
    // Returns -1 when nothing is selected or the row no longer exists in plan_.
    const int row = footings_->currentRow();
    return row >= 0 && row < static_cast<int>(plan_.Footings.size()) ? row : -1;
}

void TPlanWindow::CmdAddFooting() {
    TPlanFooting f;
    // The next free mark, and the column and position of the selected footing as a start.
    for (std::size_t n = plan_.Footings.size() + 1;; ++n) {
        f.Mark = "T" + std::to_string(n);
        if (!FindFooting(plan_, f.Mark)) break;
    }
    f.Bc = plan_.Shared.Bc;
    f.Lc = plan_.Shared.Lc;
    if (const int i = CurrentFooting(); i >= 0) {
        const TPlanFooting& near = plan_.Footings[static_cast<std::size_t>(i)];
        f.X = near.X;
        f.Y = near.Y;
        f.Bc = near.Bc;
        f.Lc = near.Lc;
    }
    if (!AskFooting(f, "Dodaj temelj")) return;
    // A non-empty returned text is shown and the plan is not marked as edited.
    if (const std::string error = AddFooting(plan_, f); !error.empty()) {
        ShowError(Q(error));
        return;
    }
    PlanEdited();
    footings_->selectRow(static_cast<int>(plan_.Footings.size()) - 1);
}

// Edits a copy. On an error, or if nothing changed, plan_ and the current results stay as they
// are.
void TPlanWindow::CmdEditFooting() {
    const int i = CurrentFooting();
    if (i < 0) return;
    TPlanFooting edited = plan_.Footings[static_cast<std::size_t>(i)];
    if (!AskFooting(edited, "Temelj " + Q(edited.Mark))) return;
    TPlanFooting& f = plan_.Footings[static_cast<std::size_t>(i)];
    if (edited.Mark != f.Mark) {
        if (edited.Mark.empty()) {
            ShowError("Oznaka temelja ne smije biti prazna.");
            return;
        }
        if (const auto other = FindFooting(plan_, edited.Mark);
            other && *other != static_cast<std::size_t>(i)) {
            ShowError(Q("Oznaka temelja " + edited.Mark + " već postoji u planu."));
            return;
        }
        // Project windows are keyed by mark, and TakeFooting looks the footing up by mark.
        // Renaming a footing that is open would leave its window saving back to a mark no longer
        // in the plan.
        if (FootingWindow(Q(f.Mark)) != nullptr) {
            ShowError(Q("Temelj " + f.Mark + " otvoren je kao projekt; zatvorite ga prije promjene oznake."));
            return;
        }
    }
    if (edited == f) return;
    f = edited;
    PlanEdited();
    footings_->selectRow(i);
}

// A footing open as a project cannot be removed. After removal, the same row stays selected, or
// the last row if the removed one was last.
void TPlanWindow::CmdRemoveFooting() {
    const int i = CurrentFooting();
    if (i < 0) return;
    const std::string mark = plan_.Footings[static_cast<std::size_t>(i)].Mark;
    if (FootingWindow(Q(mark)) != nullptr) {
        ShowError(Q("Temelj " + mark + " otvoren je kao projekt; zatvorite ga prije uklanjanja."));
        return;
    }
    if (!AskYesNo(Q("Ukloniti temelj " + mark + " iz plana?"))) return;
    plan_.Footings.erase(plan_.Footings.begin() + i);
    PlanEdited();
    if (!plan_.Footings.empty())
        footings_->selectRow(std::min(i, static_cast<int>(plan_.Footings.size()) - 1));
}

// ---------------------------------------------------------------------------------------------
// Footings and the shared data as projects

bool TPlanWindow::AskFooting(TPlanFooting& footing, const QString& title) {
    // `footing` is changed only when the dialog is accepted.
    TFootingDialog dialog(footing, title, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    footing = dialog.Footing();
    return true;
}

TFrmMain* TPlanWindow::NewProjectWindow() {
    return new TFrmMain;
}

TFrmMain* TPlanWindow::FootingWindow(const QString& mark) const {
    const auto it = projects_.find(mark);
    // A closed window is gone for the plan, even before it is deleted.
    return it != projects_.end() && it->second && it->second->isVisible() ? it->second.data() : nullptr;
}

// A key that already has a visible window brings that window forward instead of opening a second
// one. New windows are deleted when closed. The text returned by `back`, empty on success, is what
// the project receives when it saves back.
TFrmMain* TPlanWindow::ShowProject(const QString& key, const TVornakInput& in, const QString& title,
                                   std::function<QString(const TVornakInput&)> back) {
    if (TFrmMain* open = FootingWindow(key)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    TFrmMain* w = NewProjectWindow();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->OpenPlanFooting(in, title, std::move(back));
    projects_[key] = w;
    w->show();
    return w;
}

// The callback holds the mark, not the index, so it still finds the footing after others are added
// or removed. The QPointer makes it return a message instead of using this window once the plan
// window is gone.
TFrmMain* TPlanWindow::OpenFooting(int index) {
    if (index < 0 || index >= static_cast<int>(plan_.Footings.size())) return nullptr;
    const QString mark = Q(plan_.Footings[static_cast<std::size_t>(index)].Mark);
    const QString plan = fileName_.isEmpty() ? QString("novi plan") : QFileInfo(fileName_).fileName();
    QPointer<TPlanWindow> self(this);
    return ShowProject(mark, FootingInput(plan_, static_cast<std::size_t>(index)),
                       "Temelj " + mark + " (" + plan + ")", [self, mark](const TVornakInput& in) {
                           return self ? self->TakeFooting(mark, in)
                                       : QString("Plan temelja više nije otvoren.");
                       });
}

// The empty key marks the shared-data window, which is why TakeShared skips the empty key when
// listing open footings.
TFrmMain* TPlanWindow::OpenShared() {
    TVornakInput in = plan_.Shared;
    in.Pozicija = "Zajednički podaci";
    const QString plan = fileName_.isEmpty() ? QString("novi plan") : QFileInfo(fileName_).fileName();
    QPointer<TPlanWindow> self(this);
    return ShowProject(QString(), in, "Zajednički podaci (" + plan + ")", [self](const TVornakInput& edited) {
        return self ? self->TakeShared(edited) : QString("Plan temelja više nije otvoren.");
    });
}

// Applies the input to a copy, so an error leaves plan_ untouched. An unchanged plan returns
// without PlanEdited and keeps the results.
QString TPlanWindow::TakeFooting(const QString& mark, const TVornakInput& in) {
    const auto index = FindFooting(plan_, mark.toStdString());
    if (!index) return "Temelj " + mark + " više nije u planu.";
    TPlan changed = plan_;
    if (const std::string error = TakeFootingInput(changed, *index, in); !error.empty()) return Q(error);
    if (changed == plan_) return QString();
    plan_ = std::move(changed);
    PlanEdited();
    return QString();
}

QString TPlanWindow::TakeShared(const TVornakInput& in) {
    QStringList open;
    for (const auto& [key, window] : projects_)
        if (window && window->isVisible() && !key.isEmpty()) open << key;
    // A footing's project compares its values with the shared ones when it is saved back.
    if (!open.isEmpty())
        return "Zajednički podaci ne mogu se spremiti dok su temelji otvoreni kao projekti (" +
               open.join(", ") + "); zatvorite ih najprije.";
    // With footings present, the number of load cases is fixed. For example, if the plan has 3
    // cases and the edited data has 4, the edit is refused with a message that names 3.
    if (!plan_.Footings.empty() && in.Djelovanja.size() != plan_.Shared.Djelovanja.size())
        return QString(
                   "Temelji plana imaju %1 slučajeva opterećenja; njihov se broj ne može mijenjati u "
                   "zajedničkim podacima.")
            .arg(plan_.Shared.Djelovanja.size());
    // Only the case definitions are shared. Each case's N, Mx and My are zeroed, NumLC is set to
    // 0, and the Pozicija set by OpenShared is cleared before comparing with the stored shared
    // data.
    TVornakInput shared = in;
    // Each footing has its own loads and mark; no hand-entered combination is shared.
    for (TAction& a : shared.Djelovanja)
        a.N = a.Mx = a.My = 0;
    shared.NumLC = 0;
    shared.Pozicija.clear();
    if (shared == plan_.Shared) return QString();
    plan_.Shared = std::move(shared);
    PlanEdited();
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Design

bool TPlanWindow::Designing() const {
    return job_->Busy();
}

// Only one of the design and cancel buttons is enabled at a time.
void TPlanWindow::SetBusy(bool busy) {
    design_->setEnabled(!busy);
    cancel_->setEnabled(busy);
}

// A second start is ignored while running. An empty plan or a plan that fails CheckPlan gets a
// message and no run.
void TPlanWindow::StartDesign() {
    if (job_->Busy()) return;
    if (plan_.Footings.empty()) {
        message_->setText("Plan nema temelja: uvezite tablice ili dodajte temelje.");
        return;
    }
    if (const std::vector<std::string> problems = CheckPlan(plan_); !problems.empty()) {
        QStringList lines;
        for (const std::string& p : problems)
            lines << Q(p);
        ShowError(lines.join('\n'));
        return;
    }
    const int total = static_cast<int>(plan_.Footings.size());
    SetBusy(true);
    progress_->setRange(0, total);
    progress_->setFormat("%v od %m temelja");
    progress_->setValue(0);
    message_->setText("Dimenzioniranje temelja...");
    // Reported from the calculating threads; shown on this one.
    auto progress = [this](std::size_t done, std::size_t all) {
        const int value = static_cast<int>(done);
        const bool last = done == all;
        QMetaObject::invokeMethod(
            this,
            [this, value, last] {
                if (!job_->Busy()) return;
                progress_->setValue(std::max(progress_->value(), value));
                if (last) message_->setText("Grupiranje u tipove i provjera svakog člana...");
            },
            Qt::QueuedConnection);
    };
    job_->Start<std::shared_ptr<TPlanRun>>(
        [plan = plan_, progress](const std::atomic<bool>& cancel) {
            auto run = std::make_shared<TPlanRun>();
            run->Plan = plan;
            TPlanDesignOptions options;
            options.Progress = progress;
            options.Cancel = &cancel;
            run->Design = DesignPlan(plan, options);
            // After a cancel, grouping, overlaps and the drawing are skipped.
            if (run->Design.Cancelled || cancel.load()) {
                run->Cancelled = true;
                return run;
            }
            TGroupOptions group;
            group.MaxTypes = plan.Types;
            group.MaxExtra = plan.MaxExtra;
            group.Cancel = &cancel;
            run->Grouping = GroupPlan(plan, run->Design, group);
            if (run->Grouping.Cancelled) {
                run->Cancelled = true;
                return run;
            }
            run->Overlaps = GroupedOverlaps(plan, run->Grouping);
            BuildPlanDrawing(plan, run->Design, run->Grouping, run->Drawing);
            return run;
        },
        [this](std::shared_ptr<TPlanRun>& run) { FinishDesign(run); },
        [this](const QString& error) {
            // The error path keeps the previous run_ and its tables. DesignFinished is emitted on
            // this path, on the success path and on the cancel path.
            SetBusy(false);
            progress_->reset();
            message_->setText("Dimenzioniranje nije uspjelo: " + error);
            emit DesignFinished();
        });
}

void TPlanWindow::CancelDesign() {
    // The run stops at its next footing; what it did is dropped when it comes back.
    if (job_->Busy()) job_->Stop();
}

// A cancelled run leaves run_ as it was, so the previous results stay shown. Otherwise the new run
// replaces run_, and a TypeOf entry of -1 counts as an unsized footing. For example, 10 footings
// with 2 unsized and 3 types give "Dimenzionirano 8 od 10 temelja, tipova: 3. Nije dimenzionirano:
// 2."
void TPlanWindow::FinishDesign(std::shared_ptr<TPlanRun>& run) {
    SetBusy(false);
    if (run->Cancelled) {
        progress_->reset();
        message_->setText(run_ ? "Dimenzioniranje je prekinuto; prikazani su rezultati prethodnog."
                               : "Dimenzioniranje je prekinuto; ništa nije promijenjeno.");
        emit DesignFinished();
        return;
    }
    progress_->setValue(progress_->maximum());
    run_ = std::move(run);
    const TPlanGrouping& g = run_->Grouping;
    // std::count returns a signed difference; it is cast to long long for QString::arg.
    const auto failed = std::count(g.TypeOf.begin(), g.TypeOf.end(), -1);
    QString text = QString("Dimenzionirano %1 od %2 temelja, tipova: %3.")
                       .arg(static_cast<long long>(plan_.Footings.size()) - failed)
                       .arg(plan_.Footings.size())
                       .arg(g.Types.size());
    if (failed > 0) text += QString(" Nije dimenzionirano: %1.").arg(failed);
    if (!run_->Overlaps.empty()) text += QString(" Preklapanja: %1.").arg(run_->Overlaps.size());
    message_->setText(text);
    Fill();
    emit DesignFinished();
}

// ---------------------------------------------------------------------------------------------
// Tables

void TPlanWindow::UpdateSharedLabel() {
    const TVornakInput& s = plan_.Shared;
    QStringList cases;
    for (const TAction& a : s.Djelovanja)
        cases << Q(a.Naziv);
    // The label shows rich text, so the project name and case names are HTML-escaped.
    QString text =
        "<b>" + (s.Projekt.empty() ? QString("Plan temelja") : Q(s.Projekt).toHtmlEscaped()) + "</b>";
    text += QString(" &nbsp; Temelja: %1. &nbsp; Slučajevi opterećenja (%2): %3")
                .arg(plan_.Footings.size())
                .arg(cases.size())
                .arg(cases.isEmpty() ? QString("nema ih") : cases.join(", ").toHtmlEscaped());
    shared_->setText(text);
}

// Rebuilds the grouping boxes, both tables, the problem list and the drawing from plan_ and run_.
// It is called after every change, so no cell keeps data from an earlier state.
void TPlanWindow::Fill() {
    filling_ = true;
    typesBox_->setValue(plan_.Types);
    extraBox_->setValue(plan_.MaxExtra);
    extraBox_->setEnabled(plan_.Types == 0);
    filling_ = false;
    UpdateSharedLabel();

    const int current = footings_->currentRow();
    const TPlanRun* run = run_.get();
    footings_->setRowCount(static_cast<int>(plan_.Footings.size()));
    QStringList problems;
    for (int row = 0; row < static_cast<int>(plan_.Footings.size()); ++row) {
        const auto i = static_cast<std::size_t>(row);
        const TPlanFooting& f = plan_.Footings[i];
        footings_->setItem(row, cMark, Cell(Q(f.Mark)));
        footings_->setItem(row, cNode, Cell(Q(f.Node)));
        footings_->setItem(row, cX, Cell(Num(f.X, 2), true));
        footings_->setItem(row, cY, Cell(Num(f.Y, 2), true));
        footings_->setItem(row, cAngle, Cell(Num(f.Rotation, 1), true));
        footings_->setItem(row, cColumn, Cell(Num(f.Bc, 2) + " x " + Num(f.Lc, 2)));
        // Clears the result columns first, so a row with no result in the run shows blanks, not
        // old values.
        for (int c = cType; c < cFootingColumns; ++c)
            footings_->setItem(row, c, Cell(QString(), c == cRatio));
        // Guards against a run that covers fewer footings than the plan; PlanEdited resets run_,
        // so normally the sizes match.
        if (run == nullptr || i >= run->Grouping.TypeOf.size()) continue;
        const int ti = run->Grouping.TypeOf[i];
        if (ti < 0) {
            const QString why =
                i < run->Design.Footings.size() ? Plain(run->Design.Footings[i].Problem) : QString();
            QTableWidgetItem* verdict = Cell("nije dimenzioniran");
            verdict->setForeground(kRed);
            verdict->setToolTip(why);
            footings_->setItem(row, cType, Cell("-"));
            footings_->setItem(row, cCheck, Cell(why));
            footings_->setItem(row, cVerdict, verdict);
            problems << "Nije dimenzioniran " + Q(f.Mark) + ": " + why.trimmed();
            continue;
        }
        const TPlanType& t = run->Grouping.Types[static_cast<std::size_t>(ti)];
        // k is the footing's position in its type's Members. Checks, Ratios and Passes are per
        // member and are read at k. A footing missing from Members leaves its result cells blank.
        const auto k =
            static_cast<std::size_t>(std::find(t.Members.begin(), t.Members.end(), i) - t.Members.begin());
        if (k >= t.Members.size()) continue;
        footings_->setItem(row, cType, Cell(Q(t.Name)));
        footings_->setItem(row, cDims, Cell(Dimensions(t.B, t.L, t.H)));
        footings_->setItem(row, cBarsX, Cell(Bars(t.BarX)));
        footings_->setItem(row, cBarsY, Cell(Bars(t.BarY)));
        footings_->setItem(row, cCheck, Cell(Plain(t.Checks[k])));
        // The ratio is a fraction shown in percent with one decimal; for example, 0.873 is shown
        // as 87.3.
        footings_->setItem(row, cRatio, Cell(Num(100 * t.Ratios[k], 1), true));
        QTableWidgetItem* verdict = Cell(t.Passes[k] ? "zadovoljava" : "NE ZADOVOLJAVA");
        verdict->setForeground(t.Passes[k] ? kGreen : kRed);
        QFont bold = verdict->font();
        bold.setBold(true);
        verdict->setFont(bold);
        footings_->setItem(row, cVerdict, verdict);
    }
    if (run != nullptr)
        for (const std::string& o : run->Overlaps)
            problems << "Temelji se preklapaju: " + Q(o) + ".";
    problems_->setText(problems.join('\n'));
    problems_->setVisible(!problems.isEmpty());
    FitColumns(footings_);
    // setRowCount and setItem can lose the selection, so the previously current row is selected
    // again when it still exists.
    if (current >= 0 && current < footings_->rowCount()) footings_->selectRow(current);
    FillTypes();
    // The plan drawing shows the grouped footings; without a run, what to do.
    drawing_ = run != nullptr ? run->Drawing : TDrawing{};
    drawingView_->SetMessage("Plan temelja nastaje dimenzioniranjem i grupiranjem (F5).");
    drawingView_->Refresh();
}

// Totals add each type's per-piece values times its member count. For example, a type with 4
// members at 1.2 m³ adds 4.8 m³ of concrete. The governing member's index gives the mark, the
// ratio and the tooltip of column 5.
void TPlanWindow::FillTypes() {
    const TPlanRun* run = run_.get();
    const int count = run != nullptr ? static_cast<int>(run->Grouping.Types.size()) : 0;
    types_->setRowCount(count);
    double concrete = 0, steel = 0, cost = 0;
    for (int row = 0; row < count; ++row) {
        const TPlanType& t = run->Grouping.Types[static_cast<std::size_t>(row)];
        QStringList members;
        for (std::size_t m : t.Members)
            members << Q(plan_.Footings[m].Mark);
        const double n = static_cast<double>(t.Members.size());
        concrete += n * t.Concrete;
        steel += n * t.Steel;
        cost += n * t.Cost;
        const QString cells[] = {Q(t.Name),
                                 Dimensions(t.B, t.L, t.H),
                                 Bars(t.BarX),
                                 Bars(t.BarY),
                                 QString::number(t.Members.size()),
                                 Q(plan_.Footings[t.Members[t.Governing]].Mark),
                                 Num(100 * t.Ratios[t.Governing], 1),
                                 Num(t.Concrete, 3),
                                 Num(t.Steel, 1),
                                 Num(t.Cost, 2),
                                 members.join(", ")};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
            types_->setItem(row, c, Cell(cells[c], c == 4 || (c >= 6 && c <= 9)));
        types_->item(row, 5)->setToolTip(Plain(t.Checks[t.Governing]));
        types_->item(row, 10)->setToolTip(members.join(", "));
    }
    FitColumns(types_);
    // A long list of members wraps in its column.
    types_->resizeRowsToContents();
    if (run == nullptr) {
        typesNote_->setText("Tipovi nastaju dimenzioniranjem (F5).");
        return;
    }
    const TPlanGrouping& g = run->Grouping;
    // The extra amounts are the type totals minus each footing's own design, which is the cost of
    // enlarging members to their type's dimensions.
    typesNote_->setText("Ukupno: beton " + Plain(unit::QuantityText(3, concrete, unit::CubicMetre)) +
                        ", armatura " + Q(unit::QuantityText(1, steel, unit::Kilogram)) + ", " +
                        Q(unit::QuantityText(2, cost, unit::Euro)) + ".\nDodatni beton zbog grupiranja: " +
                        Plain(unit::QuantityText(3, g.TypeConcrete - g.OwnConcrete, unit::CubicMetre)) +
                        " (" + Num(g.ExtraConcretePercent(), 1) + " %); dodatni trošak: " +
                        Plain(unit::QuantityText(2, g.TypeCost - g.OwnCost, unit::Euro)) + ".");
}

// ---------------------------------------------------------------------------------------------
// Dialogs

TPlanUnsaved TPlanWindow::AskUnsaved() {
    // Escape or closing the box counts as Odustani, because only Spremi and Ne spremaj are
    // returned as themselves.
    QMessageBox box(QMessageBox::Warning, "Vornak",
                    "Plan temelja je promijenjen i nije spremljen.\nŽelite li ga spremiti?",
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton("Spremi", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Ne spremaj", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Odustani", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return TPlanUnsaved::Save;
    if (box.clickedButton() == discard) return TPlanUnsaved::Discard;
    return TPlanUnsaved::Cancel;
}

bool TPlanWindow::AskYesNo(const QString& question) {
    // No is the default, so Enter does not remove a footing.
    return QMessageBox::question(this, "Vornak", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString TPlanWindow::ChooseOpenFile() {
    return ChooseFileToOpen(this, "Otvori plan temelja", kPlanFilter, "vrkp", fileName_);
}

QString TPlanWindow::ChooseSaveFile(const QString& proposed) {
    return ChooseFileToSave(this, "Spremi plan temelja", kPlanFilter, "vrkp", proposed);
}

void TPlanWindow::ShowError(const QString& text) {
    QMessageBox::critical(this, "Vornak", text);
}

void TPlanWindow::ShowWarning(const QString& text) {
    QMessageBox::warning(this, "Vornak", text);
}

// ---------------------------------------------------------------------------------------------
// From the main window

TPlanWindow* OpenPlanWindow(const QString& path) {
    // An empty path gives an empty plan window. If opening the file fails, OpenFile has already
    // shown the error and the window is deleted before it is ever shown.
    auto* window = new TPlanWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!path.isEmpty() && !window->OpenFile(path)) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

// The two commands go before the first separator of the main window's File menu, preceded by a new
// separator. With no separator, `before` stays null and Qt appends them at the end.
void AddPlanCommands(TFrmMain& window) {
    QMenu* file = window.FileMenu();
    QAction* before = nullptr;
    for (QAction* a : file->actions())
        if (a->isSeparator()) {
            before = a;
            break;
        }
    QAction* newPlan = new QAction("Novi &plan temelja...", &window);
    QAction* openPlan = new QAction("Otvori plan &temelja...", &window);
    newPlan->setStatusTip("Svi temelji zgrade iz tablice reakcija i tablice koordinata čvorova");
    // With an empty path, OpenPlanWindow never returns null. If the import is cancelled, the new
    // window stays open with an empty plan.
    QObject::connect(newPlan, &QAction::triggered, &window, [] {
        TPlanWindow* plan = OpenPlanWindow(QString());
        plan->CmdImport();
    });
    // `window` is captured by reference; the action is its child, so the action does not outlive
    // it.
    QObject::connect(openPlan, &QAction::triggered, &window, [&window] {
        const QString path =
            QFileDialog::getOpenFileName(&window, "Otvori plan temelja", QString(), kPlanFilter);
        if (!path.isEmpty()) OpenPlanWindow(path);
    });
    file->insertSeparator(before);
    file->insertAction(before, newPlan);
    file->insertAction(before, openPlan);
}

}  // namespace vornak

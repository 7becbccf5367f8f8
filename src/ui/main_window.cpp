// The main window: the input pages bound to the input record, the load combinations, the
// calculation with its verdict, the report, the drawing page and the project commands.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "model/project_file.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "ui/about_dialog.h"
#include "ui/drawing_view.h"
#include "ui/export_commands.h"
#include "ui/input_form.h"
#include "ui/load_grid.h"

namespace vornak {

namespace {

const char* const kCaption = "Vornak - proračun prema HRN EN 1997-1 i HRN EN 1992-1-1";
const char* const kFileFilter = "Vornak (*.vrk);;Sve datoteke (*)";

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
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

    // Keyboard equivalents of the tool-bar commands, valid anywhere in the window.
    struct TShortcut {
        QKeySequence Keys;
        void (TFrmMain::*Command)();
    };
    const TShortcut shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), &TFrmMain::CmdNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmMain::CmdOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
        {QKeySequence(Qt::Key_F5), &TFrmMain::CmdCalculate},
    };
    for (const TShortcut& s : shortcuts) {
        auto* action = new QAction(this);
        action->setShortcut(s.Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        if (s.Command != nullptr)
            connect(action, &QAction::triggered, this, s.Command);
        else
            connect(action, &QAction::triggered, this, [this] { CmdSave(); });
        addAction(action);
    }
    menuBar()->addMenu("&Pomoć")->addAction("O programu", this, [this] { ShowAboutDialog(this); });

    resize(1100, 680);
    FillForm();
    MarkSaved();
    OpenFromCommandLine(args);
    UpdateTitle();
}

TFrmMain::~TFrmMain() = default;

// ---------------------------------------------------------------------------------------------
// Construction

void TFrmMain::BuildToolBar(QVBoxLayout* outer) {
    auto* panel = new QWidget;
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(4);
    AddButton(bar, "Novi", 60, &TFrmMain::CmdNew)->setToolTip("Novi projekt (Ctrl+N)");
    AddButton(bar, "Otvori...", 70, &TFrmMain::CmdOpen)->setToolTip("Otvori projekt (Ctrl+O)");
    QPushButton* save = AddButton(bar, "Spremi...", 70, nullptr);
    save->setToolTip("Spremi projekt (Ctrl+S)");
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
    connect(form_, &TInputForm::Edited, this, &TFrmMain::UpdateTitle);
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
    top->addLayout(buttons);
    layout->addWidget(panel);

    grid_ = new TLoadGrid;
    layout->addWidget(grid_, 1);
    auto changed = [this] {
        if (!filling_) UpdateTitle();
    };
    connect(grid_, &QTableWidget::itemChanged, this, changed);
    connect(grid_->model(), &QAbstractItemModel::rowsRemoved, this, changed);
    pages_->addTab(page, "Opterećenja");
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
    pages_->addTab(memo_, "Rezultati proračuna");
}

void TFrmMain::BuildDrawingPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QWidget;
    auto* top = new QGridLayout(panel);
    top->setContentsMargins(8, 6, 8, 6);
    top->setColumnStretch(2, 1);
    top->addWidget(new QLabel("Prikaz:"), 0, 0);
    viewList_ = new QComboBox;
    viewList_->addItems({"Nacrt armature s iskazom", "Geometrija temelja", "Kontaktna naprezanja"});
    viewList_->setMinimumWidth(220);
    top->addWidget(viewList_, 0, 1);
    connect(viewList_, &QComboBox::currentIndexChanged, this, &TFrmMain::ViewChanged);
    layout->addWidget(panel);
    drawingView_ = new TDrawingView(Drawing);
    layout->addWidget(drawingView_, 1);
    pages_->addTab(page, "Crtež / nacrt armature");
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
    filling_ = false;
    UpdateTitle();
}

void TFrmMain::ReadForm() {
    grid_->CommitEdit();
    ReadFormInto(Input);
}

void TFrmMain::ReadFormInto(TVornakInput& in) const {
    form_->ReadInto(in);
    grid_->ReadInto(in);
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

// ---------------------------------------------------------------------------------------------
// Calculation and results

void TFrmMain::CalculateProject() {
    Calculate(Input, Result, Report);
}

bool TFrmMain::RunCalculation() {
    ReadForm();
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

    memo_->setPlainText(ToDisplayText(Report.AsText()));
    const bool success = Result.NumChecks > 0 && Result.ErrorText.empty();
    ResultsValid = success;
    if (!success) {
        SetStatus("Greška u podacima - vidi karticu Rezultati.", TStatusColor::Red);
        QString message = ToDisplayText(MarkupToPlain(Result.ErrorText)).trimmed();
        if (message.isEmpty()) message = "Proračun nije proveo nijednu provjeru.";
        ShowError(message);
        pages_->setCurrentIndex(kResultsPage);
        return false;
    }

    int failed = 0;
    for (int i = 0; i < Result.NumChecks && i < kMaxChecks; ++i)
        if (!Result.Checks[static_cast<std::size_t>(i)].Ok) ++failed;
    if (failed > 0) {
        SetStatus("Temelj NE ZADOVOLJAVA (" + QString::number(failed) + " provjera) - vidi sažetak.",
                  TStatusColor::Red);
    } else {
        auto bars = [](const TBarSet& b) {
            return std::to_string(b.NumBars) + "fi" + std::to_string(b.Dia) + "/" +
                   FloatToTextComma(1, b.Spacing / 10.0);
        };
        const std::string text = bars(Result.BarX) + " (x),  " + bars(Result.BarY) + " (y)";
        SetStatus("Temelj ZADOVOLJAVA.  Armatura: " + Q(MarkupToPlain(text)), TStatusColor::Green);
    }
    RefreshDrawing();
    return true;
}

void TFrmMain::CmdCalculate() {
    if (RunCalculation()) pages_->setCurrentIndex(kResultsPage);
}

void TFrmMain::SetStatus(const QString& text, TStatusColor color) {
    statusColor_ = color;
    status_->setText(text);
    status_->setToolTip(text);
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, ColorOf(color, palette()));
    status_->setPalette(pal);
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
        BuildDrawingByKey(view >= 1 && view <= 2 ? kViewKeys[view] : kViewKeys[0], Input, Result, Drawing);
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
    memo_->clear();
    RefreshDrawing();
    MarkSaved();
    UpdateTitle();
}

void TFrmMain::CmdOpen() {
    if (!ConfirmDiscard()) return;
    const QString path = ChooseOpenFile();
    if (path.isEmpty()) return;
    if (!LoadFile(path)) return;
    SetStatus("Učitano: " + QFileInfo(path).fileName(), TStatusColor::WindowText);
}

bool TFrmMain::LoadFile(const QString& path) {
    // Loaded into a copy, so a file that cannot be read leaves the project as it was.
    TVornakInput loaded = Input;
    try {
        LoadProject(loaded, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    Input = loaded;
    FileName = path;
    FillForm();
    ResultsValid = false;
    memo_->clear();
    RefreshDrawing();
    MarkSaved();
    UpdateTitle();
    return true;
}

bool TFrmMain::CmdSave() {
    ReadForm();
    const QString proposed = FileName.isEmpty() ? Q(Input.Pozicija) + ".vrk" : FileName;
    const QString path = ChooseSaveFile(proposed);
    if (path.isEmpty()) return false;
    std::vector<std::string> warnings;
    try {
        warnings = SaveProject(Input, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    FileName = path;
    SetStatus("Spremljeno: " + QFileInfo(path).fileName(), TStatusColor::WindowText);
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

void TFrmMain::OpenFromCommandLine(const QStringList& args) {
    if (args.isEmpty() || !QFileInfo::exists(args.first())) return;
    LoadFile(QFileInfo(args.first()).absoluteFilePath());
}

bool TFrmMain::InputChanged() const {
    TVornakInput shown = Input;
    ReadFormInto(shown);
    return StateKey(shown) != savedText_;
}

void TFrmMain::MarkSaved() {
    TVornakInput shown = Input;
    ReadFormInto(shown);
    savedText_ = StateKey(shown);
}

void TFrmMain::UpdateTitle() {
    const QString caption = QString::fromUtf8(kCaption);
    const QString name = QFileInfo(FileName).fileName();
    setWindowTitle("[*]" + (name.isEmpty() ? caption : name + " - " + caption));
    setWindowModified(InputChanged());
}

bool TFrmMain::ConfirmDiscard() {
    grid_->CommitEdit();
    if (!InputChanged()) return true;
    switch (AskUnsaved()) {
        case TUnsavedAnswer::Save:
            return CmdSave();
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

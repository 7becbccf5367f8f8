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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/reinforcement_sheet.h"
#include "model/project_file.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "ui/about_dialog.h"
#include "ui/drawing_view.h"
#include "ui/load_grid.h"

namespace vornak {

namespace {

const char* const kCaption = "Vornak - proračun prema HRN EN 1997-1 i HRN EN 1992-1-1";
const char* const kFileFilter = "Vornak (*.vrk);;Sve datoteke (*)";

// Every number box but MinFi (an integer), with the decimals it shows.
struct TNumberField {
    const char* Key;
    double TVornakInput::*Member;
    int Decimals;
};

constexpr TNumberField kNumberFields[] = {
    {"B", &TVornakInput::B, 2},
    {"L", &TVornakInput::L, 2},
    {"H", &TVornakInput::H, 2},
    {"Bc", &TVornakInput::Bc, 2},
    {"Lc", &TVornakInput::Lc, 2},
    {"Df", &TVornakInput::Df, 2},
    {"GamaZasip", &TVornakInput::GamaZasip, 1},
    {"GamaBet", &TVornakInput::GamaBet, 1},
    {"B1", &TVornakInput::B1, 2},
    {"L1", &TVornakInput::L1, 2},
    {"H1", &TVornakInput::H1, 2},
    {"H0", &TVornakInput::H0, 2},
    {"Bt", &TVornakInput::Bt, 2},
    {"Lt", &TVornakInput::Lt, 2},
    {"GamaG", &TVornakInput::GamaG, 2},
    {"GamaF", &TVornakInput::GamaF, 2},
    {"Wk", &TVornakInput::Wk, 1},
    {"Fyk", &TVornakInput::Fyk, 0},
    {"GamaC", &TVornakInput::GamaC, 2},
    {"GamaS", &TVornakInput::GamaS, 2},
    {"AlfaCC", &TVornakInput::AlfaCC, 2},
    {"Cnom", &TVornakInput::Cnom, 0},
    {"SMax", &TVornakInput::SMax, 0},
    {"SMin", &TVornakInput::SMin, 0},
    {"SigmaRd", &TVornakInput::SigmaRd, 1},
    {"FiK", &TVornakInput::FiK, 1},
    {"Ck", &TVornakInput::Ck, 1},
    {"Cu", &TVornakInput::Cu, 1},
    {"GamaTla", &TVornakInput::GamaTla, 1},
    {"GamaFi", &TVornakInput::GamaFi, 2},
    {"GamaCef", &TVornakInput::GamaCef, 2},
    {"GamaCu", &TVornakInput::GamaCu, 2},
    {"GamaRv", &TVornakInput::GamaRv, 2},
    {"Es", &TVornakInput::Es, 1},
    {"NiTla", &TVornakInput::NiTla, 2},
    {"SDop", &TVornakInput::SDop, 0},
};

struct TTextField {
    const char* Key;
    std::string TVornakInput::*Member;
};

constexpr TTextField kTextFields[] = {
    {"Projekt", &TVornakInput::Projekt},
    {"Gradjevina", &TVornakInput::Gradjevina},
    {"Pozicija", &TVornakInput::Pozicija},
    {"Projektant", &TVornakInput::Projektant},
};

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// Removes blanks and control characters at both ends, the way the grid's cells are read.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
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
    for (const TTextField& f : kTextFields)
        key += '\n' + in.*(f.Member);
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

TFrmMain::TFrmMain(const QStringList& args, QWidget* parent) : QMainWindow(parent) {
    SetExampleData(Input);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BuildToolBar(outer);
    pages_ = new QTabWidget(central);
    outer->addWidget(pages_, 1);
    setCentralWidget(central);
    // Number boxes hold six digits, a decimal comma and two decimals at the desktop's font.
    numberWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("000000,00")) + 8;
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
    // The export commands are not built yet: their buttons stand in place, disabled.
    for (const auto& [caption, width] :
         {std::pair{"Ispis u Word", 100}, {"Izvoz DXF", 90}, {"Izvoz IFC", 90}})
        AddButton(bar, caption, width, nullptr)->setEnabled(false);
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

// The controls inside a group set their weight explicitly; otherwise they would inherit the bold
// of the group's caption.
QFont TFrmMain::GroupFont(bool bold) const {
    QFont f = font();
    f.setBold(bold);
    return f;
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

// Inside a group: caption, box and unit of the left column in grid columns 0 to 2, of the right
// column in 4 to 6; column 3 is the gap between them and column 7 takes the spare width.
QGroupBox* TFrmMain::AddGroup(QVBoxLayout* column, const QString& caption, QGridLayout*& grid) {
    auto* group = new QGroupBox(" " + caption + " ");
    group->setFont(GroupFont(true));
    grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(3, 14);
    grid->setColumnStretch(7, 1);
    column->addWidget(group);
    return group;
}

QLabel* TFrmMain::AddLabel(QGridLayout* grid, const QString& text, int row, int column, int span, bool bold) {
    auto* label = new QLabel(text);
    label->setFont(GroupFont(bold));
    grid->addWidget(label, row, column, 1, span);
    return label;
}

QLineEdit* TFrmMain::AddEdit(QGridLayout* grid, const QString& key, const QString& caption,
                             const QString& unit, int row, int column, int textSpan) {
    AddLabel(grid, caption, row, column);
    auto* edit = new QLineEdit;
    edit->setFont(GroupFont(false));
    edit->setObjectName(key);
    if (textSpan > 0) {
        grid->addWidget(edit, row, column + 1, 1, textSpan);
    } else {
        edit->setFixedWidth(numberWidth_);
        grid->addWidget(edit, row, column + 1);
    }
    if (!unit.isEmpty()) AddLabel(grid, unit, row, column + 2);
    fields_.emplace_back(key, edit);
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!filling_) UpdateTitle();
    });
    return edit;
}

QComboBox* TFrmMain::AddCombo(QGridLayout* grid, const QString& caption, int row, int column,
                              const QStringList& items, int span) {
    AddLabel(grid, caption, row, column);
    auto* combo = new QComboBox;
    combo->setFont(GroupFont(false));
    combo->addItems(items);
    combo->setCurrentIndex(0);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(combo, row, column + 1, 1, span, Qt::AlignLeft);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) UpdateTitle();
    });
    return combo;
}

void TFrmMain::BuildInputPage() {
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(8, 6, 8, 6);
    columns->setSpacing(12);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(6);
    right->setSpacing(6);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    QGridLayout* g = nullptr;

    AddGroup(left, "Opći podaci", g);
    AddEdit(g, "Projekt", "Projekt", "", 0, 0, 7);
    AddEdit(g, "Gradjevina", "Građevina", "", 1, 0, 7);
    QLineEdit* position = AddEdit(g, "Pozicija", "Pozicija temelja", "", 2, 0, 3);
    position->setMaximumWidth(numberWidth_ * 12 / 7);
    AddEdit(g, "Projektant", "Projektant", "", 3, 0, 7);

    AddGroup(left, "Geometrija temelja", g);
    shapeList_ =
        AddCombo(g, "Oblik temelja", 0, 0, {"Pravokutni (prizmatični)", "Stepenasti", "Piramidalni"}, 6);
    AddEdit(g, "B", "B - duljina (smjer x)", "m", 1, 0);
    AddEdit(g, "L", "L - širina (smjer y)", "m", 2, 0);
    AddEdit(g, "H", "H - ukupna visina", "m", 3, 0);
    AddEdit(g, "Bc", "bx - stup (smjer x)", "m", 4, 0);
    AddEdit(g, "Lc", "by - stup (smjer y)", "m", 5, 0);
    AddEdit(g, "Df", "Df - dubina temeljenja", "m", 6, 0);
    AddEdit(g, "GamaZasip", "gama zasipa", "kN/m3", 7, 0);
    AddEdit(g, "GamaBet", "gama betona", "kN/m3", 8, 0);
    AddLabel(g, "Stepenasti:", 1, 4, 3, true);
    AddEdit(g, "B1", "  B1 - gornja stepenica", "m", 2, 4);
    AddEdit(g, "L1", "  L1 - gornja stepenica", "m", 3, 4);
    AddEdit(g, "H1", "  H1 - visina donjeg bloka", "m", 4, 4);
    AddLabel(g, "Piramidalni:", 5, 4, 3, true);
    AddEdit(g, "H0", "  H0 - visina ruba", "m", 6, 4);
    AddEdit(g, "Bt", "  Bt - gornja ploha (x)", "m", 7, 4);
    AddEdit(g, "Lt", "  Lt - gornja ploha (y)", "m", 8, 4);
    g->setRowMinimumHeight(9, 6);
    AddLabel(g, "Df se mjeri od terena do dna temelja. Stup je centričan na temelju.", 10, 0, 8);

    AddGroup(left, "Parcijalni faktori i GSU", g);
    AddEdit(g, "GamaG", "gama_G (vlastita težina)", "", 0, 0);
    AddEdit(g, "GamaF", "gama_F (GSN -> GSU)", "", 1, 0);
    AddEdit(g, "Wk", "w_k - širina pukotina", "mm", 2, 0);
    AddLabel(g, "Karakteristične sile = proračunske / gama_F.", 1, 4, 4);
    left->addStretch(1);

    AddGroup(right, "Materijali", g);
    QStringList classes;
    for (const TConcreteClass& c : ConcreteClasses)
        classes << QString::fromUtf8(c.Name.data(), c.Name.size());
    classList_ = AddCombo(g, "Razred betona", 0, 0, classes, 2);
    AddEdit(g, "Fyk", "f_yk (B500B)", "MPa", 1, 0);
    AddEdit(g, "GamaC", "gama_c", "", 2, 0);
    AddEdit(g, "GamaS", "gama_s", "", 3, 0);
    AddEdit(g, "AlfaCC", "alfa_cc", "", 4, 0);
    AddEdit(g, "Cnom", "c_nom - zaštitni sloj", "mm", 1, 4);
    AddEdit(g, "MinFi", "najmanji promjer", "mm", 2, 4);
    AddEdit(g, "SMax", "najveći razmak šipki", "mm", 3, 4);
    AddEdit(g, "SMin", "najmanji razmak šipki", "mm", 4, 4);

    AddGroup(right, "Temeljno tlo (HRN EN 1997-1)", g);
    methodList_ = AddCombo(g, "Nosivost tla", 0, 0,
                           {"Zadana proračunska nosivost sigma_Rd", "Dodatak D - drenirano (fi', c')",
                            "Dodatak D - nedrenirano (c_u)"},
                           6);
    AddEdit(g, "SigmaRd", "sigma_Rd", "kPa", 1, 0);
    AddEdit(g, "FiK", "fi'_k - kut trenja", "st.", 2, 0);
    AddEdit(g, "Ck", "c'_k - kohezija", "kPa", 3, 0);
    AddEdit(g, "Cu", "c_u,k - nedren. čvrstoća", "kPa", 4, 0);
    AddEdit(g, "GamaTla", "gama' tla ispod temelja", "kN/m3", 5, 0);
    AddEdit(g, "GamaFi", "gama_fi'", "", 1, 4);
    AddEdit(g, "GamaCef", "gama_c'", "", 2, 4);
    AddEdit(g, "GamaCu", "gama_cu", "", 3, 4);
    AddEdit(g, "GamaRv", "gama_R,v", "", 4, 4);
    g->setRowMinimumHeight(6, 10);
    AddEdit(g, "Es", "E_s - modul stišljivosti", "MPa", 7, 0);
    AddEdit(g, "NiTla", "ni - Poissonov koef.", "", 8, 0);
    AddEdit(g, "SDop", "s_dop - dopušteno slijeganje", "mm", 9, 0);
    g->setRowMinimumHeight(10, 12);
    AddLabel(g,
             "Parcijalne faktore odabrati prema projektnom pristupu\n"
             "i nacionalnom dodatku HRN EN 1997-1/NA.",
             11, 0, 8);
    AddLabel(g, "Kod podzemne vode za gama' unijeti uronjenu težinu tla.", 12, 0, 8);
    right->addStretch(1);

    connect(shapeList_, &QComboBox::currentIndexChanged, this, &TFrmMain::ShapeChanged);
    connect(methodList_, &QComboBox::currentIndexChanged, this, &TFrmMain::MethodChanged);

    // A smaller window or a larger desktop font scrolls the page instead of squeezing the boxes.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pages_->addTab(scroll, "Ulazni podaci");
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
    viewList_ = AddCombo(top, "Prikaz:", 0, 0,
                         {"Nacrt armature s iskazom", "Geometrija temelja", "Kontaktna naprezanja"}, 1);
    viewList_->setMinimumWidth(220);
    connect(viewList_, &QComboBox::currentIndexChanged, this, &TFrmMain::ViewChanged);
    layout->addWidget(panel);
    drawingView_ = new TDrawingView(Drawing);
    layout->addWidget(drawingView_, 1);
    pages_->addTab(page, "Crtež / nacrt armature");
}

// ---------------------------------------------------------------------------------------------
// Binding

QLineEdit* TFrmMain::FieldByKey(const QString& key) const {
    for (const auto& [k, edit] : fields_)
        if (k == key) return edit;
    throw std::logic_error("Nepoznato polje: " + S(key));
}

void TFrmMain::SetFieldNumber(const QString& key, int decimals, double value) {
    FieldByKey(key)->setText(Q(FloatToTextComma(decimals, value)));
}

double TFrmMain::GetFieldNumber(const QString& key, double fallback) const {
    return TextToFloat(S(FieldByKey(key)->text()), fallback);
}

void TFrmMain::FillForm() {
    filling_ = true;
    for (const TTextField& f : kTextFields) {
        QLineEdit* edit = FieldByKey(f.Key);
        edit->setText(Q(Input.*(f.Member)));
        edit->setCursorPosition(0);
    }
    {
        // Programmatic selections are not the user's choice of shape or method.
        const QSignalBlocker b1(shapeList_), b2(classList_), b3(methodList_);
        auto select = [](QComboBox* list, long long index) {
            list->setCurrentIndex(index >= 0 && index < list->count() ? static_cast<int>(index) : -1);
        };
        select(shapeList_, Input.Tip);
        select(classList_, Input.Beton);
        select(methodList_, Input.Metoda);
    }
    for (const TNumberField& f : kNumberFields)
        SetFieldNumber(f.Key, f.Decimals, Input.*(f.Member));
    SetFieldNumber("MinFi", 0, Input.MinFi);

    grid_->CloseEdit();
    grid_->setRowCount(0);
    const int used = std::clamp(Input.NumLC, 0, kMaxLoadCases);
    const int rows = std::max(1, used);
    for (int r = 0; r < rows; ++r) {
        grid_->AppendRow(r + 1);
        if (r >= used) continue;
        const TLoadCase& lc = Input.LC[static_cast<std::size_t>(r)];
        grid_->SetCellText(r, 1, Q(lc.Naziv));
        grid_->SetCellText(r, 2, Q(FloatToTextComma(1, lc.N)));
        grid_->SetCellText(r, 3, Q(FloatToTextComma(1, lc.Mx)));
        grid_->SetCellText(r, 4, Q(FloatToTextComma(1, lc.My)));
    }
    filling_ = false;
    UpdateEnabled();
    UpdateTitle();
}

void TFrmMain::ReadForm() {
    grid_->CommitEdit();
    ReadFormInto(Input);
}

void TFrmMain::ReadFormInto(TVornakInput& in) const {
    for (const TTextField& f : kTextFields)
        in.*(f.Member) = S(FieldByKey(f.Key)->text());
    in.Tip = static_cast<std::uint8_t>(std::max(0, shapeList_->currentIndex()));
    in.Beton = std::max(0, classList_->currentIndex());
    in.Metoda = static_cast<std::uint8_t>(std::max(0, methodList_->currentIndex()));
    for (const TNumberField& f : kNumberFields)
        in.*(f.Member) = GetFieldNumber(f.Key, in.*(f.Member));
    // Halves go to the even neighbour (12,5 -> 12, 13,5 -> 14). A number too large for the field
    // is as unusable as one that is not a number: the previous value stays.
    const double minFi = std::nearbyint(GetFieldNumber("MinFi", in.MinFi));
    if (minFi >= std::numeric_limits<std::int32_t>::min() &&
        minFi <= std::numeric_limits<std::int32_t>::max())
        in.MinFi = static_cast<std::int32_t>(minFi);

    int i = 0;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const QString n = TrimBlanks(grid_->CellText(r, 2));
        if (n.isEmpty() || i >= kMaxLoadCases) continue;
        TLoadCase& lc = in.LC[static_cast<std::size_t>(i)];
        const QString name = TrimBlanks(grid_->CellText(r, 1));
        lc.Naziv = name.isEmpty() ? "K" + std::to_string(i + 1) : S(name);
        lc.N = TextToFloat(S(n), 0);
        lc.Mx = TextToFloat(S(grid_->CellText(r, 3)), 0);
        lc.My = TextToFloat(S(grid_->CellText(r, 4)), 0);
        ++i;
    }
    in.NumLC = i;
}

void TFrmMain::UpdateEnabled() {
    const int s = shapeList_->currentIndex();
    for (const char* key : {"B1", "L1", "H1"})
        FieldByKey(key)->setEnabled(s == 1);
    for (const char* key : {"H0", "Bt", "Lt"})
        FieldByKey(key)->setEnabled(s == 2);
    const int m = std::max(0, methodList_->currentIndex());
    FieldByKey("SigmaRd")->setEnabled(m == 0);
    for (const char* key : {"FiK", "Ck", "GamaFi", "GamaCef", "GamaTla"})
        FieldByKey(key)->setEnabled(m == 1);
    for (const char* key : {"Cu", "GamaCu"})
        FieldByKey(key)->setEnabled(m == 2);
    FieldByKey("GamaRv")->setEnabled(m != 0);
}

void TFrmMain::ShapeChanged() {
    UpdateEnabled();
    ResultsValid = false;
}

void TFrmMain::MethodChanged() {
    UpdateEnabled();
    ResultsValid = false;
}

void TFrmMain::AddCombination() {
    if (grid_->rowCount() >= kMaxLoadCases) return;
    grid_->CloseEdit();
    const int r = grid_->rowCount() + 1;
    grid_->AppendRow(r);
    grid_->SetCellText(r - 1, 1, "K" + QString::number(r));
    grid_->SetCellText(r - 1, 3, "0");
    grid_->SetCellText(r - 1, 4, "0");
    // The user types N next.
    grid_->setCurrentCell(r - 1, 2);
    grid_->setFocus();
}

void TFrmMain::DeleteLastCombination() {
    grid_->CloseEdit();
    if (grid_->rowCount() > 1) {
        grid_->removeRow(grid_->rowCount() - 1);
    } else if (grid_->rowCount() == 1) {
        for (int c = 1; c < TLoadGrid::kColumns; ++c)
            grid_->SetCellText(0, c, QString());
    }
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
    if (!ResultsValid) {
        Drawing.Clear();
    } else {
        switch (viewList_->currentIndex()) {
            case 1:
                BuildGeometryDrawing(Input, Drawing);
                break;
            case 2:
                BuildPressureDrawing(Input, Result, Drawing);
                break;
            default:  // the sheet, also for a selector without a selection
                BuildReinforcementSheet(Input, Result, Drawing);
                break;
        }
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

/*
 * Turns a table of support reactions, read from a file or pasted from the clipboard, into load
 * actions for the foundation. The constructor builds the source buttons, the five column-caption
 * boxes that a preset fills, the unit, sign, axis and node choices, a preview grid and an error
 * box. A change to any option calls Refresh. Refresh runs ImportReactions again on the whole
 * stored text with Options() and the chosen node, then refills the node list, the preview and the
 * errors. It enables "Uvezi" only when the result is Ok. The updating_ flag stops Refresh from
 * running again while the dialog sets its own boxes, and Actions() gives the cases once the dialog
 * is accepted.
 */
#include "ui/import_loads_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "text/number_text.h"

namespace vornak {

namespace {

// The length is passed explicitly, so the view does not need a terminating null.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The order sets the combo indexes: x starts at index 0 ("+X") and y is moved to index 2 ("+Y").
// SetAxes looks texts up in this list.
const QStringList kAxes = {"+X", "-X", "+Y", "-Y"};

}  // namespace

// Builds the widgets and connects each option to Refresh. The closing PresetChanged fills the
// column boxes from the first preset and runs the first Refresh, which with no text yet shows the
// hint.
TImportLoadsDialog::TImportLoadsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Uvoz reakcija iz programa za analizu");
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);

    auto* source = new QHBoxLayout;
    auto* file = new QPushButton("Datoteka...");
    auto* paste = new QPushButton("Zalijepi iz međuspremnika");
    source->addWidget(file);
    source->addWidget(paste);
    source->addStretch(1);
    layout->addLayout(source);
    connect(file, &QPushButton::clicked, this, &TImportLoadsDialog::OpenFile);
    connect(paste, &QPushButton::clicked, this, &TImportLoadsDialog::PasteClipboard);

    auto* options = new QHBoxLayout;
    auto* left = new QFormLayout;
    // Items are added in ImportPresets order, so PresetChanged can use the combo's index to pick
    // the preset.
    preset_ = new QComboBox;
    for (const TImportPreset& p : ImportPresets())
        preset_->addItem(Q(p.Description));
    left->addRow("Raspored stupaca", preset_);
    const char* captions[5] = {"Stupac čvora", "Stupac slučaja", "Vertikalna sila (Z)", "Moment oko X",
                               "Moment oko Y"};
    // editingFinished fires when Enter is pressed or the box loses focus, so a caption is imported
    // again once it has been typed, not at every keystroke.
    for (int i = 0; i < 5; ++i) {
        columns_[i] = new QLineEdit;
        columns_[i]->setToolTip("Naslov stupca u tablici; više naslova odvojiti znakom |");
        left->addRow(captions[i], columns_[i]);
        connect(columns_[i], &QLineEdit::editingFinished, this, &TImportLoadsDialog::Refresh);
    }
    options->addLayout(left, 1);
    auto* right = new QFormLayout;
    forceUnit_ = new QComboBox;
    // Options() casts the index to TForceUnit, so this order must follow that enum. The same holds
    // for the moment units. Index 1, kN, is the start value.
    forceUnit_->addItems({"N", "kN", "MN"});
    forceUnit_->setCurrentIndex(1);
    momentUnit_ = new QComboBox;
    momentUnit_->addItems({"Nm", "kNm", "MNm"});
    momentUnit_->setCurrentIndex(1);
    sign_ = new QComboBox;
    // Index 0 means reactions and 1 means actions, in SetSignRule and in Options alike.
    sign_->addItems({"reakcije oslonca na konstrukciju", "djelovanja stupa na temelj"});
    xAxis_ = new QComboBox;
    xAxis_->addItems(kAxes);
    yAxis_ = new QComboBox;
    yAxis_->addItems(kAxes);
    yAxis_->setCurrentIndex(2);
    node_ = new QComboBox;
    // Editable, so a node name can be typed. currentTextChanged then runs Refresh at each typed
    // character.
    node_->setEditable(true);
    right->addRow("Jedinica sila", forceUnit_);
    right->addRow("Jedinica momenata", momentUnit_);
    right->addRow("Predznak", sign_);
    right->addRow("Os x temelja u modelu", xAxis_);
    right->addRow("Os y temelja u modelu", yAxis_);
    right->addRow("Čvor ispod temelja", node_);
    options->addLayout(right, 1);
    layout->addLayout(options);
    // The unit, sign and axis combos trigger a new import whenever their selection changes.
    for (QComboBox* c : {forceUnit_, momentUnit_, sign_, xAxis_, yAxis_})
        connect(c, &QComboBox::currentIndexChanged, this, &TImportLoadsDialog::Refresh);
    connect(node_, &QComboBox::currentTextChanged, this, &TImportLoadsDialog::Refresh);
    // A new preset rewrites the five caption boxes and then imports once.
    connect(preset_, &QComboBox::currentIndexChanged, this, &TImportLoadsDialog::PresetChanged);

    // Seven columns, matching the seven cells Refresh writes in each row.
    preview_ = new QTableWidget(0, 7);
    preview_->setHorizontalHeaderLabels(
        {"Redak", "Slučaj", "vrsta", "N [kN]", "M_x [kNm]", "M_y [kNm]", "strana većeg tlaka"});
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(preview_, 1);
    errors_ = new QPlainTextEdit;
    errors_->setReadOnly(true);
    errors_->setMaximumHeight(110);
    errors_->setStyleSheet("color: #b00000;");
    layout->addWidget(errors_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText("Uvezi");
    buttons_->button(QDialogButtonBox::Cancel)->setText("Odustani");
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    // Fills the columns from the first preset, which also gives the first Refresh.
    PresetChanged();
}

// Keeps the whole text, because each Refresh parses it again from the start.
void TImportLoadsDialog::SetTableText(const QString& text) {
    text_ = text;
    Refresh();
}

void TImportLoadsDialog::SetNode(const QString& node) {
    node_->setCurrentText(node);
    Refresh();
}

// Any preset work happens through currentIndexChanged, so setting the index already shown changes
// nothing.
void TImportLoadsDialog::SetPreset(int index) {
    preset_->setCurrentIndex(index);
}

void TImportLoadsDialog::SetSignRule(TSignRule rule) {
    sign_->setCurrentIndex(rule == TSignRule::Reactions ? 0 : 1);
}

// A text missing from kAxes gives index -1, which leaves the combo with no selection.
void TImportLoadsDialog::SetAxes(const QString& x, const QString& y) {
    xAxis_->setCurrentIndex(static_cast<int>(kAxes.indexOf(x)));
    yAxis_->setCurrentIndex(static_cast<int>(kAxes.indexOf(y)));
}

// Reads at most 64 × 1024 × 1024 = 67,108,864 bytes and decodes them as UTF-8. Cancelling the
// dialog changes nothing. When the file cannot be opened, the message goes to the error box while
// the previous text stays, and the next Refresh overwrites that message.
void TImportLoadsDialog::OpenFile() {
    const QString path = QFileDialog::getOpenFileName(this, "Tablica reakcija", QString(),
                                                      "Tablice (*.csv *.txt *.tsv);;Sve datoteke (*)");
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        errors_->setPlainText("Datoteka \"" + path + "\" ne može se pročitati.");
        return;
    }
    SetTableText(QString::fromUtf8(f.read(64LL * 1024 * 1024)));
}

// An empty clipboard leaves text_ empty, so Refresh shows the hint to choose a file or paste a
// table.
void TImportLoadsDialog::PasteClipboard() {
    SetTableText(QApplication::clipboard()->text());
}

// An index outside the preset list, such as -1 from an empty combo, is ignored. updating_ keeps
// Refresh from running while the five boxes are being set, and one Refresh follows at the end.
void TImportLoadsDialog::PresetChanged() {
    const auto& presets = ImportPresets();
    const int i = preset_->currentIndex();
    if (i < 0 || i >= static_cast<int>(presets.size())) return;
    const TColumnMap& m = presets[static_cast<std::size_t>(i)].Options.Columns;
    updating_ = true;
    columns_[0]->setText(Q(m.Node));
    columns_[1]->setText(Q(m.Case));
    columns_[2]->setText(Q(m.Fz));
    columns_[3]->setText(Q(m.Mx));
    columns_[4]->setText(Q(m.My));
    updating_ = false;
    Refresh();
}

// The captions are passed in the order node, case, Fz, Mx, My, and the unit indexes are cast
// straight to their enums.
TImportOptions TImportLoadsDialog::Options() const {
    TImportOptions o;
    o.Columns = {columns_[0]->text().toStdString(), columns_[1]->text().toStdString(),
                 columns_[2]->text().toStdString(), columns_[3]->text().toStdString(),
                 columns_[4]->text().toStdString()};
    o.ForceUnit = static_cast<TForceUnit>(forceUnit_->currentIndex());
    o.MomentUnit = static_cast<TMomentUnit>(momentUnit_->currentIndex());
    o.Sign = sign_->currentIndex() == 0 ? TSignRule::Reactions : TSignRule::Actions;
    ParseModelAxis(xAxis_->currentText().toStdString(), o.X);
    ParseModelAxis(yAxis_->currentText().toStdString(), o.Y);
    return o;
}

// Returns at once while updating_ is set. Setting it here stops the signals from the node list's
// own rebuild from starting a nested Refresh.
void TImportLoadsDialog::Refresh() {
    if (updating_) return;
    updating_ = true;
    // Surrounding blanks are trimmed before the import runs, so " 12 " is looked up as "12".
    const std::string node = node_->currentText().trimmed().toStdString();
    result_ = ImportReactions(text_.toStdString(), node, Options());
    // The nodes of the table to choose from; the typed or chosen one stays.
    if (node_->count() != static_cast<int>(result_.Nodes.size())) {
        const QString current = node_->currentText();
        node_->clear();
        for (const std::string& n : result_.Nodes)
            node_->addItem(Q(n));
        node_->setCurrentText(current.isEmpty() && !result_.Nodes.empty() ? Q(result_.Nodes.front())
                                                                          : current);
        if (current.isEmpty() && !result_.Nodes.empty())
            result_ = ImportReactions(text_.toStdString(), result_.Nodes.front(), Options());
    }
    preview_->setRowCount(static_cast<int>(result_.Cases.size()));
    for (int r = 0; r < static_cast<int>(result_.Cases.size()); ++r) {
        const TImportedCase& c = result_.Cases[static_cast<std::size_t>(r)];
        // A variable action shows as "Q" followed by its category; any other kind shows as "G".
        const TAction a = GuessAction(c);
        const QString kind = a.Vrsta == akVariable ? "Q " + Q(a.Kategorija) : QString("G");
        // The forces and moments are shown with one decimal and a decimal comma. The last cell
        // names the side of higher pressure from Mx and My.
        const QString cells[7] = {QString::number(c.Line),
                                  Q(c.Name),
                                  kind,
                                  Q(FloatToTextComma(1, c.N)),
                                  Q(FloatToTextComma(1, c.Mx)),
                                  Q(FloatToTextComma(1, c.My)),
                                  Q(PressureSide(c.Mx, c.My))};
        for (int col = 0; col < 7; ++col)
            preview_->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // One error per line. When there is no text at all, the hint replaces them.
    QString errors;
    for (const std::string& e : result_.Errors)
        errors += Q(e) + "\n";
    if (text_.isEmpty()) errors = "Odaberite datoteku ili zalijepite tablicu iz međuspremnika.";
    errors_->setPlainText(errors);
    // "Uvezi" is enabled only while the last import is Ok.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(CanImport());
    updating_ = false;
}

bool TImportLoadsDialog::CanImport() const {
    return result_.Ok();
}

// Empty when the import is not Ok. Otherwise there is one action per imported case, guessed the
// same way as the preview's "vrsta" column.
std::vector<TAction> TImportLoadsDialog::Actions() const {
    std::vector<TAction> actions;
    if (!CanImport()) return actions;
    for (const TImportedCase& c : result_.Cases)
        actions.push_back(GuessAction(c));
    return actions;
}

}  // namespace vornak

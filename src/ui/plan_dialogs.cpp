// The plan window's dialogs.
#include "ui/plan_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/file_io.h"
#include "ui/screen_fit.h"

namespace vornak {

namespace {

// Converts a std::string to QString with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A table is a few megabytes at most.
constexpr std::size_t kMaxTableBytes = 64 * 1024 * 1024;

// The importer names its tables by kind; the engineer wants the file and its line.
QString NamedError(const std::string& error, const QString& reactions, const QString& positions) {
    // Puts the file names into the importer's messages. "Tablica reakcija" is exactly 16
    // characters and "Tablica koordinata" exactly 18, so the leading phrase is swapped for the
    // same phrase followed by the quoted file name. For example, "Tablica reakcija, redak 4: ..."
    // with file r.csv becomes "Tablica reakcija \"r.csv\", redak 4: ...".
    QString e = Q(error);
    const QString r = "Tablica reakcija \"" + reactions + "\"";
    const QString p = "Tablica koordinata \"" + positions + "\"";
    if (e.startsWith("Tablica reakcija")) e.replace(0, 16, r);
    // This check runs after the first replacement, but a reactions message still begins with
    // "Tablica reakcija" afterwards, so at most one of the two prefixes is ever replaced.
    if (e.startsWith("Tablica koordinata")) e.replace(0, 18, p);
    // QString::replace with two strings replaces every occurrence, so each mention of the
    // coordinate table inside a message gets the file name too.
    e.replace("u tablici koordinata", "u tablici koordinata \"" + positions + "\"");
    return e;
}

}  // namespace

// Builds the two file rows, the preset and sign lists, the summary, the error pane and the
// buttons. It ends with Refresh, so the dialog opens with the "choose both tables" message shown
// and the Ok button disabled.
TPlanImportDialog::TPlanImportDialog(const TVornakInput& shared, QWidget* parent)
    : QDialog(parent), shared_(shared) {
    setWindowTitle("Novi plan temelja iz tablica");
    auto* layout = new QVBoxLayout(this);
    auto* files = new QGridLayout;
    // The path box is read-only, so only ChooseFile (through SetReactions/SetPositions) fills it.
    // `reactions` is captured by value because the connected lambda outlives this helper.
    const auto fileRow = [&](int row, const QString& caption, QLineEdit*& path, bool reactions) {
        files->addWidget(new QLabel(caption), row, 0);
        path = new QLineEdit;
        path->setReadOnly(true);
        path->setPlaceholderText("nije odabrana");
        files->addWidget(path, row, 1);
        auto* choose = new QPushButton("Datoteka...");
        files->addWidget(choose, row, 2);
        connect(choose, &QPushButton::clicked, this, [this, reactions] { ChooseFile(reactions); });
    };
    fileRow(0, "Tablica reakcija svih čvorova", reactionsPath_, true);
    fileRow(1, "Tablica koordinata (čvor, X, Y [, kut])", positionsPath_, false);
    files->setColumnStretch(1, 1);
    layout->addLayout(files);

    auto* form = new QFormLayout;
    preset_ = new QComboBox;
    // The combo's index is used as an index into the same ImportPresets() vector in Refresh, so
    // the items must stay in that order.
    for (const TImportPreset& p : ImportPresets())
        preset_->addItem(Q(std::string(p.Description)));
    form->addRow("Raspored stupaca", preset_);
    sign_ = new QComboBox;
    sign_->addItems({"reakcije oslonca na konstrukciju", "djelovanja stupa na temelj"});
    form->addRow("Predznak", sign_);
    layout->addLayout(form);
    // Changing the preset or the sign re-runs the whole import at once, so the summary and errors
    // always match the current choices.
    connect(preset_, &QComboBox::currentIndexChanged, this, &TPlanImportDialog::Refresh);
    connect(sign_, &QComboBox::currentIndexChanged, this, &TPlanImportDialog::Refresh);

    summary_ = new QLabel;
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    errors_ = new QPlainTextEdit;
    errors_->setReadOnly(true);
    errors_->setStyleSheet("color: #b00000;");
    // Stretch factor 1 gives the error pane all the extra height when the dialog grows.
    layout->addWidget(errors_, 1);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText("Stvori plan");
    buttons_->button(QDialogButtonBox::Cancel)->setText("Odustani");
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    resize(FitToScreen(QSize(760, 480), parent));
    Refresh();
}

// Stores the bytes and the display name, then re-imports. Refresh reads both stored tables each
// time, so the order in which the two files are set does not matter. The import only runs once
// both names are non-empty.
void TPlanImportDialog::SetReactions(const std::string& bytes, const QString& name) {
    reactions_ = bytes;
    reactionsName_ = name;
    reactionsPath_->setText(name);
    Refresh();
}

void TPlanImportDialog::SetPositions(const std::string& bytes, const QString& name) {
    positions_ = bytes;
    positionsName_ = name;
    positionsPath_->setText(name);
    Refresh();
}

// QComboBox emits currentIndexChanged, and so triggers Refresh, only when the index actually
// changes.
void TPlanImportDialog::SetPreset(int index) {
    preset_->setCurrentIndex(index);
}

// If the user cancels the chooser, the path is empty and nothing changes. If the read throws
// FileError, the message goes to the error pane and the previously loaded table stays. The next
// Refresh overwrites that message. Files larger than kMaxTableBytes are refused by ReadFileBytes.
void TPlanImportDialog::ChooseFile(bool reactions) {
    const QString path =
        QFileDialog::getOpenFileName(this, reactions ? "Tablica reakcija" : "Tablica koordinata čvorova",
                                     QString(), "Tablice (*.csv *.txt *.tsv);;Sve datoteke (*)");
    if (path.isEmpty()) return;
    std::string bytes;
    try {
        // QFile::encodeName converts the path to the file system's 8-bit encoding for the
        // std::string-based reader.
        bytes = ReadFileBytes(QFile::encodeName(path).toStdString(), kMaxTableBytes);
    } catch (const FileError& e) {
        errors_->setPlainText(Q(e.what()));
        return;
    }
    // Only the bare file name, without its directory, is shown and used in the messages.
    if (reactions)
        SetReactions(bytes, QFileInfo(path).fileName());
    else
        SetPositions(bytes, QFileInfo(path).fileName());
}

// Re-runs the import from scratch. result_ is cleared first, so an import from older settings
// never survives a change.
void TPlanImportDialog::Refresh() {
    ready_ = !reactionsName_.isEmpty() && !positionsName_.isEmpty();
    result_ = {};
    QStringList errors;
    if (ready_) {
        const auto& presets = ImportPresets();
        // An empty combo has currentIndex -1, which is clamped to 0. If the preset list is empty,
        // 0 < 0 fails and the default TImportOptions are used.
        const auto i = static_cast<std::size_t>(std::max(0, preset_->currentIndex()));
        TImportOptions options = i < presets.size() ? presets[i].Options : TImportOptions{};
        // Combo index 0 means support reactions on the structure; index 1 means column actions on
        // the footing.
        options.Sign = sign_->currentIndex() == 0 ? TSignRule::Reactions : TSignRule::Actions;
        result_ = PlanFromTables(shared_, reactions_, options, positions_);
        for (const std::string& e : result_.Errors)
            errors << NamedError(e, reactionsName_, positionsName_);
    } else {
        errors << "Odaberite tablicu reakcija i tablicu koordinata.";
    }
    errors_->setPlainText(errors.join('\n'));
    summary_->setText(Summary());
    // Ok is enabled under the same condition as CanImport: both files are chosen and the import
    // has no errors.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(CanImport());
}

// Returns an empty text until both files are chosen. For example, 12 footings with cases G and Q
// gives "Temelja: 12, slučajeva opterećenja: 2 (G, Q)." With import errors, the closing "." is
// replaced by the note that the plan cannot be created.
QString TPlanImportDialog::Summary() const {
    if (!ready_) return QString();
    const TPlan& p = result_.Plan;
    QStringList cases;
    for (const TAction& a : p.Shared.Djelovanja)
        cases << Q(a.Naziv);
    QString text = QString("Temelja: %1, slučajeva opterećenja: %2").arg(p.Footings.size()).arg(cases.size());
    if (!cases.isEmpty()) text += " (" + cases.join(", ") + ")";
    text += result_.Ok() ? QString(".") : QString("; tablice imaju pogrešaka, plan se ne može stvoriti.");
    return text;
}

// Keeps a full copy of the footing, so the fields this dialog does not show (loads, overrides)
// pass through Footing() unchanged.
TFootingDialog::TFootingDialog(const TPlanFooting& footing, const QString& title, QWidget* parent)
    : QDialog(parent), footing_(footing) {
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    mark_ = new QLineEdit(Q(footing.Mark));
    mark_->setMaxLength(20);
    form->addRow("Oznaka", mark_);
    const char* captions[5] = {"X [m]", "Y [m]", "Kut osi x temelja [°]", "Stup bx (smjer x) [m]",
                               "Stup by (smjer y) [m]"};
    const double values[5] = {footing.X, footing.Y, footing.Rotation, footing.Bc, footing.Lc};
    // The index selects the limits. Indices 0 and 1 (X, Y) allow ±100000 m with 2 decimals. Index
    // 2 (angle) allows ±360° with 1 decimal and a step of 5. Indices 3 and 4 (column sides) allow
    // 0.05–10 m. The range and decimals are set before setValue, so the shown value is clamped and
    // rounded. For example, a column side of 12 shows as 10 and an X of 3.456 shows as 3.46.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QDoubleSpinBox;
        box->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia));
        box->setDecimals(i == 2 ? 1 : 2);
        if (i < 2)
            box->setRange(-100000, 100000);
        else if (i == 2)
            box->setRange(-360, 360);
        else
            box->setRange(0.05, 10);
        box->setSingleStep(i == 2 ? 5 : 0.05);
        box->setValue(values[i]);
        boxes_[i] = box;
        form->addRow(QString::fromUtf8(captions[i]), box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Odustani");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Overwrites only the mark and the five shown values on the stored copy. A mark made only of
// spaces becomes empty here without complaint. CmdEditFooting rejects an empty changed mark.
TPlanFooting TFootingDialog::Footing() const {
    TPlanFooting f = footing_;
    f.Mark = mark_->text().trimmed().toStdString();
    f.X = boxes_[0]->value();
    f.Y = boxes_[1]->value();
    f.Rotation = boxes_[2]->value();
    f.Bc = boxes_[3]->value();
    f.Lc = boxes_[4]->value();
    return f;
}

}  // namespace vornak

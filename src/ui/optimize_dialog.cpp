// The dialog of the design assistant's search.
#include "ui/optimize_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "model/input_fields.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"
#include "ui/background_job.h"
#include "ui/project_handle.h"
#include "ui/screen_fit.h"

namespace vornak {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A value as text with a decimal comma and `decimals` places, for labels and table cells.
QString Num(double v, int decimals) {
    return Q(FloatToTextComma(decimals, v));
}

// The bounds' and the step's suffix, " m".
QString MetreSuffix() {
    return Q(" " + std::string(unit::Metre));
}

// The range and the decimals are set before the value, so the value is clamped and rounded against
// the final settings rather than the spin box's defaults. The Croatian locale makes the box show
// and accept a decimal comma.
QDoubleSpinBox* NewSpin(double lo, double hi, double step, int decimals, double value,
                        const QString& suffix) {
    auto* box = new QDoubleSpinBox;
    box->setRange(lo, hi);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia));
    return box;
}

// The design's reserve (largest utilisation, and what is left to 100 %) and its 5 cm cliff stand
// beside the total, where the dialog shows them without scrolling.
const char* const kColumns[] = {"B [m]",
                                "L [m]",
                                "H [m]",
                                "armatura x",
                                "armatura y",
                                "mjerodavna provjera",
                                "iskor. (rezerva) [%]",
                                "ukupno [EUR]",
                                "uz korak +5 cm",
                                "beton",
                                "podložni",
                                "armatura",
                                "oplata",
                                "iskop"};
// The index of "uz korak +5 cm" in kColumns. Its cells keep the default alignment and are drawn in
// red when a cliff text is given.
constexpr int kCliffColumn = 8;

}  // namespace

// Builds the bounds, ratio, reserve and price inputs from the input's defaults, then the search
// controls and an empty result table. Nothing is searched until "Traži" is pressed, and
// "Primijeni" stays off until a row is selected.
TOptimizeDialog::TOptimizeDialog(const TVornakInput& in, QWidget* parent) : QDialog(parent), input_(in) {
    setWindowTitle("Optimizacija dimenzija");
    auto* outer = new QVBoxLayout(this);

    // Bounds and ratio.
    const TDesignBounds def = DefaultDesignBounds(in);
    auto* limits = new QGroupBox("Granice pretraživanja");
    auto* grid = new QGridLayout(limits);
    // Minimum and maximum pairs for B, L and H. The box in row r, column c (0 from, 1 to) is
    // bounds_[2*r + c], so bounds_[3] is L's maximum, the order Bounds() reads back.
    const double values[6] = {def.BMin, def.BMax, def.LMin, def.LMax, def.HMin, def.HMax};
    const char* names[3] = {"B - duljina (smjer x)", "L - širina (smjer y)", "H - ukupna visina"};
    grid->addWidget(new QLabel("od"), 0, 1);
    grid->addWidget(new QLabel("do"), 0, 2);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(names[r]), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            bounds_[2 * r + c] = NewSpin(0.05, 20, 0.05, 2, values[2 * r + c], MetreSuffix());
            grid->addWidget(bounds_[2 * r + c], r + 1, c + 1);
        }
    }
    grid->addWidget(new QLabel("Omjer B/L"), 4, 0);
    ratio_ = new QComboBox;
    ratio_->addItems(
        {"Kvadratni temelj (B = L)", "Zadani omjer B/L (" + Num(in.B / in.L, 2) + ")", "Slobodan"});
    // Index 2, "Slobodan", is the default choice.
    ratio_->setCurrentIndex(2);
    grid->addWidget(ratio_, 4, 1, 1, 2);
    grid->addWidget(new QLabel("Korak"), 5, 0);
    step_ = NewSpin(0.01, 0.5, 0.01, 2, def.Step, MetreSuffix());
    grid->addWidget(step_, 5, 1);
    // The reserve: the robust optimum by default, or a cap on the utilisation the engineer sets.
    robust_ = new QRadioButton("Sigurno zaokruživanje (zadovoljava i s B, L ili H + 5 cm)");
    robust_->setChecked(true);
    grid->addWidget(robust_, 6, 0, 1, 3);
    cap_ = new QRadioButton("Iskoristivost najviše");
    grid->addWidget(cap_, 7, 0);
    // The cap is a whole percent from 50 to 100, 95 by default. It can be edited only while its
    // radio button is on, through the toggled connection below.
    capValue_ = NewSpin(50, 100, 1, 0, 95, " %");
    capValue_->setEnabled(false);
    grid->addWidget(capValue_, 7, 1);
    noReserve_ = new QRadioButton("Bez rezerve");
    grid->addWidget(noReserve_, 7, 2);
    auto* reserve = new QButtonGroup(this);
    for (QRadioButton* r : {robust_, cap_, noReserve_})
        reserve->addButton(r);
    connect(cap_, &QRadioButton::toggled, capValue_, &QWidget::setEnabled);
    plainPad_ = new QCheckBox(in.Tip == shStepped     ? "Usporedi s temeljem bez stepenice"
                              : in.Tip == shPyramidal ? "Usporedi s temeljem bez kosine"
                                                      : "Usporedi s prizmatičnim temeljem");
    // The comparison is on and enabled for every shape except prismatic. For a prismatic footing
    // the box is off and disabled.
    plainPad_->setChecked(in.Tip != shPrismatic);
    plainPad_->setEnabled(in.Tip != shPrismatic);
    grid->addWidget(plainPad_, 8, 0, 1, 3);

    // Unit prices.
    auto* pricesBox = new QGroupBox("Jedinične cijene");
    auto* form = new QFormLayout(pricesBox);
    const double prices[5] = {in.CijenaBetona, in.CijenaPodloznog, in.CijenaArmature, in.CijenaOplate,
                              in.CijenaIskopa};
    const char* priceNames[5] = {"Beton temelja", "Podložni beton", "Armatura B500B", "Oplata", "Iskop"};
    const char* units[5] = {" EUR/m³", " EUR/m³", " EUR/kg", " EUR/m²", " EUR/m³"};
    for (int i = 0; i < 5; ++i) {
        // As many decimals as the price was given with, so that "Primijeni" writes it back unchanged.
        prices_[i] = NewSpin(0, kMaxUnitPrice, i == 2 ? 0.05 : 1,
                             DecimalsToKeep(prices[i], 2, kMaxKeptDecimals), prices[i], units[i]);
        form->addRow(priceNames[i], prices_[i]);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(limits, 1);
    top->addWidget(pricesBox, 1);
    outer->addLayout(top);

    // Search, progress, cancel.
    auto* run = new QHBoxLayout;
    search_ = new QPushButton("Traži");
    progress_ = new QProgressBar;
    // The bar runs from 0 to 1000, so the search's progress share (0 to 1) maps to tenths of a
    // percent.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(true);
    cancelSearch_ = new QPushButton("Prekini");
    cancelSearch_->setEnabled(false);
    run->addWidget(search_);
    run->addWidget(progress_, 1);
    run->addWidget(cancelSearch_);
    outer->addLayout(run);
    message_ = new QLabel("Zadajte granice i cijene pa pritisnite \"Traži\".");
    message_->setWordWrap(true);
    outer->addWidget(message_);

    // The ten best.
    table_ = new QTableWidget(0, static_cast<int>(std::size(kColumns)));
    QStringList headers;
    for (const char* c : kColumns)
        headers << QString::fromUtf8(c);
    table_->setHorizontalHeaderLabels(headers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(22);
    // The headers stay readable before the first result and while a search runs.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->resizeColumnsToContents();
    outer->addWidget(table_, 1);
    entered_ = new QLabel;
    outer->addWidget(entered_);

    auto* buttons = new QDialogButtonBox;
    apply_ = buttons->addButton("Primijeni", QDialogButtonBox::AcceptRole);
    buttons->addButton("Odustani", QDialogButtonBox::RejectRole);
    apply_->setEnabled(false);
    outer->addWidget(buttons);

    connect(search_, &QPushButton::clicked, this, &TOptimizeDialog::StartSearch);
    connect(cancelSearch_, &QPushButton::clicked, this, &TOptimizeDialog::CancelSearch);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // "Primijeni" is enabled only while the selected row maps to a result candidate (see Chosen).
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { apply_->setEnabled(Chosen().has_value()); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Chosen()) accept();
    });
    // Fits a 1024 x 768 screen; the table scrolls sideways when the columns need more.
    resize(FitToScreen(QSize(1000, 640), parent));
    // The search runs as a background job owned by the dialog; Searching() reports whether it is
    // still busy.
    job_ = new TBackgroundJob(this);
}

bool TOptimizeDialog::Searching() const {
    return job_->Busy();
}

// Reads the six bound boxes in the order the constructor filled them: B, L and H, each minimum
// then maximum.
TDesignBounds TOptimizeDialog::Bounds() const {
    TDesignBounds b;
    b.BMin = bounds_[0]->value(), b.BMax = bounds_[1]->value();
    b.LMin = bounds_[2]->value(), b.LMax = bounds_[3]->value();
    b.HMin = bounds_[4]->value(), b.HMax = bounds_[5]->value();
    b.Step = step_->value();
    return b;
}

// A copy of `in` with the five unit prices from the dialog's boxes. The search, the comparison
// line and CmdOptimize all price with it.
TVornakInput TOptimizeDialog::WithPrices(const TVornakInput& in) const {
    TVornakInput out = in;
    out.CijenaBetona = prices_[0]->value();
    out.CijenaPodloznog = prices_[1]->value();
    out.CijenaArmature = prices_[2]->value();
    out.CijenaOplate = prices_[3]->value();
    out.CijenaIskopa = prices_[4]->value();
    return out;
}

void TOptimizeDialog::CancelSearch() {
    // The search stops at its next candidate and returns the best found so far.
    job_->Stop();
}

// Clears the previous result and table first, so Chosen() gives nothing and "Primijeni" stays off
// until the new search ends. "Traži" stays off until Finish or Failed turns it back on.
void TOptimizeDialog::StartSearch() {
    result_.reset();
    table_->setRowCount(0);
    apply_->setEnabled(false);
    search_->setEnabled(false);
    cancelSearch_->setEnabled(true);
    progress_->setValue(0);
    progress_->show();
    message_->setText("Pretraživanje...");

    TOptimizeOptions options;
    options.Bounds = Bounds();
    // The combo box's index is cast to TShapeRatio, so the order of its three items must match
    // that enumeration.
    options.Ratio = static_cast<TShapeRatio>(ratio_->currentIndex());
    options.Robust = robust_->isChecked();
    // MaxRatio is set only for the cap choice, as a fraction: 95 % gives 0.95. The robust and
    // no-reserve choices leave it as TOptimizeOptions has it.
    if (cap_->isChecked()) options.MaxRatio = capValue_->value() / 100;
    options.PlainPad = plainPad_->isChecked();
    // The share (0 to 1) is scaled to the bar's range, e.g. 0.4567 rounds to 457. The update is
    // queued into the dialog's event loop, so the bar is set only there.
    options.Progress = [this](double share) {
        const int value = static_cast<int>(std::lround(share * 1000));
        // std::max keeps the bar from moving back when a smaller share follows a larger one.
        QMetaObject::invokeMethod(
            this, [this, value] { progress_->setValue(std::max(progress_->value(), value)); },
            Qt::QueuedConnection);
    };
    // The search works on its own copy of the input.
    job_->Start<std::shared_ptr<const TOptimizeResult>>(
        [in = WithPrices(input_), options](const std::atomic<bool>& cancel) mutable {
            options.Cancel = &cancel;
            return std::make_shared<const TOptimizeResult>(OptimizeDesign(in, options));
        },
        [this](std::shared_ptr<const TOptimizeResult>& result) { Finish(result); },
        [this](const QString& error) { Failed(error); });
}

// Lets a new search start, empties the bar and shows the error. SearchFinished is emitted here as
// it is in Finish.
void TOptimizeDialog::Failed(const QString& error) {
    search_->setEnabled(true);
    cancelSearch_->setEnabled(false);
    progress_->reset();
    message_->setText("Pretraživanje nije uspjelo: " + error);
    emit SearchFinished();
}

// Keeps the result for Chosen() and shows one message: the error, else the blocking reason, else
// that nothing was found (or that the search was stopped), else a summary with the candidate and
// calculated counts. It then fills one table row per candidate of Best and a line pricing the
// design as entered.
void TOptimizeDialog::Finish(std::shared_ptr<const TOptimizeResult> result) {
    result_ = std::move(result);
    search_->setEnabled(true);
    cancelSearch_->setEnabled(false);
    const TOptimizeResult& r = *result_;
    // A stopped search leaves no bar behind that could read as finished.
    if (r.Cancelled) {
        progress_->reset();
    } else {
        progress_->setValue(1000);
    }

    if (!r.Error.empty()) {
        message_->setText(Q(MarkupToPlain(r.Error)).trimmed());
    } else if (!r.Blocking.empty()) {
        message_->setText(Q(MarkupToPlain(r.Blocking)));
    } else if (r.Best.empty()) {
        message_->setText(r.Cancelled
                              ? "Pretraživanje je prekinuto; nije nađeno nijedno rješenje."
                              : "Nijedan temelj u granicama pretraživanja ne zadovoljava sve provjere.");
    } else {
        QString text = (r.Cancelled ? "Pretraživanje je prekinuto; najbolja dosad nađena rješenja. "
                                    : "Najjeftinija rješenja koja zadovoljavaju sve provjere. ") +
                       QString("Kandidata: %1, proračunato: %2.").arg(r.GridSize).arg(r.Calculated);
        // Only the first candidate is checked for PreferredSquare, since it leads the list.
        if (r.Best.front().PreferredSquare)
            text +=
                " Kvadratni temelj je prvi: stup je kvadratni, opterećenje centrično, a razlika u cijeni "
                "manja je od jedne šipke.";
        if (const std::string pad = PlainPadText(input_, r); !pad.empty())
            text += " " + Q(MarkupToPlain(pad));
        message_->setText(text);
    }

    table_->setRowCount(static_cast<int>(r.Best.size()));
    for (int row = 0; row < static_cast<int>(r.Best.size()); ++row) {
        const TDesignCandidate& c = r.Best[static_cast<std::size_t>(row)];
        // The cells follow kColumns. The utilisation cell shows the governing ratio and what is
        // left: a ratio of 0.874 gives "87,4 (12,6)".
        const QString cells[] = {
            Num(c.B, 2),
            Num(c.L, 2),
            Num(c.H, 2),
            Q(MarkupToPlain(BarsText(c.BarX))),
            Q(MarkupToPlain(BarsText(c.BarY))),
            Q(c.GoverningCheck),
            Num(100 * c.GoverningRatio, 1) + " (" + Num(100 * (1 - c.GoverningRatio), 1) + ")",
            Num(c.Cost.Total, 2),
            c.Cliff.empty() ? QString("-") : Q(MarkupToPlain(c.Cliff)),
            Num(c.Cost.Concrete, 2),
            Num(c.Cost.Blinding, 2),
            Num(c.Cost.Steel, 2),
            Num(c.Cost.Formwork, 2),
            Num(c.Cost.Excavation, 2)};
        for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Numbers are right-aligned; the two bar texts, the governing check and the cliff text
            // keep the default alignment.
            if (col != 3 && col != 4 && col != 5 && col != kCliffColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (col == kCliffColumn && !c.Cliff.empty()) item->setForeground(QColor(180, 0, 0));
            if (col == 6)
                item->setToolTip(QString("Najveća iskoristivost %1 % (%2)")
                                     .arg(Num(100 * c.GoverningRatio, 1), Q(c.GoverningCheck)));
            table_->setItem(row, col, item);
        }
    }
    table_->resizeColumnsToContents();
    // Selecting the cheapest row fires itemSelectionChanged, which enables "Primijeni".
    if (!r.Best.empty()) table_->selectRow(0);

    // The design as entered, for comparison.
    TReport scratch;
    const TVornakInput own = WithPrices(input_);
    const TJudgement j = JudgeDesign(own, scratch);
    if (Succeeded(j.Result)) {
        const TDesignCandidate c = DescribeDesign(own, j);
        entered_->setText(QString("Zadane dimenzije %1 x %2 x %3 m: %4 EUR (%5).")
                              .arg(Num(c.B, 2), Num(c.L, 2), Num(c.H, 2), Num(c.Cost.Total, 2),
                                   j.Verdict == TVerdict::Passes ? QString("zadovoljava")
                                                                 : Q(MarkupToPlain(VerdictReason(j)))));
    } else {
        entered_->setText("Zadane dimenzije: proračun nije proveden.");
    }
    emit SearchFinished();
}

// The table rows were filled in the order of Best, so the top row of the first selected range
// indexes the candidate. No result, no selection or a row outside Best gives nothing.
std::optional<TDesignCandidate> TOptimizeDialog::Chosen() const {
    if (!result_) return std::nullopt;
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty()) return std::nullopt;
    const int row = ranges.front().topRow();
    if (row < 0 || row >= static_cast<int>(result_->Best.size())) return std::nullopt;
    return result_->Best[static_cast<std::size_t>(row)];
}

QString TOptimizeDialog::Message() const {
    return message_->text();
}

// Runs the dialog modally on the form's current input. If a candidate was accepted, its dimensions
// and the dialog's prices are written back through ApplyValues.
void CmdOptimize(TProjectHandle& project) {
    // The search works on the input as the form holds it now.
    const TVornakInput in = project.FormInput();
    TOptimizeDialog dialog(in, project.DialogParent());
    // The search starts with "Traži", after the engineer has looked at the bounds and prices.
    if (dialog.exec() != QDialog::Accepted) return;
    const std::optional<TDesignCandidate> c = dialog.Chosen();
    if (!c) return;
    const TVornakInput priced = dialog.WithPrices(in);
    std::vector<std::pair<QString, double>> values{{"B", c->B}, {"L", c->L}, {"H", c->H}};
    // The candidate's step height goes to H1 for a stepped footing and to H0 for a pyramidal one.
    // Other shapes send only B, L, H and the prices.
    if (in.Tip == shStepped) values.emplace_back("H1", c->StepHeight);
    if (in.Tip == shPyramidal) values.emplace_back("H0", c->StepHeight);
    values.insert(values.end(), {{"CijenaBetona", priced.CijenaBetona},
                                 {"CijenaPodloznog", priced.CijenaPodloznog},
                                 {"CijenaArmature", priced.CijenaArmature},
                                 {"CijenaOplate", priced.CijenaOplate},
                                 {"CijenaIskopa", priced.CijenaIskopa}});
    project.ApplyValues(values);
}

}  // namespace vornak

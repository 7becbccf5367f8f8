/*
 * Keeps the load cases in a ten-column table whose kind and category cells are combo boxes, with
 * three partial-factor boxes above it and a read-only table of generated combinations below. An
 * edit passes through CellChanged, KindChanged, CategoryChanged or a factor handler to MarkCell,
 * which reddens unusable cells. It then reaches RefreshCombinations, which reads the page back
 * through ReadInto and regenerates only when FirstProblem finds nothing, and Edited is emitted.
 * The filling_ flag is shared by all of these: while it is set, changes made by code are not
 * handled as user edits. Each setter saves and restores it, so nested calls keep the outer state.
 */
#include "ui/actions_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "loads/combinations.h"
#include "text/number_text.h"
#include "ui/number_entry.h"

namespace vornak {

namespace {

// Column indexes of cases_ in header order; kColumns in the class must equal their count, ten, and
// the loops over columns rely on cPsi0..cPsi2 being consecutive.
enum TColumn { cName, cKind, cCategory, cPsi0, cPsi1, cPsi2, cGroup, cN, cMx, cMy };

// Converts by pointer and length, so the view needs no terminating null and may hold any bytes of
// UTF-8.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Decimals shown and kept (those of the project file) of the forces, the ψ factors and the partial
// factors: the page shows every digit the file keeps, so reading it back changes no value.
constexpr int kForceDecimals = 1, kForceFileDecimals = 3;
constexpr int kPsiDecimals = 2;
constexpr int kFactorDecimals = 2, kFactorFileDecimals = 3;

QString Number(double v, int decimals, int fileDecimals) {
    return NumberForForm(v, decimals, fileDecimals);
}

// Gives the parsed value when the text is usable, else the fallback. ReadInto passes the input's
// earlier value for the factor boxes but 0 for table cells, so a bad factor keeps its old value
// while a bad cell turns into zero.
double ReadNumber(const QString& text, double fallback) {
    const TNumberEntry entry = ReadNumberEntry(text);
    return entry.Ok ? entry.Value : fallback;
}

bool IsForce(int column) {
    return column == cN || column == cMx || column == cMy;
}

bool IsPsi(int column) {
    return column == cPsi0 || column == cPsi1 || column == cPsi2;
}

// Red for cells that cannot be used; it is the same colour as the factor boxes' #ffc8c8, and
// CellMarked treats any background data as a mark.
const QColor kMarkedCell(255, 200, 200);
// Caption order is the order of factors_: index 0 is GamaGSup, 1 GamaGInf, 2 GamaQ, as Fill,
// ReadInto and FirstProblem use them.
const char* const kFactorCaptions[3] = {"γ_G,sup", "γ_G,inf", "γ_Q"};

}  // namespace

TActionsPage::TActionsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* intro = new QLabel(
        "Djelovanja: karakteristične vrijednosti sila na vrhu temelja po slučaju opterećenja. Kad je zadano "
        "barem jedno djelovanje, proračun koristi kombinacije prema HRN EN 1990 (izraz 6.10, skup B) umjesto "
        "ručno unesenih, a za GSU njihove karakteristične vrijednosti umjesto dijeljenja s γ_F.");
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* factors = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        factors->addWidget(new QLabel(kFactorCaptions[i]));
        factors_[i] = new QLineEdit;
        factors_[i]->setMaximumWidth(70);
        factors_[i]->setAlignment(Qt::AlignRight);
        factors->addWidget(factors_[i]);
        // textEdited comes only from typing, so the box is coloured while the user types but is
        // not reformatted until editingFinished.
        connect(factors_[i], &QLineEdit::textEdited, this, [this, i] { CheckFactor(i); });
        connect(factors_[i], &QLineEdit::editingFinished, this, [this, i] {
            if (filling_) return;
            // On leaving the box its text becomes the value that is used.
            const TNumberEntry entry = ReadNumberEntry(factors_[i]->text());
            // A text that is not a number is left as typed so it can be corrected; CheckFactor
            // then keeps it red. The combinations are refreshed either way.
            if (entry.Ok) factors_[i]->setText(Number(entry.Value, kFactorDecimals, kFactorFileDecimals));
            CheckFactor(i);
            RefreshCombinations();
            emit Edited();
        });
    }
    factors->addSpacing(20);
    auto* add = new QPushButton("Dodaj djelovanje");
    auto* del = new QPushButton("Obriši djelovanje");
    auto* import_button = new QPushButton("Uvoz reakcija...");
    import_button->setToolTip("Reakcije čvora iz tablice programa za analizu (CSV, tekst, međuspremnik)");
    factors->addWidget(add);
    factors->addWidget(del);
    factors->addWidget(import_button);
    factors->addStretch(1);
    layout->addLayout(factors);
    connect(add, &QPushButton::clicked, this, [this] {
        TAction a;
        // The default name follows the row count: with two rows the new case is "D3". The rest of
        // the case keeps TAction's defaults.
        a.Naziv = "D" + std::to_string(cases_->rowCount() + 1);
        AddAction(a);
    });
    connect(del, &QPushButton::clicked, this, &TActionsPage::RemoveCurrentAction);
    connect(import_button, &QPushButton::clicked, this, &TActionsPage::ImportRequested);

    auto* split = new QSplitter(Qt::Vertical);
    cases_ = new QTableWidget(0, kColumns);
    cases_->setHorizontalHeaderLabels({"Naziv", "Vrsta", "Kategorija", "ψ_0", "ψ_1", "ψ_2", "Grupa",
                                       "N_k [kN]", "M_k,x [kNm]", "M_k,y [kNm]"});
    cases_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cases_->setColumnWidth(cName, 160);
    cases_->setColumnWidth(cKind, 135);
    cases_->setColumnWidth(cCategory, 200);
    // itemChanged also fires for setText and setBackground made by code. The filling_ guard stops
    // SetRow, MarkCell, CellChanged and CategoryChanged from re-entering this handler through
    // their own changes.
    connect(cases_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) return;
        CellChanged(item);
        RefreshCombinations();
        emit Edited();
    });
    split->addWidget(cases_);

    auto* generated = new QWidget;
    auto* glayout = new QVBoxLayout(generated);
    glayout->setContentsMargins(0, 4, 0, 0);
    summary_ = new QLabel;
    glayout->addWidget(summary_);
    combinations_ = new QTableWidget(0, 8);
    combinations_->setHorizontalHeaderLabels({"Br.", "Kombinacija", "N_Ed [kN]", "M_Ed,x [kNm]",
                                              "M_Ed,y [kNm]", "N_k [kN]", "M_k,x [kNm]", "M_k,y [kNm]"});
    // The combinations are output only: they are rebuilt from scratch on each refresh, so edits
    // there would be lost anyway.
    combinations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    combinations_->verticalHeader()->hide();
    combinations_->setColumnWidth(0, 40);
    combinations_->setColumnWidth(1, 380);
    glayout->addWidget(combinations_, 1);
    split->addWidget(generated);
    layout->addWidget(split, 1);
}

// Writes one row: it creates missing items, installs new kind and category boxes, and leaves the ψ
// cells empty for a permanent case. Only then does it mark every cell, because CellProblem reads
// the kind box and RowLeftOut reads the name and force cells of the same row.
void TActionsPage::SetRow(int row, const TAction& a) {
    const bool was = filling_;
    filling_ = true;
    auto set = [&](int col, const QString& text) {
        auto* item = cases_->item(row, col);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            cases_->setItem(row, col, item);
        }
        item->setText(text);
        if (IsForce(col) || IsPsi(col)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    set(cName, Q(a.Naziv));
    auto* kind = new QComboBox;
    kind->addItems({"G - stalno", "Q - promjenjivo"});
    // Index 1 means variable throughout the page; KindChanged, ReadInto and CellProblem all test
    // currentIndex() == 1.
    kind->setCurrentIndex(a.Vrsta == akVariable ? 1 : 0);
    cases_->setCellWidget(row, cKind, kind);
    auto* category = new QComboBox;
    for (const TActionCategory& c : ActionCategories)
        category->addItem(Q(c.Name), Q(c.Code));
    // Each category item shows the name and keeps the code as data. A code that is not in
    // ActionCategories falls back to the first category.
    const int found = category->findData(Q(a.Kategorija));
    category->setCurrentIndex(found >= 0 ? found : 0);
    category->setEnabled(a.Vrsta == akVariable);
    cases_->setCellWidget(row, cCategory, category);
    set(cPsi0, a.Vrsta == akVariable ? Number(a.Psi0, kPsiDecimals, kPsiDecimals) : QString());
    set(cPsi1, a.Vrsta == akVariable ? Number(a.Psi1, kPsiDecimals, kPsiDecimals) : QString());
    set(cPsi2, a.Vrsta == akVariable ? Number(a.Psi2, kPsiDecimals, kPsiDecimals) : QString());
    set(cGroup, Q(a.Grupa));
    set(cN, Number(a.N, kForceDecimals, kForceFileDecimals));
    set(cMx, Number(a.Mx, kForceDecimals, kForceFileDecimals));
    set(cMy, Number(a.My, kForceDecimals, kForceFileDecimals));
    for (int col = 0; col < kColumns; ++col)
        MarkCell(row, col, CellProblem(row, col));
    // The handlers capture the box, not the row number: rows shift when one above is removed, so
    // the row is found again on each change by searching for the widget.
    connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
        for (int r = 0; r < cases_->rowCount(); ++r)
            if (cases_->cellWidget(r, cKind) == kind) KindChanged(r);
    });
    connect(category, &QComboBox::currentIndexChanged, this, [this, category] {
        for (int r = 0; r < cases_->rowCount(); ++r)
            if (cases_->cellWidget(r, cCategory) == category) CategoryChanged(r);
    });
    filling_ = was;
}

void TActionsPage::KindChanged(int row) {
    auto* kind = qobject_cast<QComboBox*>(cases_->cellWidget(row, cKind));
    auto* category = qobject_cast<QComboBox*>(cases_->cellWidget(row, cCategory));
    const bool variable = kind != nullptr && kind->currentIndex() == 1;
    if (category != nullptr) category->setEnabled(variable);
    // A permanent case's ψ cells are empty (SetRow writes empty text), so an empty ψ_0 marks a
    // case that has just turned variable and fills in its category's values. A variable case whose
    // ψ were already typed keeps them.
    if (variable && cases_->item(row, cPsi0) != nullptr && cases_->item(row, cPsi0)->text().isEmpty())
        CategoryChanged(row);
    // A permanent case has no ψ: their cells are no longer checked.
    for (int col = cPsi0; col <= cPsi2; ++col)
        MarkCell(row, col, CellProblem(row, col));
    RefreshCombinations();
    if (!filling_) emit Edited();
}

// Looks up the category by the code held as item data. A missing box or an unknown code changes
// nothing.
void TActionsPage::CategoryChanged(int row) {
    auto* category = qobject_cast<QComboBox*>(cases_->cellWidget(row, cCategory));
    if (category == nullptr) return;
    const TActionCategory* c = FindActionCategory(category->currentData().toString().toStdString());
    if (c == nullptr) return;
    // A new category brings its recommended factors; they stay editable.
    const bool was = filling_;
    filling_ = true;
    // These items exist because SetRow creates every text cell before it connects the combo boxes
    // that lead here.
    cases_->item(row, cPsi0)->setText(Number(c->Psi0, kPsiDecimals, kPsiDecimals));
    cases_->item(row, cPsi1)->setText(Number(c->Psi1, kPsiDecimals, kPsiDecimals));
    cases_->item(row, cPsi2)->setText(Number(c->Psi2, kPsiDecimals, kPsiDecimals));
    for (int col = cPsi0; col <= cPsi2; ++col)
        MarkCell(row, col, CellProblem(row, col));
    // filling_ is restored before the refresh, so Edited is emitted only when the caller was not
    // itself filling.
    filling_ = was;
    RefreshCombinations();
    if (!filling_) emit Edited();
}

// Loads a whole input without emitting Edited. filling_ stays set across all rows, so neither the
// item writes nor the combo setup report edits, and the combinations are generated once at the
// end.
void TActionsPage::Fill(const TVornakInput& in) {
    filling_ = true;
    factors_[0]->setText(Number(in.GamaGSup, kFactorDecimals, kFactorFileDecimals));
    factors_[1]->setText(Number(in.GamaGInf, kFactorDecimals, kFactorFileDecimals));
    factors_[2]->setText(Number(in.GamaQ, kFactorDecimals, kFactorFileDecimals));
    for (int i = 0; i < 3; ++i)
        CheckFactor(i);
    cases_->setRowCount(0);
    for (const TAction& a : in.Djelovanja) {
        const int row = cases_->rowCount();
        cases_->insertRow(row);
        SetRow(row, a);
    }
    filling_ = false;
    RefreshCombinations();
}

// invokeMethod with a direct connection runs the view's protected commitData slot at once. The
// item, and through itemChanged CellChanged, are therefore updated before the caller reads the
// page.
void TActionsPage::CommitEdit() {
    // The view's open item editors are the line edits shown on its viewport (a closed one is
    // hidden until it is deleted); the kind and category boxes are cell widgets, not editors.
    for (QLineEdit* editor : cases_->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (!editor->isHidden())
            QMetaObject::invokeMethod(cases_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
}

// Only a variable row reads its category, ψ and group; a permanent row keeps TAction's defaults
// for them, so a group typed on a G row is not read.
void TActionsPage::ReadInto(TVornakInput& in) const {
    in.GamaGSup = ReadNumber(factors_[0]->text(), in.GamaGSup);
    in.GamaGInf = ReadNumber(factors_[1]->text(), in.GamaGInf);
    in.GamaQ = ReadNumber(factors_[2]->text(), in.GamaQ);
    in.Djelovanja.clear();
    auto text = [this](int row, int col) {
        const auto* item = cases_->item(row, col);
        return item != nullptr ? item->text().trimmed() : QString();
    };
    for (int r = 0; r < cases_->rowCount(); ++r) {
        if (RowLeftOut(r)) continue;
        TAction a;
        a.Naziv = text(r, cName).toStdString();
        const auto* kind = qobject_cast<QComboBox*>(cases_->cellWidget(r, cKind));
        a.Vrsta = kind != nullptr && kind->currentIndex() == 1 ? akVariable : akPermanent;
        if (a.Vrsta == akVariable) {
            const auto* category = qobject_cast<QComboBox*>(cases_->cellWidget(r, cCategory));
            // "A" is used only when the row has no category box at all.
            a.Kategorija = category != nullptr ? category->currentData().toString().toStdString() : "A";
            a.Psi0 = ReadNumber(text(r, cPsi0), 0);
            a.Psi1 = ReadNumber(text(r, cPsi1), 0);
            a.Psi2 = ReadNumber(text(r, cPsi2), 0);
            a.Grupa = text(r, cGroup).toStdString();
        }
        a.N = ReadNumber(text(r, cN), 0);
        a.Mx = ReadNumber(text(r, cMx), 0);
        a.My = ReadNumber(text(r, cMy), 0);
        // The default name counts every table row, skipped ones included: an unnamed third row
        // becomes "D3" even if the first was left out.
        if (a.Naziv.empty()) a.Naziv = "D" + std::to_string(r + 1);
        in.Djelovanja.push_back(std::move(a));
    }
}

void TActionsPage::AddAction(const TAction& action) {
    // At kMaxActions rows nothing happens and no message is given.
    if (cases_->rowCount() >= kMaxActions) return;
    const int row = cases_->rowCount();
    cases_->insertRow(row);
    SetRow(row, action);
    cases_->setCurrentCell(row, cName);
    RefreshCombinations();
    emit Edited();
}

// With no current row (-1) nothing is removed; otherwise the row goes, the combinations are
// rebuilt and Edited is emitted.
void TActionsPage::RemoveCurrentAction() {
    const int row = cases_->currentRow();
    if (row < 0) return;
    cases_->removeRow(row);
    RefreshCombinations();
    emit Edited();
}

// Like Fill for the cases only: the factor boxes are untouched, and cases beyond kMaxActions are
// dropped silently. Unlike Fill it emits Edited, so the import counts as a change to the project.
void TActionsPage::SetActions(const std::vector<TAction>& actions) {
    filling_ = true;
    cases_->setRowCount(0);
    for (const TAction& a : actions) {
        const int row = cases_->rowCount();
        if (row >= kMaxActions) break;
        cases_->insertRow(row);
        SetRow(row, a);
    }
    filling_ = false;
    RefreshCombinations();
    emit Edited();
}

QString TActionsPage::CellText(int row, int column) const {
    const auto* item = cases_->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// A row with nothing in its name and force cells holds no load case.
bool TActionsPage::RowLeftOut(int row) const {
    // Kind, category, ψ and group are not looked at, so a row with only a group or a ψ typed is
    // still left out.
    for (const int col : {int(cName), int(cN), int(cMx), int(cMy)})
        if (!CellText(row, col).trimmed().isEmpty()) return false;
    return true;
}

// Checks in order: columns that hold no number never have a problem, and neither do rows outside
// the table or rows left out. A ψ is checked only for a variable case. Empty text gets its own
// message; anything else gets ReadNumberEntry's Problem, which is empty for a usable number.
QString TActionsPage::CellProblem(int row, int column) const {
    if (!IsForce(column) && !IsPsi(column)) return QString();
    if (row < 0 || row >= cases_->rowCount() || RowLeftOut(row)) return QString();
    if (IsPsi(column)) {
        const auto* kind = qobject_cast<QComboBox*>(cases_->cellWidget(row, cKind));
        if (kind == nullptr || kind->currentIndex() != 1) return QString();
    }
    const QString text = CellText(row, column);
    if (text.trimmed().isEmpty()) return QStringLiteral("polje je prazno; upišite broj.");
    return ReadNumberEntry(text).Problem;
}

// Checks the factor boxes first, then the table row by row and column by column. For the second
// row, named "Snijeg", with an empty N cell, the message is "Djelovanje 2 (Snijeg), N_k [kN]:
// polje je prazno; upišite broj."; without a name the parentheses are omitted.
std::optional<TCellProblem> TActionsPage::FirstProblem() const {
    for (int i = 0; i < 3; ++i) {
        const QString problem = ReadNumberEntry(factors_[i]->text()).Problem;
        if (!problem.isEmpty()) return TCellProblem{-1, i, QString(kFactorCaptions[i]) + ": " + problem};
    }
    for (int r = 0; r < cases_->rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString problem = CellProblem(r, c);
            if (problem.isEmpty()) continue;
            const QString name = CellText(r, cName).trimmed();
            return TCellProblem{r, c,
                                "Djelovanje " + QString::number(r + 1) +
                                    (name.isEmpty() ? "" : " (" + name + ")") + ", " +
                                    cases_->horizontalHeaderItem(c)->text() + ": " + problem};
        }
    }
    return std::nullopt;
}

bool TActionsPage::CellMarked(int row, int column) const {
    const auto* item = cases_->item(row, column);
    return item != nullptr && item->data(Qt::BackgroundRole).isValid();
}

void TActionsPage::MarkCell(int row, int column, const QString& why) {
    QTableWidgetItem* item = cases_->item(row, column);
    if (item == nullptr) return;
    const bool was = filling_;
    filling_ = true;
    if (why.isEmpty()) {
        // An invalid QVariant removes the role instead of painting the cell white, so CellMarked
        // reports false again.
        item->setData(Qt::BackgroundRole, QVariant());
        item->setToolTip(QString());
    } else {
        item->setBackground(kMarkedCell);
        item->setToolTip(why);
    }
    filling_ = was;
}

void TActionsPage::CheckFactor(int index) {
    QLineEdit* box = factors_[index];
    const QString problem = ReadNumberEntry(box->text()).Problem;
    // An empty style sheet gives the box back its default look; the tooltip holds the reason, or
    // nothing.
    box->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("background-color: #ffc8c8;"));
    box->setToolTip(problem);
}

// An edited cell: a moment left empty is 0 and says so; a number is shown as it will be used; an
// empty N or a text that is not a number turns the cell red with the reason in its tooltip.
void TActionsPage::CellChanged(QTableWidgetItem* item) {
    const int row = item->row(), column = item->column();
    if (IsForce(column) || IsPsi(column)) {
        const TNumberEntry entry = ReadNumberEntry(item->text());
        QString shown;
        // An emptied moment becomes zero only in a row that is otherwise in use; in a row left out
        // it stays empty. An emptied N or ψ is never filled in, so CellProblem reports it.
        if (item->text().trimmed().isEmpty() && (column == cMx || column == cMy) && !RowLeftOut(row))
            shown = Number(0.0, kForceDecimals, kForceFileDecimals);
        else if (entry.Ok)
            shown = IsPsi(column) ? Number(entry.Value, kPsiDecimals, kPsiDecimals)
                                  : Number(entry.Value, kForceDecimals, kForceFileDecimals);
        // The text is rewritten only when it differs from what will be used. filling_ keeps that
        // rewrite from coming back through itemChanged.
        if (!shown.isEmpty() && shown != item->text()) {
            const bool was = filling_;
            filling_ = true;
            item->setText(shown);
            filling_ = was;
        }
    }
    // An emptied or filled name or force can take a row out or bring it back: its cells again.
    for (int col = 0; col < kColumns; ++col)
        MarkCell(row, col, CellProblem(row, col));
}

void TActionsPage::RefreshCombinations() {
    TVornakInput in;
    ReadInto(in);
    if (const std::optional<TCellProblem> problem = FirstProblem()) {
        // Combinations of a value that is not what the cell shows would mislead.
        combinations_->setRowCount(0);
        // When there is a problem, CaseCount still counts the rows read, while CombinationCount is
        // 0 and TooManyCombinations is false.
        caseCount_ = static_cast<int>(in.Djelovanja.size());
        combinationCount_ = 0;
        tooMany_ = false;
        summary_->setText(problem->Message + " Kombinacije se generiraju kad su sva polja brojevi.");
        return;
    }
    const TCombinationSet set = GenerateCombinations(in);
    combinations_->setRowCount(static_cast<int>(set.List.size()));
    for (int k = 0; k < static_cast<int>(set.List.size()); ++k) {
        const TCombination& c = set.List[static_cast<std::size_t>(k)];
        // Every value is shown with one decimal, using FloatToTextComma.
        auto shown = [](double v) { return Q(FloatToTextComma(1, v)); };
        const QString cells[8] = {QString::number(k + 1), Q(c.Design.Naziv),  shown(c.Design.N),
                                  shown(c.Design.Mx),     shown(c.Design.My), shown(c.Char.N),
                                  shown(c.Char.Mx),       shown(c.Char.My)};
        for (int col = 0; col < 8; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            combinations_->setItem(k, col, item);
        }
    }
    caseCount_ = static_cast<int>(in.Djelovanja.size());
    combinationCount_ = static_cast<int>(set.List.size());
    tooMany_ = set.TooMany;
    // The summary covers three cases: no load cases (the hand-entered grid is used), too many
    // combinations, or the counts, with CountText choosing among the three word forms for the
    // number.
    if (in.Djelovanja.empty())
        summary_->setText(
            "Nema djelovanja: proračun koristi ručno unesene kombinacije (stranica \"Opterećenja\").");
    else if (set.TooMany)
        summary_->setText(
            "Djelovanja daju više od 500 kombinacija; proračun ih ne prima. Povežite djelovanja koja ne "
            "djeluju zajedno u grupe ili smanjite njihov broj.");
    else
        summary_->setText("Generirano iz " + QString::number(caseCount_) + " djelovanja: " +
                          Q(CountText(combinationCount_, "kombinacija", "kombinacije", "kombinacija")) +
                          " (proračunske vrijednosti za GSN, karakteristične za GSU). Iz djelovanja se "
                          "proračunava do 500 kombinacija; ručni unos ostaje ograničen na 30.");
}

}  // namespace vornak

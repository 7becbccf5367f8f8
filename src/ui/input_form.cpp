// The input page: the boxes and lists of the project texts, geometry, materials, soil and
// partial factors, bound to the input record in both directions.
#include "ui/input_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "model/input_fields.h"
#include "model/text_limits.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "ui/field_help.h"
#include "ui/number_entry.h"

namespace vornak {

namespace {

// The row of the input field table behind a box that holds a number (a number field, or MinFi,
// an integer in a box with no decimals); nullptr for the text boxes and unknown keys.
const TInputField* NumberRow(const QString& key) {
    const TInputField* f = FindInputField(key.toStdString());
    return f != nullptr && f->Kind != TFieldKind::Text ? f : nullptr;
}

QString KeyOf(const TInputField& f) {
    return QString::fromLatin1(f.Key.data(), static_cast<qsizetype>(f.Key.size()));
}

// A marked box: "invalid" while its text is not a number, "error" when the last calculation's
// messages named it. Both show red; the tooltip says why.
const char* const kMark = "mark";

void SetMark(QLineEdit* edit, const char* mark, const QString& why) {
    // An unmarked box explains itself; a marked one says what is wrong.
    const QString tip = why.isEmpty() ? FieldToolTip(edit->objectName()) : why;
    if (edit->property(kMark).toString() == QLatin1String(mark) && edit->toolTip() == tip) return;
    edit->setProperty(kMark, QString::fromLatin1(mark));
    edit->setToolTip(tip);
    // A property selector in a style sheet is matched again only on a new polish.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    edit->update();
}

QString FromMarkup(std::string_view markup) {
    return QString::fromStdU16String(MarkupToUnicode(markup));
}

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string S(const QString& text) {
    return text.toStdString();
}

}  // namespace

TInputForm::TInputForm(QWidget* parent) : QScrollArea(parent) {
    // Number boxes hold five digits, a decimal comma and two decimals at the desktop's font.
    numberWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("00000,00")) + 8;
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns_ = columns;
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(8);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(6);
    right->setSpacing(6);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    QGridLayout* g = nullptr;

    AddGroup(left, "Opći podaci", g);
    for (const char* key : {"Projekt", "Gradjevina", "Pozicija", "BrojNacrta", "Projektant", "Kontrolirao",
                            "Tvrtka", "Revizija"})
        AddEdit(g, key);
    // A revision is a mark of a few characters.
    FieldByKey("Revizija")->setMaximumWidth(numberWidth_ * 2 / 3);
    AddEdit(g, "Datum")->setMaximumWidth(numberWidth_ * 2);
    // Where the footing stands on site: only the IFC model uses it.
    AddLabel(g, "Položaj na gradilištu (IFC):", g->rowCount(), 0, 3, true);
    for (const char* key : {"X", "Y", "Z", "Kut"})
        AddEdit(g, key);

    AddGroup(left, "Geometrija temelja", g);
    shapeList_ = AddCombo(g, "Tip", {"Pravokutni (prizmatični)", "Stepenasti", "Piramidalni"});
    for (const char* key : {"B", "L", "H", "Bc", "Lc", "Df", "GamaZasip", "GamaBet"})
        AddEdit(g, key);
    AddLabel(g, "Stepenasti:", g->rowCount(), 0, 3, true);
    for (const char* key : {"B1", "L1", "H1"})
        AddEdit(g, key);
    AddLabel(g, "Piramidalni:", g->rowCount(), 0, 3, true);
    for (const char* key : {"H0", "Bt", "Lt"})
        AddEdit(g, key);
    AddNote(g, "Df se mjeri od terena do dna temelja. Stup je centričan na temelju.");
    left->addStretch(1);

    AddGroup(right, "Materijali", g);
    // Weakest first, C12/15 included; each item keeps its stored code (its index in the table),
    // on which project files rely.
    std::vector<int> classOrder(ConcreteClasses.size());
    std::iota(classOrder.begin(), classOrder.end(), 0);
    std::stable_sort(classOrder.begin(), classOrder.end(), [](int a, int b) {
        return ConcreteClasses[static_cast<std::size_t>(a)].Fck <
               ConcreteClasses[static_cast<std::size_t>(b)].Fck;
    });
    QStringList classes;
    for (int code : classOrder) {
        const std::string_view name = ConcreteClasses[static_cast<std::size_t>(code)].Name;
        classes << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    classList_ = AddCombo(g, "Beton", classes);
    for (int row = 0; row < classList_->count(); ++row)
        classList_->setItemData(row, classOrder[static_cast<std::size_t>(row)]);
    for (const char* key : {"Fyk", "GamaC", "GamaS", "AlfaCC", "Cnom", "MinFi", "SMax", "SMin"})
        AddEdit(g, key);

    AddGroup(right, "Temeljno tlo (HRN EN 1997-1)", g);
    methodList_ = AddCombo(g, "Metoda",
                           {"Zadana proračunska nosivost sigma_Rd", "Dodatak D - drenirano (fi', c')",
                            "Dodatak D - nedrenirano (c_u)"});
    for (const char* key : {"SigmaRd", "FiK", "Ck", "Cu", "GamaTla", "GamaFi", "GamaCef", "GamaCu", "GamaRv"})
        AddEdit(g, key);
    g->setRowMinimumHeight(g->rowCount(), 6);
    for (const char* key : {"Es", "NiTla", "SDop"})
        AddEdit(g, key);
    AddNote(g,
            "Parcijalne faktore odabrati prema projektnom pristupu i nacionalnom dodatku HRN EN 1997-1/NA. "
            "Kod podzemne vode za gama' unijeti uronjenu težinu tla.");

    AddGroup(right, "Parcijalni faktori i GSU", g);
    for (const char* key : {"GamaG", "GamaF", "Wk"})
        AddEdit(g, key);
    serviceNote_ = AddNote(g, QString());
    SetLoadCasesUsed(false);
    right->addStretch(1);

    shapeList_->setToolTip(FieldToolTip("Tip"));
    classList_->setToolTip(FieldToolTip("Beton"));
    methodList_->setToolTip(FieldToolTip("Metoda"));

    connect(shapeList_, &QComboBox::currentIndexChanged, this, [this] {
        UpdateEnabled();
        if (!filling_) emit ShapeChanged();
    });
    connect(methodList_, &QComboBox::currentIndexChanged, this, [this] {
        UpdateEnabled();
        if (!filling_) emit MethodChanged();
    });

    // A smaller window or a larger desktop font scrolls the page instead of squeezing the boxes.
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(
        QStringLiteral("QLineEdit[mark=\"invalid\"], QLineEdit[mark=\"error\"] "
                       "{ background-color: #ffc8c8; }"));
}

// The controls inside a group set their weight explicitly; otherwise they would inherit the bold
// of the group's caption.
void TInputForm::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Side by side where the two columns fit; on a narrower screen the right column goes below the
    // left, so the page scrolls only up and down.
    if (columns_->direction() == QBoxLayout::LeftToRight)
        twoColumnWidth_ = widget()->minimumSizeHint().width();
    const bool narrow = viewport()->width() < twoColumnWidth_;
    const auto direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (columns_->direction() != direction) columns_->setDirection(direction);
}

QFont TInputForm::GroupFont(bool bold) const {
    QFont f = font();
    f.setBold(bold);
    return f;
}

// Inside a group one box a row, in three aligned columns: the captions in grid column 0, the boxes
// in 1 and the units in 2; column 3 takes the spare width. A text box reaches over columns 1 to 3.
QGroupBox* TInputForm::AddGroup(QVBoxLayout* column, const QString& caption, QGridLayout*& grid) {
    auto* group = new QGroupBox(" " + caption + " ");
    group->setFont(GroupFont(true));
    grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(3, 1);
    column->addWidget(group);
    return group;
}

QLabel* TInputForm::AddNote(QGridLayout* grid, const QString& text) {
    const int row = grid->rowCount();
    grid->setRowMinimumHeight(row, 6);
    QLabel* note = AddLabel(grid, text, row + 1, 0, 4);
    note->setWordWrap(true);
    return note;
}

void TInputForm::SetLoadCasesUsed(bool used) {
    // What the serviceability checks take, as the calculation does it.
    serviceNote_->setText(used ? QStringLiteral("Za GSU se koriste karakteristične kombinacije djelovanja "
                                                "(stranica \"Djelovanja\"); γ_F se ne koristi.")
                               : QStringLiteral("Karakteristične sile = proračunske / γ_F."));
}

QString TInputForm::ServiceabilityNote() const {
    return serviceNote_->text();
}

QLabel* TInputForm::AddLabel(QGridLayout* grid, const QString& text, int row, int column, int span,
                             bool bold) {
    auto* label = new QLabel(CaptionSymbols(text));
    label->setFont(GroupFont(bold));
    grid->addWidget(label, row, column, 1, span);
    return label;
}

QLineEdit* TInputForm::AddEdit(QGridLayout* grid, const char* key_text) {
    const QString key = QString::fromLatin1(key_text);
    const int row = grid->rowCount();
    const TInputField& field = InputField(key_text);
    // The boxes of one shape only stand indented under the shape's heading.
    const bool indented = field.Use == TFieldUse::Stepped || field.Use == TFieldUse::Pyramidal;
    const QString caption = (indented ? QStringLiteral("  ") : QString()) + FromMarkup(field.Caption);
    const QString unit = FromMarkup(field.Unit);
    AddLabel(grid, caption, row, 0);
    auto* edit = new QLineEdit;
    edit->setFont(GroupFont(false));
    edit->setObjectName(key);
    // A text box takes no more than the project file keeps (the reader cuts longer texts).
    if (NumberRow(key) == nullptr) {
        edit->setMaxLength(static_cast<int>(kMaxProjectTextLength));
        grid->addWidget(edit, row, 1, 1, 3);
    } else {
        // Numbers stand right-aligned, so their decimal commas line up down the column.
        edit->setFixedWidth(numberWidth_);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(edit, row, 1);
    }
    if (!unit.isEmpty()) AddLabel(grid, unit, row, 2);
    fields_.emplace_back(key, edit);
    edit->setToolTip(FieldToolTip(key));
    captions_.emplace_back(key, caption.trimmed());
    connect(edit, &QLineEdit::textChanged, this, [this, key] {
        if (filling_) return;
        CheckField(key);
        std::erase(edited_, key);
        edited_.push_back(key);
        emit Edited();
    });
    if (const TInputField* f = NumberRow(key)) {
        // On leaving the box its text becomes the value that will be used.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, f] {
            const TNumberEntry entry = ReadNumberEntry(edit->text());
            if (!entry.Ok) return;
            const QString shown = NumberForForm(entry.Value, f->FormDecimals, f->FileDecimals);
            if (shown != edit->text()) edit->setText(shown);
        });
    }
    connect(edit, &QLineEdit::editingFinished, this, &TInputForm::Committed);
    return edit;
}

QComboBox* TInputForm::AddCombo(QGridLayout* grid, const char* key, const QStringList& items) {
    const int row = grid->rowCount();
    AddLabel(grid, FromMarkup(InputField(key).Caption), row, 0);
    auto* combo = new QComboBox;
    combo->setFont(GroupFont(false));
    for (const QString& item : items)
        combo->addItem(CaptionSymbols(item));
    combo->setCurrentIndex(0);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(combo, row, 1, 1, 3, Qt::AlignLeft);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        emit Edited();
        emit Committed();
    });
    return combo;
}

// ---------------------------------------------------------------------------------------------
// Binding

bool TInputForm::HasBox(const TInputField& f) const {
    if (f.Kind == TFieldKind::Integer && ListOf(f.Key) != nullptr) return true;
    const QString key = KeyOf(f);
    for (const auto& [k, edit] : fields_)
        if (k == key) return true;
    return false;
}

QLineEdit* TInputForm::FieldByKey(const QString& key) const {
    for (const auto& [k, edit] : fields_)
        if (k == key) return edit;
    throw std::logic_error("Nepoznato polje: " + S(key));
}

bool TInputForm::HasField(const QString& key) const {
    for (const auto& [k, edit] : fields_)
        if (k == key) return true;
    return false;
}

QString TInputForm::CaptionOf(const QString& key) const {
    for (const auto& [k, caption] : captions_)
        if (k == key) return caption;
    throw std::logic_error("Nepoznato polje: " + S(key));
}

void TInputForm::SetFieldNumber(const QString& key, int decimals, double value) {
    const TInputField* f = NumberRow(key);
    FieldByKey(key)->setText(NumberForForm(value, decimals, f != nullptr ? f->FileDecimals : decimals));
}

double TInputForm::GetFieldNumber(const QString& key, double fallback) const {
    const TNumberEntry entry = ReadNumberEntry(FieldByKey(key)->text());
    if (!entry.Ok) return fallback;
    const TInputField* f = NumberRow(key);
    return f != nullptr ? RoundToDecimals(entry.Value, f->FileDecimals) : entry.Value;
}

QString TInputForm::FieldProblem(const QString& key) const {
    if (NumberRow(key) == nullptr) return QString();
    return ReadNumberEntry(FieldByKey(key)->text()).Problem;
}

void TInputForm::CheckField(const QString& key) {
    QLineEdit* edit = FieldByKey(key);
    const QString problem = FieldProblem(key);
    if (!problem.isEmpty())
        SetMark(edit, "invalid", problem);
    else
        SetMark(edit, "", QString());
}

std::optional<TFormProblem> TInputForm::FirstProblem() const {
    for (const auto& [key, edit] : fields_) {
        const QString problem = FieldProblem(key);
        if (!problem.isEmpty()) return TFormProblem{key, CaptionOf(key) + ": " + problem};
    }
    return std::nullopt;
}

void TInputForm::HighlightField(const QString& key, const QString& why) {
    QLineEdit* edit = FieldByKey(key);
    // A text that is not a number keeps its own mark and reason.
    if (FieldProblem(key).isEmpty()) SetMark(edit, "error", why);
}

void TInputForm::ClearHighlights() {
    for (const auto& [key, edit] : fields_)
        CheckField(key);
}

QString TInputForm::MarkOf(const QString& key) const {
    return FieldByKey(key)->property(kMark).toString();
}

// A list's items stand for stored codes: their index, or the code an item carries where the list
// shows the codes in another order. A code the list does not hold selects nothing.
int TInputForm::RowOfCode(const QComboBox& list, long long code) {
    if (list.count() > 0 && list.itemData(0).isValid())
        return code >= 0 && code < list.count() ? list.findData(static_cast<int>(code)) : -1;
    return code >= 0 && code < list.count() ? static_cast<int>(code) : -1;
}

// The stored code of a list's choice; no choice reads as code 0.
int TInputForm::CodeOfRow(const QComboBox& list) {
    const int row = list.currentIndex();
    if (row < 0) return 0;
    const QVariant code = list.itemData(row);
    return code.isValid() ? code.toInt() : row;
}

QComboBox* TInputForm::ListOf(std::string_view key) const {
    if (key == "Tip") return shapeList_;
    if (key == "Beton") return classList_;
    if (key == "Metoda") return methodList_;
    return nullptr;
}

void TInputForm::Fill(const TVornakInput& in) {
    filling_ = true;
    // Programmatic selections are not the user's choice of shape or method.
    const QSignalBlocker b1(shapeList_), b2(classList_), b3(methodList_);
    for (const TInputField& f : kInputFields) {
        // Fields without a box on this page (the design assistant's unit prices) keep their values.
        if (!HasBox(f)) continue;
        switch (f.Kind) {
            case TFieldKind::Text: {
                QLineEdit* edit = FieldByKey(KeyOf(f));
                edit->setText(Q(in.*(f.Text)));
                edit->setCursorPosition(0);
                break;
            }
            case TFieldKind::Integer:
                if (QComboBox* list = ListOf(f.Key)) {
                    list->setCurrentIndex(RowOfCode(*list, f.GetInteger(in)));
                } else {
                    SetFieldNumber(KeyOf(f), f.FormDecimals, static_cast<double>(f.GetInteger(in)));
                }
                break;
            case TFieldKind::Number:
                SetFieldNumber(KeyOf(f), f.FormDecimals, in.*(f.Number));
                break;
        }
    }
    filling_ = false;
    edited_.clear();
    ClearHighlights();
    UpdateEnabled();
}

QString TInputForm::LastEdited(const QStringList& keys) const {
    for (auto it = edited_.rbegin(); it != edited_.rend(); ++it)
        if (keys.contains(*it)) return *it;
    return QString();
}

void TInputForm::ReadInto(TVornakInput& in) const {
    for (const TInputField& f : kInputFields) {
        // Fields without a box on this page (the design assistant's unit prices) keep their values.
        if (!HasBox(f)) continue;
        switch (f.Kind) {
            case TFieldKind::Text:
                in.*(f.Text) = S(FieldByKey(KeyOf(f))->text());
                break;
            case TFieldKind::Integer:
                if (const QComboBox* list = ListOf(f.Key)) {
                    f.SetInteger(in, CodeOfRow(*list));
                } else {
                    // Halves go to the even neighbour (12,5 -> 12, 13,5 -> 14). A number too large for
                    // the field is as unusable as one that is not a number: the previous value stays.
                    const double value =
                        std::nearbyint(GetFieldNumber(KeyOf(f), static_cast<double>(f.GetInteger(in))));
                    if (value >= std::numeric_limits<std::int32_t>::min() &&
                        value <= std::numeric_limits<std::int32_t>::max())
                        f.SetInteger(in, static_cast<long long>(value));
                }
                break;
            case TFieldKind::Number:
                in.*(f.Number) = GetFieldNumber(KeyOf(f), in.*(f.Number));
                break;
        }
    }
}

TFormTexts TInputForm::Texts() const {
    TFormTexts t;
    for (const auto& [key, edit] : fields_)
        t.Boxes << edit->text();
    t.Lists[0] = shapeList_->currentIndex();
    t.Lists[1] = classList_->currentIndex();
    t.Lists[2] = methodList_->currentIndex();
    return t;
}

void TInputForm::SetTexts(const TFormTexts& texts) {
    filling_ = true;
    for (std::size_t i = 0; i < fields_.size() && i < static_cast<std::size_t>(texts.Boxes.size()); ++i)
        fields_[i].second->setText(texts.Boxes[static_cast<qsizetype>(i)]);
    {
        const QSignalBlocker b1(shapeList_), b2(classList_), b3(methodList_);
        shapeList_->setCurrentIndex(texts.Lists[0]);
        classList_->setCurrentIndex(texts.Lists[1]);
        methodList_->setCurrentIndex(texts.Lists[2]);
    }
    filling_ = false;
    ClearHighlights();
    UpdateEnabled();
}

void TInputForm::UpdateEnabled() {
    const int shape = shapeList_->currentIndex();
    const int method = std::max(0, methodList_->currentIndex());
    for (const auto& [key, edit] : fields_)
        edit->setEnabled(FieldInUse(InputField(key.toStdString()), shape, method));
}

}  // namespace vornak

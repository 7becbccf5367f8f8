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
    // Number boxes hold six digits, a decimal comma and two decimals at the desktop's font.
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
    AddEdit(g, "Projekt", 0, 0, 7);
    AddEdit(g, "Gradjevina", 1, 0, 7);
    QLineEdit* position = AddEdit(g, "Pozicija", 2, 0, 3);
    position->setMaximumWidth(numberWidth_ * 12 / 7);
    // The texts of a signed drawing stand beside the others, two to a row.
    AddEdit(g, "BrojNacrta", 2, 4, 3);
    AddEdit(g, "Projektant", 3, 0, 3);
    AddEdit(g, "Kontrolirao", 3, 4, 3);
    AddEdit(g, "Tvrtka", 4, 0, 3);
    // A revision is a mark of a few characters; the date beside it takes the room.
    AddEdit(g, "Revizija", 4, 4, 1)->setMaximumWidth(numberWidth_ * 2 / 3);
    AddEdit(g, "Datum", 4, 6, 1);
    // Where the footing stands on site: only the IFC model uses it.
    AddLabel(g, "Položaj na gradilištu (IFC):", 5, 0, 8, true);
    AddEdit(g, "X", 6, 0);
    AddEdit(g, "Y", 6, 4);
    AddEdit(g, "Z", 7, 0);
    AddEdit(g, "Kut", 7, 4);

    AddGroup(left, "Geometrija temelja", g);
    shapeList_ = AddCombo(g, "Tip", 0, 0, {"Pravokutni (prizmatični)", "Stepenasti", "Piramidalni"}, 6);
    AddEdit(g, "B", 1, 0);
    AddEdit(g, "L", 2, 0);
    AddEdit(g, "H", 3, 0);
    AddEdit(g, "Bc", 4, 0);
    AddEdit(g, "Lc", 5, 0);
    AddEdit(g, "Df", 6, 0);
    AddEdit(g, "GamaZasip", 7, 0);
    AddEdit(g, "GamaBet", 8, 0);
    AddLabel(g, "Stepenasti:", 1, 4, 3, true);
    AddEdit(g, "B1", 2, 4);
    AddEdit(g, "L1", 3, 4);
    AddEdit(g, "H1", 4, 4);
    AddLabel(g, "Piramidalni:", 5, 4, 3, true);
    AddEdit(g, "H0", 6, 4);
    AddEdit(g, "Bt", 7, 4);
    AddEdit(g, "Lt", 8, 4);
    g->setRowMinimumHeight(9, 6);
    AddLabel(g, "Df se mjeri od terena do dna temelja. Stup je centričan na temelju.", 10, 0, 8);

    AddGroup(left, "Parcijalni faktori i GSU", g);
    AddEdit(g, "GamaG", 0, 0);
    AddEdit(g, "GamaF", 1, 0);
    AddEdit(g, "Wk", 2, 0);
    AddLabel(g, "Karakteristične sile = proračunske / gama_F.", 1, 4, 4);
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
    classList_ = AddCombo(g, "Beton", 0, 0, classes, 2);
    for (int row = 0; row < classList_->count(); ++row)
        classList_->setItemData(row, classOrder[static_cast<std::size_t>(row)]);
    AddEdit(g, "Fyk", 1, 0);
    AddEdit(g, "GamaC", 2, 0);
    AddEdit(g, "GamaS", 3, 0);
    AddEdit(g, "AlfaCC", 4, 0);
    AddEdit(g, "Cnom", 1, 4);
    AddEdit(g, "MinFi", 2, 4);
    AddEdit(g, "SMax", 3, 4);
    AddEdit(g, "SMin", 4, 4);

    AddGroup(right, "Temeljno tlo (HRN EN 1997-1)", g);
    methodList_ = AddCombo(g, "Metoda", 0, 0,
                           {"Zadana proračunska nosivost sigma_Rd", "Dodatak D - drenirano (fi', c')",
                            "Dodatak D - nedrenirano (c_u)"},
                           6);
    AddEdit(g, "SigmaRd", 1, 0);
    AddEdit(g, "FiK", 2, 0);
    AddEdit(g, "Ck", 3, 0);
    AddEdit(g, "Cu", 4, 0);
    AddEdit(g, "GamaTla", 5, 0);
    AddEdit(g, "GamaFi", 1, 4);
    AddEdit(g, "GamaCef", 2, 4);
    AddEdit(g, "GamaCu", 3, 4);
    AddEdit(g, "GamaRv", 4, 4);
    g->setRowMinimumHeight(6, 10);
    AddEdit(g, "Es", 7, 0);
    AddEdit(g, "NiTla", 8, 0);
    AddEdit(g, "SDop", 9, 0);
    g->setRowMinimumHeight(10, 12);
    AddLabel(g,
             "Parcijalne faktore odabrati prema projektnom pristupu\n"
             "i nacionalnom dodatku HRN EN 1997-1/NA.",
             11, 0, 8);
    AddLabel(g, "Kod podzemne vode za gama' unijeti uronjenu težinu tla.", 12, 0, 8);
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

// Inside a group: caption, box and unit of the left column in grid columns 0 to 2, of the right
// column in 4 to 6; column 3 is the gap between them and column 7 takes the spare width.
QGroupBox* TInputForm::AddGroup(QVBoxLayout* column, const QString& caption, QGridLayout*& grid) {
    auto* group = new QGroupBox(" " + caption + " ");
    group->setFont(GroupFont(true));
    grid = new QGridLayout(group);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(3, 8);
    grid->setColumnStretch(7, 1);
    column->addWidget(group);
    return group;
}

QLabel* TInputForm::AddLabel(QGridLayout* grid, const QString& text, int row, int column, int span,
                             bool bold) {
    auto* label = new QLabel(CaptionSymbols(text));
    label->setFont(GroupFont(bold));
    grid->addWidget(label, row, column, 1, span);
    return label;
}

QLineEdit* TInputForm::AddEdit(QGridLayout* grid, const char* key_text, int row, int column, int textSpan) {
    const QString key = QString::fromLatin1(key_text);
    const TInputField& field = InputField(key_text);
    // The boxes of one shape only stand indented under the shape's heading.
    const bool indented = field.Use == TFieldUse::Stepped || field.Use == TFieldUse::Pyramidal;
    const QString caption = (indented ? QStringLiteral("  ") : QString()) + FromMarkup(field.Caption);
    const QString unit = FromMarkup(field.Unit);
    AddLabel(grid, caption, row, column);
    auto* edit = new QLineEdit;
    edit->setFont(GroupFont(false));
    edit->setObjectName(key);
    // A text box takes no more than the project file keeps (the reader cuts longer texts).
    if (NumberRow(key) == nullptr) edit->setMaxLength(static_cast<int>(kMaxProjectTextLength));
    if (textSpan > 0) {
        grid->addWidget(edit, row, column + 1, 1, textSpan);
    } else {
        edit->setFixedWidth(numberWidth_);
        grid->addWidget(edit, row, column + 1);
    }
    if (!unit.isEmpty()) AddLabel(grid, unit, row, column + 2);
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

QComboBox* TInputForm::AddCombo(QGridLayout* grid, const char* key, int row, int column,
                                const QStringList& items, int span) {
    AddLabel(grid, FromMarkup(InputField(key).Caption), row, column);
    auto* combo = new QComboBox;
    combo->setFont(GroupFont(false));
    for (const QString& item : items)
        combo->addItem(CaptionSymbols(item));
    combo->setCurrentIndex(0);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(combo, row, column + 1, 1, span, Qt::AlignLeft);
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

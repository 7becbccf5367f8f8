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
#include <stdexcept>

#include "model/input_fields.h"
#include "model/text_limits.h"
#include "text/number_text.h"
#include "ui/field_help.h"
#include "ui/number_entry.h"

namespace vornak {

namespace {

// The row of the input field table behind a box that holds a number (a number field, or MinFi,
// an integer in a box with no decimals); nullptr for the text boxes and unknown keys.
const TInputField* NumberRow(const QString& key) {
    for (const TInputField& f : kInputFields)
        if (key == QLatin1String(f.Key.data(), static_cast<qsizetype>(f.Key.size())))
            return f.Kind == TFieldKind::Text ? nullptr : &f;
    return nullptr;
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
    AddEdit(g, "Projekt", "Projekt", "", 0, 0, 7);
    AddEdit(g, "Gradjevina", "Građevina", "", 1, 0, 7);
    QLineEdit* position = AddEdit(g, "Pozicija", "Pozicija temelja", "", 2, 0, 3);
    position->setMaximumWidth(numberWidth_ * 12 / 7);
    AddEdit(g, "Projektant", "Projektant", "", 3, 0, 7);
    // Where the footing stands on site: only the IFC model uses it.
    AddLabel(g, "Položaj na gradilištu (IFC):", 4, 0, 8, true);
    AddEdit(g, "X", "X - os temelja", "m", 5, 0);
    AddEdit(g, "Y", "Y - os temelja", "m", 5, 4);
    AddEdit(g, "Z", "Z - kota terena", "m", 6, 0);
    AddEdit(g, "Kut", "kut osi x", "°", 6, 4);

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

QLineEdit* TInputForm::AddEdit(QGridLayout* grid, const QString& key, const QString& caption,
                               const QString& unit, int row, int column, int textSpan) {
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
    captions_.emplace_back(key, CaptionSymbols(caption.trimmed()));
    connect(edit, &QLineEdit::textChanged, this, [this, key] {
        if (filling_) return;
        CheckField(key);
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

QComboBox* TInputForm::AddCombo(QGridLayout* grid, const QString& caption, int row, int column,
                                const QStringList& items, int span) {
    AddLabel(grid, caption, row, column);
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
                    const long long index = f.GetInteger(in);
                    list->setCurrentIndex(index >= 0 && index < list->count() ? static_cast<int>(index) : -1);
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
    ClearHighlights();
    UpdateEnabled();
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
                    f.SetInteger(in, std::max(0, list->currentIndex()));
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

}  // namespace vornak

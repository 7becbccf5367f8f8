// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#include "ui/load_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "model/text_limits.h"
#include "text/number_text.h"
#include "ui/number_entry.h"

namespace vornak {

namespace {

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

// Forces and moments: one decimal at least, the project file's three at most.
constexpr int kGridDecimals = 1;
constexpr int kGridFileDecimals = 3;
const QColor kMarkedCell(255, 200, 200);

// The number in a cell as it is used: empty and unusable texts read as 0.
double CellNumber(const QString& text) {
    const TNumberEntry entry = ReadNumberEntry(text);
    return entry.Ok ? RoundToDecimals(entry.Value, kGridFileDecimals) : 0.0;
}

}  // namespace

// Remembers the cell editor it opened, so the grid can commit a pending edit on demand (a
// calculation started with F5 takes no focus from the editor).
class TGridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The name column takes no more than the project file keeps of a combination's name.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && index.column() == 1)
            line->setMaxLength(static_cast<int>(kMaxLoadCaseNameLength));
        editor_ = editor;
        return editor;
    }

    QWidget* Editor() const { return editor_.data(); }

  private:
    mutable QPointer<QWidget> editor_;
};

TLoadGrid::TLoadGrid(QWidget* parent)
    : QTableWidget(0, kColumns, parent), delegate_(new TGridDelegate(this)) {
    setItemDelegate(delegate_);
    setHorizontalHeaderLabels({"Br.", "Naziv kombinacije", "N_Ed [kN]", "M_Ed,x [kNm]", "M_Ed,y [kNm]"});
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Column widths in proportion to the text they hold, at the desktop's font.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int widths[kColumns] = {6, 30, 19, 19, 19};
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, widths[c] * digit);
    verticalHeader()->setDefaultSectionSize(qMax(22, fontMetrics().height() + 8));
    setShowGrid(true);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key starts editing, also on the cell that is already current, and the key goes into
    // the cell. No delayed edit on a click: it reopened the editor over the first keys typed.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &TLoadGrid::CellChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TLoadGrid::RowsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TLoadGrid::RowsChanged);
}

void TLoadGrid::keyPressEvent(QKeyEvent* event) {
    if (!Editing()) {
        if (event->matches(QKeySequence::Paste)) {
            emit PasteRequested();
            return;
        }
        if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Insert) {
            InsertCombination(currentRow());
            return;
        }
        if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete && currentRow() >= 0) {
            emit DeleteRequested(currentRow());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

QModelIndex TLoadGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab on the last cell goes on into a new row, as long as there is room for one.
    // The view then makes it current (and opens its editor when Tab left an editor).
    if (action == MoveNext && currentRow() == rowCount() - 1 && currentColumn() == kColumns - 1 &&
        rowCount() < kMaxRows)
        return model()->index(InsertRow(rowCount() - 1), 1);
    return QTableWidget::moveCursor(action, modifiers);
}

void TLoadGrid::CellChanged(QTableWidgetItem* item) {
    if (formatting_ || item->column() < 2) return;
    const QString text = item->text();
    if (TrimBlanks(text).isEmpty()) {
        // A moment left empty is 0, and the cell says so; an empty N is refused until one is typed.
        if (item->column() > 2)
            SetNumberCell(item->row(), item->column(), 0.0);
        else
            MarkCell(item->row(), item->column(), CellProblem(item->row(), item->column()));
        return;
    }
    const TNumberEntry entry = ReadNumberEntry(text);
    if (!entry.Ok) {
        MarkCell(item->row(), item->column(), entry.Problem);
        return;
    }
    MarkCell(item->row(), item->column(), QString());
    // Shown as it will be used, like the boxes of the input page.
    SetNumberCell(item->row(), item->column(), entry.Value);
}

void TLoadGrid::SetNumberCell(int row, int column, double value) {
    const QString shown = NumberForForm(value, kGridDecimals, kGridFileDecimals);
    if (CellText(row, column) != shown) {
        formatting_ = true;
        SetCellText(row, column, shown);
        formatting_ = false;
    }
}

void TLoadGrid::MarkCell(int row, int column, const QString& why) {
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) return;
    const bool wasFormatting = formatting_;
    formatting_ = true;
    if (why.isEmpty()) {
        it->setData(Qt::BackgroundRole, QVariant());
        it->setToolTip(QString());
    } else {
        it->setBackground(kMarkedCell);
        it->setToolTip(why);
    }
    formatting_ = wasFormatting;
}

bool TLoadGrid::CellMarked(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr && it->data(Qt::BackgroundRole).isValid();
}

bool TLoadGrid::EmptyProject() const {
    if (rowCount() != 1) return false;
    for (int c = 1; c < kColumns; ++c)
        if (!TrimBlanks(CellText(0, c)).isEmpty()) return false;
    return true;
}

QString TLoadGrid::CellProblem(int row, int column) const {
    if (EmptyProject()) return QString();
    const QString text = CellText(row, column);
    if (TrimBlanks(text).isEmpty()) return QStringLiteral("polje je prazno; upišite broj.");
    return ReadNumberEntry(text).Problem;
}

std::optional<TCellProblem> TLoadGrid::FirstProblem() const {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 2; c < kColumns; ++c) {
            const QString problem = CellProblem(r, c);
            if (problem.isEmpty()) continue;
            const QString name = TrimBlanks(CellText(r, 1));
            return TCellProblem{r, c,
                                "Kombinacija " + QString::number(r + 1) +
                                    (name.isEmpty() ? "" : " (" + name + ")") + ", " +
                                    horizontalHeaderItem(c)->text() + ": " + problem};
        }
    }
    return std::nullopt;
}

void TLoadGrid::HighlightRow(int row, const QString& why) {
    for (int c = 1; c < kColumns; ++c)
        if (ReadNumberEntry(CellText(row, c)).Ok || c == 1 || TrimBlanks(CellText(row, c)).isEmpty())
            MarkCell(row, c, why);
}

void TLoadGrid::ClearHighlights() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 1; c < kColumns; ++c) {
            QTableWidgetItem* it = item(r, c);
            if (it == nullptr) continue;
            if (c >= 2) {
                MarkCell(r, c, CellProblem(r, c));
            } else {
                MarkCell(r, c, QString());
            }
        }
}

QList<QStringList> TLoadGrid::Rows() const {
    QList<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < kColumns; ++c)
            cells << CellText(r, c);
        rows << cells;
    }
    return rows;
}

void TLoadGrid::SetRows(const QList<QStringList>& rows) {
    CloseEdit();
    setRowCount(0);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        AppendRow(static_cast<int>(r) + 1);
        for (int c = 1; c < kColumns && c <= rows[r].size(); ++c)
            SetCellText(static_cast<int>(r), c, rows[r][c - 1]);
    }
    if (rowCount() == 0) AppendRow(1);
    ClearHighlights();
}

int TLoadGrid::RowOfCombination(int k) const {
    // Every row is a combination: one that cannot be read is refused, never skipped.
    return k >= 0 && k < rowCount() ? k : -1;
}

void TLoadGrid::Renumber() {
    formatting_ = true;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, 0)) it->setText(QString::number(r + 1));
    formatting_ = false;
}

void TLoadGrid::InsertCombination(int row) {
    if (rowCount() >= kMaxRows) return;
    CloseEdit();
    const int at = InsertRow(row);
    setCurrentCell(at, 1);
    setFocus();
    // The name is typed first.
    edit(currentIndex());
}

int TLoadGrid::InsertRow(int row) {
    const int at = row < 0 || row >= rowCount() ? rowCount() : row + 1;
    AppendRow(rowCount() + 1);
    // The new row moves up from the end to its place.
    for (int r = rowCount() - 1; r > at; --r)
        for (int c = 1; c < kColumns; ++c)
            SetCellText(r, c, CellText(r - 1, c));
    SetCellText(at, 1, "K" + QString::number(at + 1));
    SetCellText(at, 2, QString());
    SetCellText(at, 3, "0");
    SetCellText(at, 4, "0");
    Renumber();
    ClearHighlights();
    return at;
}

void TLoadGrid::RemoveCombination(int row) {
    if (row < 0 || row >= rowCount()) return;
    CloseEdit();
    if (rowCount() > 1) {
        removeRow(row);
        Renumber();
    } else {
        // The only row is emptied, not given values: an empty project.
        formatting_ = true;
        for (int c = 1; c < kColumns; ++c)
            SetCellText(0, c, QString());
        formatting_ = false;
        ClearHighlights();
    }
}

QStringList TLoadGrid::PasteRows(const QString& text, const std::function<bool(const QList<int>&)>& replace) {
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) return {"Međuspremnik ne sadrži retke za lijepljenje."};

    struct TRow {
        QString Name;
        double Values[3] = {0, 0, 0};
    };
    std::vector<TRow> rows;
    QStringList errors;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList cells = lines[i].split('\t');
        const QString where = "Redak " + QString::number(i + 1);
        if (cells.size() < 2 || cells.size() > kColumns) {
            errors << where + ": " + QString::number(cells.size()) +
                          " stupaca, a očekuje se 2 do 5 (naziv, N, M_x, M_y).";
            continue;
        }
        // Five cells carry the row number first, as the grid shows it.
        if (cells.size() == kColumns) cells.removeFirst();
        // A first line whose N is not a number is the spreadsheet's header.
        if (i == 0 && !ReadNumberEntry(cells[1]).Ok && lines.size() > 1) continue;
        TRow row;
        row.Name = TrimBlanks(cells[0]);
        for (qsizetype c = 1; c < cells.size(); ++c) {
            const QString cell = TrimBlanks(cells[c]);
            if (cell.isEmpty() && c > 1) continue;  // a missing moment is 0
            const TNumberEntry entry = ReadNumberEntry(cell);
            if (!entry.Ok) {
                errors << where + ", " + horizontalHeaderItem(static_cast<int>(c) + 1)->text() + ": " +
                              entry.Problem;
                break;
            }
            row.Values[c - 1] = entry.Value;
        }
        rows.push_back(row);
    }
    const int start = std::max(0, currentRow());
    const int needed = start + static_cast<int>(rows.size());
    if (errors.isEmpty() && needed > kMaxRows)
        errors << "Lijepljenjem od retka " + QString::number(start + 1) + " bilo bi " +
                      QString::number(needed) + " kombinacija, a najviše ih je 30.";
    if (!errors.isEmpty()) return errors;

    CloseEdit();
    // Combinations that the paste would write over are named first; a No pastes nothing.
    QList<int> replaced;
    for (int r = start; r < std::min(needed, rowCount()); ++r)
        if (!TrimBlanks(CellText(r, 2)).isEmpty()) replaced << r;
    if (!replaced.isEmpty() && replace && !replace(replaced)) return {};
    while (rowCount() < needed)
        AppendRow(rowCount() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = start + static_cast<int>(i);
        SetCellText(r, 1, rows[i].Name.isEmpty() ? "K" + QString::number(r + 1) : rows[i].Name);
        for (int c = 0; c < 3; ++c)
            SetNumberCell(r, c + 2, rows[i].Values[c]);
    }
    ClearHighlights();
    return {};
}

void TLoadGrid::CommitEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = delegate_->Editor()) commitData(editor);
}

void TLoadGrid::CloseEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = delegate_->Editor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QString TLoadGrid::CellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

void TLoadGrid::SetCellText(int row, int column, const QString& text) {
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    it->setText(text);
}

void TLoadGrid::AppendRow(int number) {
    const int row = rowCount();
    // Setting an item reports it as changed: its empty cells are new, not an N the user cleared.
    const bool wasFormatting = formatting_;
    formatting_ = true;
    insertRow(row);
    // The number column is fixed: not editable, and not enabled so that Tab passes over it.
    auto* num = new QTableWidgetItem(QString::number(number));
    num->setFlags(Qt::NoItemFlags);
    num->setTextAlignment(Qt::AlignCenter);
    num->setBackground(palette().brush(QPalette::Button));
    num->setForeground(palette().brush(QPalette::ButtonText));
    setItem(row, 0, num);
    for (int c = 1; c < kColumns; ++c) {
        auto* cell = new QTableWidgetItem;
        if (c >= 2) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, c, cell);
    }
    formatting_ = wasFormatting;
}

void TLoadGrid::Fill(const TVornakInput& in) {
    CloseEdit();
    setRowCount(0);
    const int used = std::clamp(in.NumLC, 0, kMaxLoadCases);
    const int rows = std::max(1, used);
    for (int r = 0; r < rows; ++r) {
        AppendRow(r + 1);
        if (r >= used) continue;
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(r)];
        SetCellText(r, 1, QString::fromStdString(lc.Naziv));
        SetNumberCell(r, 2, lc.N);
        SetNumberCell(r, 3, lc.Mx);
        SetNumberCell(r, 4, lc.My);
    }
    ClearHighlights();
}

void TLoadGrid::ReadInto(TVornakInput& in) const {
    int i = 0;
    for (int r = 0; r < rowCount() && i < kMaxLoadCases && !EmptyProject(); ++r) {
        const QString n = TrimBlanks(CellText(r, 2));
        TLoadCase& lc = in.LC[static_cast<std::size_t>(i)];
        const QString name = TrimBlanks(CellText(r, 1));
        lc.Naziv = name.isEmpty() ? "K" + std::to_string(i + 1) : name.toStdString();
        lc.N = CellNumber(n);
        lc.Mx = CellNumber(CellText(r, 3));
        lc.My = CellNumber(CellText(r, 4));
        ++i;
    }
    in.NumLC = i;
}

void TLoadGrid::AddCombination() {
    if (rowCount() >= kMaxRows) return;
    CloseEdit();
    const int r = rowCount() + 1;
    AppendRow(r);
    SetCellText(r - 1, 1, "K" + QString::number(r));
    SetCellText(r - 1, 3, "0");
    SetCellText(r - 1, 4, "0");
    MarkCell(r - 1, 2, CellProblem(r - 1, 2));
    // The name is typed first, as in a row that Insert adds.
    setCurrentCell(r - 1, 1);
    setFocus();
    edit(currentIndex());
}

void TLoadGrid::DeleteLastCombination() {
    RemoveCombination(rowCount() - 1);
}

}  // namespace vornak

// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#include "ui/load_grid.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>

#include "text/number_text.h"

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

}  // namespace

// Remembers the cell editor it opened, so the grid can commit a pending edit on demand (a
// calculation started with F5 takes no focus from the editor).
class TGridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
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
    // The editor opens as soon as a cell becomes current, so typing goes straight into the cell.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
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
        SetCellText(r, 2, QString::fromStdString(FloatToTextComma(1, lc.N)));
        SetCellText(r, 3, QString::fromStdString(FloatToTextComma(1, lc.Mx)));
        SetCellText(r, 4, QString::fromStdString(FloatToTextComma(1, lc.My)));
    }
}

void TLoadGrid::ReadInto(TVornakInput& in) const {
    int i = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const QString n = TrimBlanks(CellText(r, 2));
        if (n.isEmpty() || i >= kMaxLoadCases) continue;
        TLoadCase& lc = in.LC[static_cast<std::size_t>(i)];
        const QString name = TrimBlanks(CellText(r, 1));
        lc.Naziv = name.isEmpty() ? "K" + std::to_string(i + 1) : name.toStdString();
        lc.N = TextToFloat(n.toStdString(), 0);
        lc.Mx = TextToFloat(CellText(r, 3).toStdString(), 0);
        lc.My = TextToFloat(CellText(r, 4).toStdString(), 0);
        ++i;
    }
    in.NumLC = i;
}

void TLoadGrid::AddCombination() {
    if (rowCount() >= kMaxLoadCases) return;
    CloseEdit();
    const int r = rowCount() + 1;
    AppendRow(r);
    SetCellText(r - 1, 1, "K" + QString::number(r));
    SetCellText(r - 1, 3, "0");
    SetCellText(r - 1, 4, "0");
    // The user types N next.
    setCurrentCell(r - 1, 2);
    setFocus();
}

void TLoadGrid::DeleteLastCombination() {
    CloseEdit();
    if (rowCount() > 1) {
        removeRow(rowCount() - 1);
    } else if (rowCount() == 1) {
        for (int c = 1; c < kColumns; ++c)
            SetCellText(0, c, QString());
    }
}

}  // namespace vornak

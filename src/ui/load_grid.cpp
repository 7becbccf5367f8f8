// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#include "ui/load_grid.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vornak {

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

}  // namespace vornak

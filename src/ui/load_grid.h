// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#pragma once

#include <QTableWidget>

#include "model/input.h"

namespace vornak {

class TGridDelegate;

class TLoadGrid : public QTableWidget {
    Q_OBJECT

  public:
    static constexpr int kColumns = 5;

    explicit TLoadGrid(QWidget* parent = nullptr);

    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes the text of an open cell editor into its cell; the editor stays open.
    void CommitEdit();
    // The same, and closes the editor, before rows are removed or cells emptied under it.
    void CloseEdit();

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // A new last row numbered `number`, its cells empty.
    void AppendRow(int number);

    // One row per combination in use (at least one, empty, row); numbers with one decimal.
    void Fill(const TVornakInput& in);
    // The rows with an N, in order, as the combinations (at most 30); NumLC is their count.
    void ReadInto(TVornakInput& in) const;
    // A new row "K" + number with N empty and moments 0, made current at its N; none beyond 30.
    void AddCombination();
    // Removes the last row; the only row is emptied instead.
    void DeleteLastCombination();

  private:
    TGridDelegate* delegate_;
};

}  // namespace vornak

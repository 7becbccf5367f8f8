// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#pragma once

#include <QTableWidget>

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

  private:
    TGridDelegate* delegate_;
};

}  // namespace vornak

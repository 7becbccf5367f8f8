// The load-combination grid: a numbered row per combination, edited in place cell by cell.
#pragma once

#include <QTableWidget>
#include <functional>
#include <optional>

#include "model/input.h"

namespace vornak {

class TGridDelegate;

// A cell whose text cannot be used, with the message that names it.
struct TCellProblem {
    int Row = 0;
    int Column = 0;
    QString Message;  // e.g. "Kombinacija 2, N_Ed [kN]: \"abc\" nije broj."
};

class TLoadGrid : public QTableWidget {
    Q_OBJECT

  public:
    static constexpr int kColumns = 5;
    static constexpr int kMaxRows = kMaxLoadCases;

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
    // A new row "K" + number with N empty and moments 0, its name being edited; none beyond 30.
    void AddCombination();
    // Removes the last row; the only row is emptied instead.
    void DeleteLastCombination();
    // A new row below `row` (at the end for -1), its name being edited; none beyond 30.
    void InsertCombination(int row);
    // Removes the row; the only row is emptied instead.
    void RemoveCombination(int row);
    // The grid row of the k-th combination that ReadInto gives (0-based), or -1.
    int RowOfCombination(int k) const;

    // Rows copied from a spreadsheet: lines of tab-separated cells, a decimal comma or point, an
    // optional header line, 2 to 5 cells in the grid's order (name, N, Mx, My; or with the number
    // first). They replace the rows from the current one on; when that would write over rows that
    // hold an N, `replace` is asked with those rows first and nothing is pasted unless it says yes.
    // Returns the errors, one per line that cannot be used; then nothing is pasted.
    QStringList PasteRows(const QString& text, const std::function<bool(const QList<int>&)>& replace = {});

    // Every row's name, N, Mx and My as typed, and back (an undo step).
    QList<QStringList> Rows() const;
    void SetRows(const QList<QStringList>& rows);

    // The first cell, row by row, whose text is not a number; an empty cell is no problem.
    std::optional<TCellProblem> FirstProblem() const;
    // Why a number cell cannot be used: empty, or not a number; empty when it can.
    QString CellProblem(int row, int column) const;
    // One row with nothing in it: a project without combinations (the calculation says so).
    bool EmptyProject() const;
    // Marks the cells of a row that a calculation message names; cleared by the next Fill or edit.
    void HighlightRow(int row, const QString& why);
    void ClearHighlights();
    bool CellMarked(int row, int column) const;

  signals:
    void RowsChanged();
    void DeleteRequested(int row);
    void PasteRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    void CellChanged(QTableWidgetItem* item);
    // Inserts the new row of InsertCombination and returns where it stands.
    int InsertRow(int row);
    void MarkCell(int row, int column, const QString& why);
    void Renumber();
    void SetNumberCell(int row, int column, double value);

    TGridDelegate* delegate_;
    bool formatting_ = false;
};

}  // namespace vornak

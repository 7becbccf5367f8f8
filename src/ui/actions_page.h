// The "Djelovanja" page: load cases with their kind, category, combination factors and group, the
// partial factors of the combinations, and the combinations generated from them (read only, with
// their characteristic counterparts). Without load cases the hand-entered grid is used.
#pragma once

#include <QWidget>
#include <optional>

#include "model/input.h"
#include "ui/load_grid.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vornak {

class TActionsPage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kColumns = 10;  // name, kind, category, psi0, psi1, psi2, group, N, Mx, My

    explicit TActionsPage(QWidget* parent = nullptr);

    void Fill(const TVornakInput& in);
    // The load cases and factors; a row with nothing in its name and force cells is left out. A
    // cell that is not a number reads as 0: FirstProblem refuses calculating and saving before.
    void ReadInto(TVornakInput& in) const;
    // A cell editor still open (typed, then F5 or Ctrl+S without leaving the cell) gives its text to
    // the cell, so that what is read is what the page shows.
    void CommitEdit();

    // Why a number cell (ψ of a variable case, N, Mx, My) cannot be used: empty, or not a number;
    // empty when it can, and for a row left out.
    QString CellProblem(int row, int column) const;
    // The first factor box (Row -1, Column its index) or cell, row by row, that cannot be used,
    // with the message that names it ("Djelovanje 2 (Snijeg), N_k [kN]: ...").
    std::optional<TCellProblem> FirstProblem() const;
    bool CellMarked(int row, int column) const;

    // Appends a load case (none beyond 20); with the default arguments an empty G case.
    void AddAction(const TAction& action);
    void RemoveCurrentAction();
    // Replaces every load case (the import dialog's result).
    void SetActions(const std::vector<TAction>& actions);

    QTableWidget* CasesGrid() const { return cases_; }
    QTableWidget* CombinationsGrid() const { return combinations_; }
    QLineEdit* FactorBox(int index) const { return factors_[index]; }  // 0 G,sup, 1 G,inf, 2 Q
    QLabel* Summary() const { return summary_; }
    // What the calculation takes from the page, as last shown: the load cases read, the
    // combinations generated from them, and whether there are more than the calculation accepts.
    int CaseCount() const { return caseCount_; }
    int CombinationCount() const { return combinationCount_; }
    bool TooManyCombinations() const { return tooMany_; }

  signals:
    void Edited();
    void ImportRequested();

  private:
    void SetRow(int row, const TAction& action);
    void KindChanged(int row);
    void CategoryChanged(int row);
    void RefreshCombinations();
    void CellChanged(QTableWidgetItem* item);
    void MarkCell(int row, int column, const QString& why);
    void CheckFactor(int index);
    bool RowLeftOut(int row) const;
    QString CellText(int row, int column) const;

    QTableWidget* cases_ = nullptr;
    QTableWidget* combinations_ = nullptr;
    QLineEdit* factors_[3] = {nullptr, nullptr, nullptr};
    QLabel* summary_ = nullptr;
    bool filling_ = false;
    int caseCount_ = 0;
    int combinationCount_ = 0;
    bool tooMany_ = false;
};

}  // namespace vornak

// The "Djelovanja" page: load cases with their kind, category, combination factors and group, the
// partial factors of the combinations, and the combinations generated from them (read only, with
// their characteristic counterparts). Without load cases the hand-entered grid is used.
#pragma once

#include <QWidget>

#include "model/input.h"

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
    // The load cases and factors; rows with an empty name and no forces are left out. Cells that
    // are not numbers read as 0 (the calculation then says what is wrong).
    void ReadInto(TVornakInput& in) const;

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

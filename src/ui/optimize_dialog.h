// "Optimizacija dimenzija": the design assistant's search in the window. The search runs on its
// own background job on a copy of the input, with a progress bar and a cancel button; "Primijeni" writes
// the chosen design into the form as one undoable edit.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "design/optimize.h"
#include "model/input.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vornak {

class TBackgroundJob;
class TProjectHandle;

class TOptimizeDialog : public QDialog {
    Q_OBJECT

  public:
    // `in` is the input as the form holds it; the dialog keeps its own copy.
    explicit TOptimizeDialog(const TVornakInput& in, QWidget* parent = nullptr);

    // Starts a search with the bounds, ratio and prices in the dialog (cancels a running one).
    void StartSearch();
    void CancelSearch();
    bool Searching() const;

    // The input with the dialog's unit prices.
    TVornakInput WithPrices(const TVornakInput& in) const;
    // The design of the selected table row.
    std::optional<TDesignCandidate> Chosen() const;

    QTableWidget* Table() const { return table_; }
    QProgressBar* Progress() const { return progress_; }
    QPushButton* ApplyButton() const { return apply_; }
    QComboBox* RatioList() const { return ratio_; }
    // The reserve the designs must keep: the robust optimum (each dimension 5 cm larger passes too),
    // a utilisation cap, or none.
    QRadioButton* RobustButton() const { return robust_; }
    QRadioButton* CapButton() const { return cap_; }
    QRadioButton* NoReserveButton() const { return noReserve_; }
    QDoubleSpinBox* CapBox() const { return capValue_; }
    // A stepped or pyramidal footing: compare with the plain pad (on by default).
    QCheckBox* PlainPadBox() const { return plainPad_; }
    QPushButton* SearchButton() const { return search_; }
    QString Message() const;

  signals:
    void SearchFinished();

  private:
    void Finish(std::shared_ptr<const TOptimizeResult> result);
    void Failed(const QString& error);
    TDesignBounds Bounds() const;

    TVornakInput input_;
    TBackgroundJob* job_ = nullptr;
    std::shared_ptr<const TOptimizeResult> result_;

    QDoubleSpinBox* bounds_[6] = {};  // BMin, BMax, LMin, LMax, HMin, HMax
    QDoubleSpinBox* prices_[5] = {};  // concrete, blinding, steel, formwork, excavation
    QComboBox* ratio_ = nullptr;
    QDoubleSpinBox* step_ = nullptr;
    QRadioButton* robust_ = nullptr;
    QRadioButton* cap_ = nullptr;
    QRadioButton* noReserve_ = nullptr;
    QDoubleSpinBox* capValue_ = nullptr;
    QCheckBox* plainPad_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* cancelSearch_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* entered_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* apply_ = nullptr;
};

// "Proračun > Optimizacija dimenzija...": opens the dialog on the form's input; "Traži" starts the
// search, "Primijeni" writes the chosen dimensions and the unit prices into the window.
void CmdOptimize(TProjectHandle& project);

}  // namespace vornak

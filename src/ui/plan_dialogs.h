// The plan window's dialogs: a plan from a reaction table and a node-coordinate table, and one
// footing's position and column typed by hand.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "plan/plan_import.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vornak {

// "Novi plan iz tablica": the reaction table of every node and the nodes' coordinates, each from a
// file; the layout preset and the sign rule. Every problem is listed naming its file and line, and
// nothing is taken while any is present.
class TPlanImportDialog : public QDialog {
    Q_OBJECT

  public:
    // `shared` gives the plan's shared data (materials, soil, ...) and the footings' column.
    explicit TPlanImportDialog(const TVornakInput& shared, QWidget* parent = nullptr);

    // The tables' bytes and the names of their files (for the messages); a file chooser and a test
    // both come here.
    void SetReactions(const std::string& bytes, const QString& name);
    void SetPositions(const std::string& bytes, const QString& name);
    void SetPreset(int index);

    bool CanImport() const { return ready_ && result_.Ok(); }
    const TPlanImport& Result() const { return result_; }
    QPlainTextEdit* Errors() const { return errors_; }
    QString Summary() const;

  private:
    void ChooseFile(bool reactions);
    void Refresh();

    TVornakInput shared_;
    std::string reactions_, positions_;
    QString reactionsName_, positionsName_;
    bool ready_ = false;
    TPlanImport result_;
    QLineEdit* reactionsPath_ = nullptr;
    QLineEdit* positionsPath_ = nullptr;
    QComboBox* preset_ = nullptr;
    QComboBox* sign_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* errors_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// "Dodaj temelj" and "Položaj temelja": mark, position, rotation and column of one footing.
class TFootingDialog : public QDialog {
    Q_OBJECT

  public:
    TFootingDialog(const TPlanFooting& footing, const QString& title, QWidget* parent = nullptr);
    // The footing with the dialog's values (its loads and overrides as given).
    TPlanFooting Footing() const;

    QLineEdit* MarkBox() const { return mark_; }
    QDoubleSpinBox* Box(int i) const { return boxes_[i]; }  // X, Y, angle, bc, lc

  private:
    TPlanFooting footing_;
    QLineEdit* mark_ = nullptr;
    QDoubleSpinBox* boxes_[5] = {};
};

}  // namespace vornak

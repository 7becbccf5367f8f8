// "Uvoz reakcija": one node's reactions from an analysis program's table (a file or the clipboard)
// with the layout preset, the column mapping, units, sign rule and axes; a preview of every case
// with the side where the pressure rises; bad rows listed by line, and nothing imported while any is.
#pragma once

#include <QDialog>
#include <vector>

#include "loads/reaction_import.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace vornak {

class TImportLoadsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TImportLoadsDialog(QWidget* parent = nullptr);

    // The table's text (from a file, the clipboard or a test).
    void SetTableText(const QString& text);
    void SetNode(const QString& node);
    void SetPreset(int index);
    void SetSignRule(TSignRule rule);
    void SetAxes(const QString& x, const QString& y);

    // The load cases of the chosen node; empty while the table has bad rows.
    std::vector<TAction> Actions() const;
    const TImportResult& Result() const { return result_; }
    QTableWidget* Preview() const { return preview_; }
    QPlainTextEdit* Errors() const { return errors_; }
    bool CanImport() const;

  private:
    void OpenFile();
    void PasteClipboard();
    void PresetChanged();
    void Refresh();
    TImportOptions Options() const;

    QString text_;
    QComboBox* preset_ = nullptr;
    QLineEdit* columns_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QComboBox* forceUnit_ = nullptr;
    QComboBox* momentUnit_ = nullptr;
    QComboBox* sign_ = nullptr;
    QComboBox* xAxis_ = nullptr;
    QComboBox* yAxis_ = nullptr;
    QComboBox* node_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QPlainTextEdit* errors_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    TImportResult result_;
    bool updating_ = false;
};

}  // namespace vornak

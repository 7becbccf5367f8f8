// The input page: the boxes and lists of the project texts, geometry, materials, soil and
// partial factors, bound to the input record in both directions.
#pragma once

#include <QScrollArea>
#include <QString>
#include <utility>
#include <vector>

#include "model/input.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace vornak {

class TInputForm : public QScrollArea {
    Q_OBJECT

  public:
    explicit TInputForm(QWidget* parent = nullptr);

    QLineEdit* FieldByKey(const QString& key) const;  // throws std::logic_error for an unknown key
    // The caption the box stands under, without the blanks that indent it.
    QString CaptionOf(const QString& key) const;
    void SetFieldNumber(const QString& key, int decimals, double value);
    double GetFieldNumber(const QString& key, double fallback) const;

    // Record -> boxes and lists; the boxes' texts, the lists' choices -> record.
    void Fill(const TVornakInput& in);
    void ReadInto(TVornakInput& in) const;
    void UpdateEnabled();

    QComboBox* ShapeList() const { return shapeList_; }
    QComboBox* ClassList() const { return classList_; }
    QComboBox* MethodList() const { return methodList_; }
    const std::vector<std::pair<QString, QLineEdit*>>& Fields() const { return fields_; }

  signals:
    // The user changed a text or a list (not emitted while the form is filled).
    void Edited();
    void ShapeChanged();
    void MethodChanged();

  private:
    QFont GroupFont(bool bold) const;
    QGroupBox* AddGroup(QVBoxLayout* column, const QString& caption, QGridLayout*& grid);
    QLabel* AddLabel(QGridLayout* grid, const QString& text, int row, int column, int span = 1,
                     bool bold = false);
    QLineEdit* AddEdit(QGridLayout* grid, const QString& key, const QString& caption, const QString& unit,
                       int row, int column, int textSpan = 0);
    QComboBox* AddCombo(QGridLayout* grid, const QString& caption, int row, int column,
                        const QStringList& items, int span);

    std::vector<std::pair<QString, QLineEdit*>> fields_;
    std::vector<std::pair<QString, QString>> captions_;
    QComboBox* shapeList_ = nullptr;
    QComboBox* classList_ = nullptr;
    QComboBox* methodList_ = nullptr;
    int numberWidth_ = 70;
    bool filling_ = false;
};

}  // namespace vornak

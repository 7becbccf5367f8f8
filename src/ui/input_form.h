// The input page: the boxes and lists of the project texts, geometry, materials, soil and
// partial factors, bound to the input record in both directions.
#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/input.h"
#include "model/input_fields.h"

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace vornak {

// A box whose text cannot be used, with the message that names it.
struct TFormProblem {
    QString Key;
    QString Message;  // caption + ": " + the problem, e.g. "B - duljina (smjer x): \"abc\" nije broj."
};

// What the page shows, as typed: the boxes' texts in the page's order and the three lists' choices.
struct TFormTexts {
    QStringList Boxes;
    int Lists[3] = {0, 0, 0};
    bool operator==(const TFormTexts&) const = default;
};

class TInputForm : public QScrollArea {
    Q_OBJECT

  public:
    explicit TInputForm(QWidget* parent = nullptr);

    QLineEdit* FieldByKey(const QString& key) const;  // throws std::logic_error for an unknown key
    bool HasField(const QString& key) const;
    // The caption the box stands under, without the blanks that indent it.
    QString CaptionOf(const QString& key) const;
    void SetFieldNumber(const QString& key, int decimals, double value);
    // The number in the box rounded as the project file keeps it; the fallback for a text that is
    // not a number.
    double GetFieldNumber(const QString& key, double fallback) const;

    // Why the box's text cannot be used (empty when it can, and for the text boxes).
    QString FieldProblem(const QString& key) const;
    // The first box, in the page's order, whose text cannot be used.
    std::optional<TFormProblem> FirstProblem() const;
    // Marks a box that a calculation message names; the mark goes with the next edit of the box.
    void HighlightField(const QString& key, const QString& why);
    void ClearHighlights();
    // "invalid", "error" or empty.
    QString MarkOf(const QString& key) const;
    // Of `keys`, the box the user typed in last since the page was filled; empty for none.
    QString LastEdited(const QStringList& keys) const;

    // Record -> boxes and lists; the boxes' texts, the lists' choices -> record.
    void Fill(const TVornakInput& in);
    void ReadInto(TVornakInput& in) const;
    void UpdateEnabled();

    // The page as typed, and back (an undo step); neither emits Edited.
    TFormTexts Texts() const;
    void SetTexts(const TFormTexts& texts);

    QComboBox* ShapeList() const { return shapeList_; }
    QComboBox* ClassList() const { return classList_; }
    QComboBox* MethodList() const { return methodList_; }
    const std::vector<std::pair<QString, QLineEdit*>>& Fields() const { return fields_; }

  signals:
    // The user changed a text or a list (not emitted while the form is filled).
    void Edited();
    // The user finished an edit: left a box or pressed Enter in it, or chose from a list.
    void Committed();
    void ShapeChanged();
    void MethodChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CheckField(const QString& key);
    // The list that shows an integer field of the input (shape, concrete class, soil method), or
    // nullptr for an integer in a box.
    QComboBox* ListOf(std::string_view key) const;
    static int RowOfCode(const QComboBox& list, long long code);
    static int CodeOfRow(const QComboBox& list);
    // Whether the page shows the field, in a box or a list.
    bool HasBox(const TInputField& f) const;
    QFont GroupFont(bool bold) const;
    QGroupBox* AddGroup(QVBoxLayout* column, const QString& caption, QGridLayout*& grid);
    QLabel* AddLabel(QGridLayout* grid, const QString& text, int row, int column, int span = 1,
                     bool bold = false);
    // The box of the input field `key`, with its caption and unit from the field table.
    QLineEdit* AddEdit(QGridLayout* grid, const char* key, int row, int column, int textSpan = 0);
    // The list of the integer field `key`, captioned from the field table.
    QComboBox* AddCombo(QGridLayout* grid, const char* key, int row, int column, const QStringList& items,
                        int span);

    std::vector<std::pair<QString, QLineEdit*>> fields_;
    std::vector<std::pair<QString, QString>> captions_;
    std::vector<QString> edited_;  // keys of the boxes typed in, the latest last
    QComboBox* shapeList_ = nullptr;
    QComboBox* classList_ = nullptr;
    QComboBox* methodList_ = nullptr;
    int numberWidth_ = 70;
    QBoxLayout* columns_ = nullptr;
    int twoColumnWidth_ = 0;
    bool filling_ = false;
};

}  // namespace vornak

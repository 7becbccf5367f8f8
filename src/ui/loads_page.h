// The page "Opterećenja": what the forces mean, the buttons that add and remove combinations, the
// count of rows and the grid of the combinations.
#pragma once

#include <QWidget>

class QLabel;

namespace vornak {

class TLoadGrid;

class TLoadsPage : public QWidget {
    Q_OBJECT

  public:
    explicit TLoadsPage(QWidget* parent = nullptr);

    TLoadGrid* Grid() const { return grid_; }
    QLabel* Counter() const { return counter_; }
    // "n / 30" after the grid's rows changed.
    void UpdateCounter();
    // Above the grid while the project has load cases, whose combinations the calculation uses in
    // place of these; an empty text hides it.
    void SetActionsNote(const QString& text);
    QLabel* ActionsNote() const { return actionsNote_; }

  signals:
    void AddRequested();         // "Dodaj kombinaciju"
    void DeleteLastRequested();  // "Obriši zadnju"

  private:
    TLoadGrid* grid_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* actionsNote_ = nullptr;
};

}  // namespace vornak

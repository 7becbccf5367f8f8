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

  signals:
    void AddRequested();         // "Dodaj kombinaciju"
    void DeleteLastRequested();  // "Obriši zadnju"

  private:
    TLoadGrid* grid_ = nullptr;
    QLabel* counter_ = nullptr;
};

}  // namespace vornak

// The page "Rezultati proračuna": the utilisation overview at the top, a free place for further
// panels, then the report with the list of its sections beside it.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "text/report.h"
#include "ui/results_overview.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QVBoxLayout;

namespace vornak {

class TResultsPage : public QWidget {
    Q_OBJECT

  public:
    // Lays out the window's report memo and its bar for results that no longer match the input.
    TResultsPage(QPlainTextEdit* memo, QLabel* staleBar, QWidget* parent = nullptr);

    // After a calculation: the overview's rows (empty hides it) and the report's section list.
    void ShowResults(std::vector<TOverviewRow> rows, const TReport& report);
    void Clear();

    // Scrolls the report so that the section whose heading begins with `number` ("3.5", "6.")
    // stands at the top; false when the report has no such heading.
    bool JumpToSection(const QString& number);

    TCheckOverview* Overview() const { return overview_; }
    QListWidget* SectionList() const { return sections_; }
    // A place between the overview and the report for panels added to the page later.
    QVBoxLayout* PanelSlot() const { return panelSlot_; }

  private:
    bool JumpToHeading(const QString& heading);

    QPlainTextEdit* memo_;
    TCheckOverview* overview_;
    QListWidget* sections_;
    QVBoxLayout* panelSlot_;
};

}  // namespace vornak

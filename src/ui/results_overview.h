// The results at a glance: the ten checks of a calculation as rows with their utilisation as a
// bar, the governing combination and the values behind it, and the verdict line that names the
// checks that fail.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// One check as the overview shows it.
struct TOverviewRow {
    QString Name;      // as in the summary table (the checks table's name)
    QString Short;     // as in the verdict line (its short name)
    double Ratio = 0;  // demand over resistance
    bool Ok = false;
    // The governing combination as the report's tables name it (a generated one by its number,
    // "K12"), and its whole name; both empty when none governs alone.
    QString Combination;
    QString CombinationName;
    QString Reason;   // the governing values, symbols as characters
    QString Section;  // the report section of the check, "3.5"
};

// The checks of a successful calculation in their order; `in` is the input it was made from.
std::vector<TOverviewRow> OverviewRows(const TCalcResult& result, const TVornakInput& in);

// "provjera" or "provjere" after the count n, by Croatian number agreement: 1, 21, 31 ... provjera;
// 2-4, 22-24 ... provjere; 0, 5-20, 25-30 ... provjera.
QString ChecksWord(int n);

// The red verdict of a calculation in which some checks fail, e.g. "Temelj NE ZADOVOLJAVA
// (2 provjere): proboj 112 %, slijeganje 104 %"; empty when every check passes.
QString FailedVerdict(const std::vector<TOverviewRow>& rows);

// Bar colours: a check that passes, one that fails.
inline const QColor kOverviewGreen(46, 160, 67);
inline const QColor kOverviewRed(215, 40, 40);

class TCheckOverview : public QWidget {
    Q_OBJECT

  public:
    explicit TCheckOverview(QWidget* parent = nullptr);

    void SetRows(std::vector<TOverviewRow> rows);
    const std::vector<TOverviewRow>& Rows() const { return rows_; }
    // Rows of input that has changed since: bars and texts greyed, still readable.
    void SetStale(bool stale);
    bool Stale() const { return stale_; }
    // The colour of a bar that passes or fails, greyed while stale.
    QColor BarColour(bool ok) const;

    // Geometry, for the tests and the screenshots: the whole row and the bar's track in it.
    QRect RowRect(int row) const;
    QRect TrackRect(int row) const;
    // The ratio at the right end of every track (at least 1.25, so the 100 % line stands clear).
    double FullScale() const;
    int RowAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The engineer clicked a row: show this report section.
    void SectionRequested(const QString& section);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int RowHeight() const;
    int NameWidth() const;

    std::vector<TOverviewRow> rows_;
    bool stale_ = false;
};

}  // namespace vornak

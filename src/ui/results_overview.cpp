// The utilisation overview of the results page and the verdict line naming the failed checks.
#include "ui/results_overview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "calc/checks.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/report.h"

namespace vornak {

namespace {

// A ratio as a whole percentage (one decimal near the limit); a ratio without meaning (no
// effective area) is only "over".
QString Percent(double ratio) {
    // The negated comparison sends NaN, as well as any ratio at or above kNoRatio, to "> 100 %".
    if (!(ratio < kNoRatio)) return QStringLiteral("> 100 %");
    return QString::fromStdString(PercentText(ratio));
}

// These are pixel measures: the left margin (half of it also sits above the header), the gap
// between columns, and the fixed widths of the percent and combination columns.
constexpr int kMargin = 8;
constexpr int kGap = 12;
constexpr int kPercentWidth = 64;
constexpr int kCombinationWidth = 150;

}  // namespace

// One row is made per check, in result order, and there are never more than kMaxChecks rows even
// if NumChecks is larger.
std::vector<TOverviewRow> OverviewRows(const TCalcResult& result, const TVornakInput& in) {
    std::vector<TOverviewRow> rows;
    for (int i = 0; i < result.NumChecks && i < kMaxChecks; ++i) {
        const TCheck& c = result.Checks[static_cast<std::size_t>(i)];
        TOverviewRow row;
        row.Name = QString::fromStdString(c.Name);
        row.Ratio = c.Ratio;
        row.Ok = c.Ok;
        // Short starts as the full name; it is replaced by the table's short name, with the
        // section, when FindCheck knows the name.
        row.Short = row.Name;
        if (const TCheckInfo* info = FindCheck(c.Name)) {
            row.Short = QString::fromUtf8(info->Short.data(), static_cast<qsizetype>(info->Short.size()));
            row.Section =
                QString::fromUtf8(info->Section.data(), static_cast<qsizetype>(info->Section.size()));
        }
        // Without a section, Short is the text after the last " - ": "Tlo - slijeganje" gives
        // "slijeganje", and a name without " - " stays whole.
        if (row.Section.isEmpty()) row.Short = row.Name.section(QStringLiteral(" - "), -1);
        // Lc counts from 1. An Lc of 0, or one past NumLC or the LC vector, leaves both
        // combination fields empty, and the tooltip and the column then show "-".
        if (c.Lc >= 1 && c.Lc <= in.NumLC && c.Lc <= static_cast<int>(in.LC.size())) {
            row.CombinationName = QString::fromStdString(in.LC[static_cast<std::size_t>(c.Lc - 1)].Naziv);
            // Generated combinations have long names; the report's tables number them.
            row.Combination = in.LCk.empty() ? row.CombinationName : QStringLiteral("K%1").arg(c.Lc);
        }
        // The detail's markup is turned into Unicode characters so it can be drawn and shown as a
        // tooltip without markup.
        row.Reason = QString::fromStdU16String(MarkupToUnicode(c.Detail));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString ChecksWord(int n) {
    // CountForm chooses the form by n: 2 gives "provjere", 5 gives "provjera".
    const std::string_view word = CountForm(n, "provjera", "provjere", "provjera");
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QString FailedVerdict(const std::vector<TOverviewRow>& rows) {
    QStringList failed;
    // Each failing row adds its short name and percent, such as "proboj 112 %".
    for (const TOverviewRow& row : rows)
        if (!row.Ok) failed << row.Short + ' ' + Percent(row.Ratio);
    // No rows, or only passing rows, give an empty verdict.
    if (failed.isEmpty()) return QString();
    const auto n = static_cast<int>(failed.size());
    return QStringLiteral("Temelj NE ZADOVOLJAVA (") + QString::number(n) + ' ' + ChecksWord(n) +
           QStringLiteral("): ") + failed.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------------------------

TCheckOverview::TCheckOverview(QWidget* parent) : QWidget(parent) {
    // Mouse tracking delivers move events with no button held, which the hand cursor over rows
    // needs.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("CheckOverview"));
}

void TCheckOverview::SetRows(std::vector<TOverviewRow> rows) {
    rows_ = std::move(rows);
    // The row count sets the height, and with a fixed vertical policy the layout must be told of
    // the new hint.
    updateGeometry();
    update();
}

void TCheckOverview::SetStale(bool stale) {
    // Setting the same state again skips the repaint.
    if (stale_ == stale) return;
    stale_ = stale;
    update();
}

QColor TCheckOverview::BarColour(bool ok) const {
    const QColor colour = ok ? kOverviewGreen : kOverviewRed;
    if (!stale_) return colour;
    // A trace of the hue stays, so pass and fail can still be told apart.
    const QColor grey = QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 5, 200);
    return QColor(grey.red(), grey.green(), grey.blue());  // 8-bit, as painted
}

int TCheckOverview::RowHeight() const {
    // Six pixels of padding; TrackRect takes 4 from the top and 4 from the bottom for the bar.
    return fontMetrics().height() + 6;
}

int TCheckOverview::NameWidth() const {
    // The name column is at least as wide as its caption, so the header never clips.
    int w = fontMetrics().horizontalAdvance(QStringLiteral("Provjera"));
    for (const TOverviewRow& row : rows_)
        w = std::max(w, fontMetrics().horizontalAdvance(row.Name));
    return w;
}

// Row 0 is drawn below a header line of column captions.
QRect TCheckOverview::RowRect(int row) const {
    const int h = RowHeight();
    // With a row height of 20, the header spans y 4-24 and row 0 starts at 24.
    return QRect(0, kMargin / 2 + h * (row + 1), width(), h);
}

QRect TCheckOverview::TrackRect(int row) const {
    const QRect r = RowRect(row);
    const int left = kMargin + NameWidth() + kGap;
    // The track is a quarter of the widget's width, held between 140 and 320: 800 pixels wide
    // gives 200, 400 gives 140.
    const int track = std::clamp(width() / 4, 140, 320);
    return QRect(left, r.top() + 4, track, r.height() - 8);
}

double TCheckOverview::FullScale() const {
    // Ratios at or above kNoRatio are left out. A highest ratio of 1.37 gives ceil(5.48) / 4 =
    // 1.5, a ratio of 3.0 is capped at 2.0, and all rows below 1.25 keep 1.25.
    double top = 1.25;
    for (const TOverviewRow& row : rows_)
        if (row.Ratio < kNoRatio) top = std::max(top, row.Ratio);
    // Quarter steps up to twice the resistance; beyond that the bar ends in an arrow.
    return std::min(2.0, std::ceil(top * 4) / 4);
}

int TCheckOverview::RowAt(const QPoint& pos) const {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (RowRect(i).contains(pos)) return i;
    // Points in the header or below the last row give -1.
    return -1;
}

QSize TCheckOverview::sizeHint() const {
    // At least one row's height is reserved even with no rows, plus the header line.
    const int n = std::max<int>(1, static_cast<int>(rows_.size()));
    return QSize(900, kMargin + RowHeight() * (n + 1));
}

QSize TCheckOverview::minimumSizeHint() const {
    return QSize(400, sizeHint().height());
}

void TCheckOverview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QColor text = palette().color(stale_ ? QPalette::PlaceholderText : QPalette::Text);
    const int nameLeft = kMargin;
    const int h = RowHeight();

    // Column captions.
    QRect head(0, kMargin / 2, width(), h);
    QFont small = font();
    small.setBold(true);
    p.setFont(small);
    p.setPen(palette().color(QPalette::PlaceholderText));
    const QRect firstTrack = TrackRect(0);
    // The columns are placed from row 0's track; every track shares its left edge and width, and
    // only the top differs.
    const int percentLeft = firstTrack.right() + 8;
    const int combLeft = percentLeft + kPercentWidth + kGap;
    const int reasonLeft = combLeft + kCombinationWidth + kGap;
    p.drawText(QRect(nameLeft, head.top(), NameWidth(), h), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Provjera"));
    p.drawText(QRect(firstTrack.left(), head.top(), firstTrack.width() + 8 + kPercentWidth, h),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Iskoristivost (crta: 100 %)"));
    p.drawText(QRect(combLeft, head.top(), kCombinationWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Mjerodavno"));
    p.drawText(QRect(reasonLeft, head.top(), std::max(0, width() - reasonLeft - kMargin), h),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vrijednosti"));
    p.setFont(font());

    const double full = FullScale();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const TOverviewRow& row = rows_[static_cast<std::size_t>(i)];
        const QRect r = RowRect(i);
        if (i % 2 == 1) p.fillRect(r, palette().color(QPalette::AlternateBase));
        p.setPen(text);
        p.drawText(QRect(nameLeft, r.top(), NameWidth(), h), Qt::AlignLeft | Qt::AlignVCenter, row.Name);

        const QRect track = TrackRect(i);
        p.fillRect(track, QColor(235, 235, 235));
        const QColor colour = BarColour(row.Ok);
        // Negative ratios draw no bar, and ratios beyond the scale fill the whole track.
        const double shown = std::clamp(row.Ratio, 0.0, full);
        // For a 200-pixel track, a ratio of 0.9 on a 1.25 scale gives lround(144) = 144 pixels.
        const int barWidth = static_cast<int>(std::lround(track.width() * shown / full));
        p.fillRect(QRect(track.left(), track.top(), barWidth, track.height()), colour);
        // This happens when a ratio exceeds the 2.0 cap or was left out of FullScale.
        if (row.Ratio > full) {
            // Beyond the scale: a white arrow at the bar's end.
            const int x = track.right() - 2, y = track.center().y(), a = track.height() / 2 - 1;
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x - a, y - a), QPoint(x - a, y + a)}));
            p.setBrush(Qt::NoBrush);
        }
        // The 100 % mark is at width / full: 200 / 1.25 puts it 160 pixels into the track.
        const int x100 = track.left() + static_cast<int>(std::lround(track.width() / full));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(x100, r.top() + 1, x100, r.bottom() - 1);

        // Failing rows show their percent bold and in the bar's colour; passing rows use the
        // normal text colour.
        p.setPen(row.Ok ? text : colour);
        QFont f = font();
        f.setBold(!row.Ok);
        p.setFont(f);
        p.drawText(QRect(percentLeft, r.top(), kPercentWidth, h), Qt::AlignRight | Qt::AlignVCenter,
                   Percent(row.Ratio));
        p.setFont(font());
        p.setPen(text);
        const QString comb = row.Combination.isEmpty() ? QStringLiteral("-") : row.Combination;
        p.drawText(QRect(combLeft, r.top(), kCombinationWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(comb, Qt::ElideRight, kCombinationWidth));
        const int reasonWidth = std::max(0, width() - reasonLeft - kMargin);
        p.drawText(QRect(reasonLeft, r.top(), reasonWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(row.Reason, Qt::ElideRight, reasonWidth));
    }
}

void TCheckOverview::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // Only a left click on a row with a section emits; the event still goes to QWidget either way.
    if (row >= 0 && event->button() == Qt::LeftButton) {
        const QString section = rows_[static_cast<std::size_t>(row)].Section;
        if (!section.isEmpty()) emit SectionRequested(section);
    }
    QWidget::mousePressEvent(event);
}

void TCheckOverview::mouseMoveEvent(QMouseEvent* event) {
    // The hand cursor shows over every row, including rows without a section to open.
    setCursor(RowAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool TCheckOverview::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = RowAt(help->pos());
        // Outside the rows, any open tooltip is hidden and the event is marked ignored.
        if (i < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const TOverviewRow& row = rows_[static_cast<std::size_t>(i)];
        QString tip = row.Name + QStringLiteral(": ") + Percent(row.Ratio);
        if (!row.Combination.isEmpty()) {
            tip += QStringLiteral("\nMjerodavna kombinacija: ") + row.Combination;
            // The whole name is added only when it differs from the shown one, which is when a
            // generated combination is shown as "K12".
            if (row.CombinationName != row.Combination) tip += QStringLiteral(" - ") + row.CombinationName;
        }
        if (!row.Reason.isEmpty()) tip += '\n' + row.Reason;
        if (!row.Section.isEmpty())
            tip += QStringLiteral("\nKlik: poglavlje ") + row.Section + QStringLiteral(" izvještaja");
        QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace vornak

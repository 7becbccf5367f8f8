// The results page: overview, panel slot, section list and report.
#include "ui/results_page.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

#include "text/markup.h"

namespace vornak {

// Stacks the stale bar, the overview (hidden until ShowResults has rows), the empty panel slot and
// a splitter of section list and memo; only the splitter gets stretch, so extra height goes to the
// report.
TResultsPage::TResultsPage(QPlainTextEdit* memo, QLabel* staleBar, QWidget* parent)
    : QWidget(parent), memo_(memo) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(staleBar);
    overview_ = new TCheckOverview;
    overview_->hide();
    layout->addWidget(overview_);
    panelSlot_ = new QVBoxLayout;
    panelSlot_->setContentsMargins(0, 0, 0, 0);
    panelSlot_->setSpacing(0);
    layout->addLayout(panelSlot_);

    sections_ = new QListWidget;
    sections_->setObjectName(QStringLiteral("SectionList"));
    sections_->setToolTip(QStringLiteral("Poglavlja izvještaja - klik prikazuje poglavlje"));
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(sections_);
    split->addWidget(memo_);
    // Stretch 0 and 1 give any change of width to the memo alone; the list starts at 230 px and
    // neither side can be collapsed.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({230, 900});
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    connect(overview_, &TCheckOverview::SectionRequested, this, &TResultsPage::JumpToSection);
    // The item holds its plain heading without the subheading indent, so a click looks for a memo
    // block equal to the heading itself.
    connect(sections_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { JumpToHeading(item->data(Qt::UserRole).toString()); });
}

void TResultsPage::ShowResults(std::vector<TOverviewRow> rows, const TReport& report) {
    // Visibility is read from rows before they are moved into the overview.
    overview_->setVisible(!rows.empty());
    overview_->SetRows(std::move(rows));
    sections_->clear();
    for (int i = 0; i < report.Count(); ++i) {
        const TRepItem& item = report.Item(i);
        // Only heading and subheading items become entries: headings bold, subheadings indented by
        // four spaces.
        if (item.Kind != rkHeading && item.Kind != rkSubheading) continue;
        // Markup is turned to plain text so that JumpToHeading can match it against the memo's
        // block text.
        const QString heading = QString::fromStdString(MarkupToPlain(item.Text));
        auto* entry =
            new QListWidgetItem((item.Kind == rkSubheading ? QStringLiteral("    ") : QString()) + heading);
        entry->setData(Qt::UserRole, heading);
        if (item.Kind == rkHeading) {
            QFont bold = sections_->font();
            bold.setBold(true);
            entry->setFont(bold);
        }
        entry->setToolTip(heading);
        sections_->addItem(entry);
    }
}

void TResultsPage::Clear() {
    overview_->SetRows({});
    overview_->hide();
    sections_->clear();
}

// Takes the first block that starts with the number and a space, so "3.5" matches a block "3.5 X"
// but not "3.50 X", then hands that block's whole text to JumpToHeading.
bool TResultsPage::JumpToSection(const QString& number) {
    for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(number + ' ')) return JumpToHeading(b.text());
    }
    return false;
}

// Puts the cursor at the start of the first block equal to heading, scrolls it up and focuses the
// memo; a repeated heading always leads to its first occurrence.
bool TResultsPage::JumpToHeading(const QString& heading) {
    for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text() != heading) continue;
        QTextCursor cursor(b);
        memo_->setTextCursor(cursor);
        // Unwrapped lines: one block per scroll step, so the heading comes to the top.
        memo_->verticalScrollBar()->setValue(b.blockNumber());
        memo_->setFocus();
        return true;
    }
    return false;
}

}  // namespace vornak

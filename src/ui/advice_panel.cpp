// The advice panel of the results page.
#include "ui/advice_panel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "design/advice.h"
#include "text/markup.h"
#include "ui/background_job.h"

namespace vornak {

namespace {

// Strips the advice markup through MarkupToPlain, since the body label shows plain text.
QString PlainText(const std::string& markup) {
    return QString::fromStdString(MarkupToPlain(markup));
}

}  // namespace

TAdvicePanel::TAdvicePanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setObjectName("advicePanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    title_ = new QLabel("Zašto ove dimenzije?");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    body_ = new QLabel;
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body_->setWordWrap(true);
    layout->addWidget(title_);
    layout->addWidget(body_);
    // The job is a child of the panel and is deleted with it. The panel stays hidden until
    // ShowFor.
    job_ = new TBackgroundJob(this);
    hide();
}

// Asks any running job to stop, empties the text and hides the panel.
void TAdvicePanel::Clear() {
    job_->Cancel();
    body_->clear();
    hide();
}

void TAdvicePanel::ShowFor(const TVornakInput& in) {
    body_->setText("Traže se granice dimenzija...");
    // The panel shows a waiting text at once. The worker lambda captures the input by value, so
    // the job works on its own copy while the page goes on being edited.
    show();
    // An advice still being worked out for an earlier calculation is superseded, not waited for.
    job_->Start<TAdvice>(
        [in](const std::atomic<bool>& cancel) { return AdviseDesign(in, DefaultDesignBounds(in), &cancel); },
        [this](TAdvice& advice) {
            // Builds the summary line, then the items, the combined notes and the proposal, each
            // indented four spaces and joined with newlines.
            QStringList lines{PlainText(advice.Summary)};
            for (const TAdviceItem& item : advice.Items)
                lines << "    " + PlainText(item.Text);
            for (const std::string& c : advice.Combined)
                lines << "    " + PlainText(c);
            if (!advice.Proposal.empty()) lines << "    " + PlainText(advice.Proposal);
            body_->setText(lines.join('\n'));
            emit AdviceReady();
        },
        [this](const QString& error) {
            // The error replaces the advice text. AdviceReady is emitted after an error as well as
            // after success, so a listener learns that the job has ended either way.
            body_->setText(error);
            emit AdviceReady();
        });
}

// Blocks the caller until the running job, if there is one, has finished.
void TAdvicePanel::Wait() {
    job_->WaitForDone();
}

bool TAdvicePanel::Busy() const {
    return job_->Busy();
}

QString TAdvicePanel::Text() const {
    return body_->text();
}

}  // namespace vornak

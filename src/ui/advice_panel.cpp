// The advice panel of the results page.
#include "ui/advice_panel.h"

#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <memory>

#include "design/advice.h"
#include "text/markup.h"

namespace vornak {

namespace {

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
    hide();
}

TAdvicePanel::~TAdvicePanel() {
    if (cancel_) *cancel_ = true;
    JoinWorker();
}

void TAdvicePanel::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void TAdvicePanel::Clear() {
    if (cancel_) *cancel_ = true;
    ++generation_;
    body_->clear();
    hide();
}

void TAdvicePanel::ShowFor(const TVornakInput& in) {
    // One advice at a time: the one of an earlier calculation is stopped and dropped.
    if (cancel_) *cancel_ = true;
    JoinWorker();
    const int generation = ++generation_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    body_->setText("Traže se granice dimenzija...");
    show();
    worker_ = std::thread([this, in, generation, cancel = cancel_] {
        auto advice = std::make_shared<TAdvice>(AdviseDesign(in, DefaultDesignBounds(in), cancel.get()));
        if (advice->Cancelled) return;
        QMetaObject::invokeMethod(
            this,
            [this, advice, generation] {
                if (generation != generation_) return;
                QStringList lines{PlainText(advice->Summary)};
                for (const TAdviceItem& item : advice->Items)
                    lines << "    " + PlainText(item.Text);
                for (const std::string& c : advice->Combined)
                    lines << "    " + PlainText(c);
                body_->setText(lines.join('\n'));
                emit AdviceReady();
            },
            Qt::QueuedConnection);
    });
}

void TAdvicePanel::Wait() {
    JoinWorker();
}

QString TAdvicePanel::Text() const {
    return body_->text();
}

}  // namespace vornak

// The one-line verdict.
#include "ui/verdict_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace vornak {

TVerdictLabel::TVerdictLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // Takes the room the tool bar leaves, never more: a long verdict must not widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FixHeight();
}

void TVerdictLabel::SetFullText(const QString& text) {
    full_ = text;
    // A message of several lines still takes one.
    full_.replace(QLatin1String("\r\n"), QLatin1String(" "));
    full_.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Elide();
}

QSize TVerdictLabel::minimumSizeHint() const {
    return QSize(0, height());
}

QSize TVerdictLabel::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(full_), height());
}

void TVerdictLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TVerdictLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FixHeight();
        Elide();
    }
}

void TVerdictLabel::Elide() {
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(full_, Qt::ElideRight, room) : full_);
}

void TVerdictLabel::FixHeight() {
    const QMargins m = contentsMargins();
    setFixedHeight(fontMetrics().height() + m.top() + m.bottom() + 2 * margin());
}

}  // namespace vornak

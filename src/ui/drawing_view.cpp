// The paint area of the drawing page: off-screen picture, prompt text, repaint on resize.
#include "ui/drawing_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "drawing/render.h"
#include "ui/qt_canvas.h"

namespace vornak {

TDrawingView::TDrawingView(const TDrawing& drawing, QWidget* parent) : QWidget(parent), drawing_(drawing) {
    // The picture covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TDrawingView::Refresh() {
    stale_ = true;
    update();
}

const QImage& TDrawingView::Picture() {
    if (stale_ || picture_.size() != size() * devicePixelRatioF()) Render();
    return picture_;
}

void TDrawingView::Render() {
    const qreal dpr = devicePixelRatioF();
    const QSize px = size() * dpr;
    picture_ = QImage(px.isEmpty() ? QSize(1, 1) : px, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(dpr);
    QPainter p(&picture_);
    const QRect rect(0, 0, width(), height());
    if (HasDrawing()) {
        TQtCanvas canvas(p);
        DrawOnCanvas(drawing_, canvas, TPixRect{0, 0, width(), height()}, false, 1.0);
    } else {
        p.fillRect(rect, Qt::white);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(QRect(20, 20, qMax(0, width() - 20), qMax(0, height() - 20)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromUtf8(kDrawingPrompt));
    }
    stale_ = false;
}

void TDrawingView::paintEvent(QPaintEvent*) {
    const QImage& picture = Picture();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture);
}

void TDrawingView::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

}  // namespace vornak

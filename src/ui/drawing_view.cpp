// The paint area of the drawing page: off-screen picture, prompt text, zoom, pan, fit, 1:1, copy.
#include "ui/drawing_view.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "drawing/svg_canvas.h"
#include "ui/qt_canvas.h"

namespace vornak {

namespace {

// Zoom stays between a twentieth of the fit and 400 pixels per drawing millimetre (a 1:20 sheet at
// 8000 %), so no coordinate leaves the range of a pixel.
constexpr double kMinZoomOfFit = 0.05;
constexpr double kMaxPixelsPerMm = 400.0;
constexpr int kClipboardWidth = 2000;

}  // namespace

TFit ZoomedAbout(const TFit& fit, double px, double py, double factor) {
    // The drawing point under the pixel, then the offsets that put it back there at the new K.
    const double dx = (px - fit.OffX) / fit.K + fit.MinX;
    const double dy = fit.MaxY - (py - fit.OffY) / fit.K;
    TFit z = fit;
    z.K = fit.K * factor;
    z.OffX = px - (dx - z.MinX) * z.K;
    z.OffY = py - (z.MaxY - dy) * z.K;
    return z;
}

QImage DrawingPicture(const TDrawing& drawing, int width) {
    // The proportions of the fitted drawing with its margins, as the SVG has them.
    const TExtents e = PictureExtents(drawing);
    const double w = std::max(1e-9, e.MaxX - e.MinX), h = std::max(1e-9, e.MaxY - e.MinY);
    const int height = std::clamp(static_cast<int>(std::lround((width - 20) * h / w)) + 20, 20, 20000);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TQtCanvas canvas(p);
    DrawOnCanvas(drawing, canvas, TPixRect{0, 0, width, height}, false, width / 1000.0);
    return image;
}

QMimeData* DrawingMimeData(const TDrawing& drawing) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"),
                  QByteArray::fromStdString(ToSvg(drawing, kClipboardWidth)));
    const QImage image = DrawingPicture(drawing, kClipboardWidth);
    // Image-aware programs take the picture; PNG bytes for those that look for the type by name.
    data->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    return data;
}

TDrawingView::TDrawingView(const TDrawing& drawing, QWidget* parent) : QWidget(parent), drawing_(drawing) {
    // The picture covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setToolTip(
        QStringLiteral("Kotačić: povećanje oko pokazivača; povlačenje: pomak; dvoklik: cijeli crtež; "
                       "Ctrl+C: kopiraj (SVG i PNG); Ctrl+P: ispis crteža"));
}

void TDrawingView::Refresh() {
    stale_ = true;
    update();
}

void TDrawingView::UpdatePlacement() {
    if (!fitting_) return;
    TFit fit;
    if (FitPlacement(drawing_, TPixRect{0, 0, width(), height()}, fit)) view_ = fit;
}

const TFit& TDrawingView::Placement() {
    UpdatePlacement();
    return view_;
}

QPointF TDrawingView::ToView(const TPt& p) {
    const TFit& f = Placement();
    return QPointF((p.X - f.MinX) * f.K + f.OffX, (f.MaxY - p.Y) * f.K + f.OffY);
}

TPt TDrawingView::ToDrawing(QPointF pos) {
    const TFit& f = Placement();
    return TPt{(pos.x() - f.OffX) / f.K + f.MinX, f.MaxY - (pos.y() - f.OffY) / f.K};
}

double TDrawingView::PixelsPerMm() const {
    const QScreen* s = screen();
    const double dpi = s != nullptr && s->physicalDotsPerInchX() > 0 ? s->physicalDotsPerInchX() : 96.0;
    // The painter works in logical pixels; the device ratio turns them into the monitor's.
    return dpi / 25.4 / devicePixelRatioF();
}

void TDrawingView::Fit() {
    fitting_ = true;
    Refresh();
}

void TDrawingView::ActualSize() {
    if (!HasDrawing() || !(drawing_.Scale > 0)) return;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const TFit f = Placement();
    ZoomAt(centre, PixelsPerMm() / drawing_.Scale / f.K);
}

void TDrawingView::ZoomAt(QPointF pos, double factor) {
    if (!HasDrawing() || !(factor > 0)) return;
    const TFit f = Placement();
    TFit fit;
    const double fitK = FitPlacement(drawing_, TPixRect{0, 0, width(), height()}, fit) ? fit.K : f.K;
    const double k = std::clamp(f.K * factor, fitK * kMinZoomOfFit, std::max(fitK, kMaxPixelsPerMm));
    view_ = ZoomedAbout(f, pos.x(), pos.y(), k / f.K);
    fitting_ = false;
    Refresh();
}

void TDrawingView::PanBy(QPointF delta) {
    if (!HasDrawing()) return;
    UpdatePlacement();
    view_.OffX += delta.x();
    view_.OffY += delta.y();
    fitting_ = false;
    Refresh();
}

void TDrawingView::SetMessage(const QString& text) {
    if (message_ == text) return;
    message_ = text;
    stale_ = true;
    update();
}

void TDrawingView::CopyToClipboard() const {
    if (!HasDrawing()) return;
    QApplication::clipboard()->setMimeData(DrawingMimeData(drawing_));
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
    p.fillRect(rect, Qt::white);
    if (HasDrawing()) {
        TQtCanvas canvas(p);
        DrawOnCanvasAt(drawing_, canvas, Placement(), false, 1.0);
    } else {
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(QRect(20, 20, qMax(0, width() - 20), qMax(0, height() - 20)), Qt::AlignLeft | Qt::AlignTop,
                   message_.isEmpty() ? QString::fromUtf8(kDrawingPrompt) : message_);
    }
    stale_ = false;
}

void TDrawingView::paintEvent(QPaintEvent*) {
    const QImage& picture = Picture();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture);
}

void TDrawingView::resizeEvent(QResizeEvent* event) {
    // A fitted drawing is fitted anew; a zoomed one keeps its scale and its top left corner.
    stale_ = true;
    QWidget::resizeEvent(event);
}

void TDrawingView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomAt(event->position(), std::pow(kWheelZoomStep, steps));
    event->accept();
}

void TDrawingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        dragging_ = true;
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void TDrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const QPointF delta = event->position() - dragFrom_;
        dragFrom_ = event->position();
        if (!delta.isNull()) PanBy(delta);
    }
    QWidget::mouseMoveEvent(event);
}

void TDrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_) {
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
    }
    QWidget::mouseReleaseEvent(event);
}

void TDrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
    Fit();
    event->accept();
}

void TDrawingView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
    } else if (event->matches(QKeySequence::Print)) {
        emit PrintRequested();
    } else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) {
        ZoomAt(QPointF(width() / 2.0, height() / 2.0),
               event->key() == Qt::Key_Plus ? kWheelZoomStep : 1 / kWheelZoomStep);
    } else if (event->key() == Qt::Key_0 || event->key() == Qt::Key_Home) {
        Fit();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TDrawingView::event(QEvent* event) {
    // Ctrl+P and Ctrl+C belong to the drawing while it has the focus, not to the window's commands.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Print)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace vornak

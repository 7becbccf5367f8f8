// The paint area of the drawing page: a picture of the view's size, rendered off screen and
// copied to the screen in one step. The engineer zooms with the wheel about the cursor, pans by
// dragging, fits the drawing to the view (kept on resize until a zoom) or shows it at its true
// scale on the monitor, and copies it to the clipboard as SVG and PNG.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include "drawing/drawing.h"
#include "drawing/render.h"

class QMimeData;

namespace vornak {

inline constexpr const char* kDrawingPrompt = "Pokrenite proračun (gumb PRORAČUN).";

// One wheel step (120 units) zooms by this factor.
inline constexpr double kWheelZoomStep = 1.25;

// The placement `fit` zoomed by `factor` about the view pixel (px, py): the drawing point under it
// stays under it.
TFit ZoomedAbout(const TFit& fit, double px, double py, double factor);

// The drawing as the clipboard and "Spremi crtež..." give it: SVG text and a picture `width`
// pixels wide in the screen look, on white.
QImage DrawingPicture(const TDrawing& drawing, int width);
QMimeData* DrawingMimeData(const TDrawing& drawing);

class TDrawingView : public QWidget {
    Q_OBJECT

  public:
    // Shows `drawing`, which must outlive the view; a drawing without entities shows the prompt.
    explicit TDrawingView(const TDrawing& drawing, QWidget* parent = nullptr);

    // The drawing has changed: paint it anew at the same zoom and position.
    void Refresh();
    bool HasDrawing() const { return drawing_.EntCount > 0; }
    // The text shown in place of a drawing; empty: the prompt to calculate.
    void SetMessage(const QString& text);

    // The picture as it stands on the screen (rendered now if it is out of date).
    const QImage& Picture();

    // View commands.
    void Fit();
    void ActualSize();  // 1:1: a paper millimetre of the drawing at its scale is a millimetre on the monitor
    void ZoomAt(QPointF pos, double factor);
    void PanBy(QPointF delta);
    void CopyToClipboard() const;

    // Where the drawing stands: drawing mm -> view pixels (logical), and whether it follows the
    // view's size.
    const TFit& Placement();
    bool Fitting() const { return fitting_; }
    QPointF ToView(const TPt& p);
    TPt ToDrawing(QPointF pos);
    // Monitor pixels per millimetre used by ActualSize.
    double PixelsPerMm() const;

  signals:
    // Ctrl+P while the view has the keyboard focus.
    void PrintRequested();
    // Ctrl+C while the view has the keyboard focus.
    void CopyRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void Render();
    void UpdatePlacement();

    const TDrawing& drawing_;
    QImage picture_;
    QString message_;
    bool stale_ = true;
    bool fitting_ = true;
    TFit view_;
    bool dragging_ = false;
    QPointF dragFrom_;
};

}  // namespace vornak

// The paint area of the drawing page: a picture of the view's size, rendered off screen and
// copied to the screen in one step, rebuilt when the view is resized or the drawing changes.
#pragma once

#include <QImage>
#include <QWidget>

#include "drawing/drawing.h"

namespace vornak {

inline constexpr const char* kDrawingPrompt = "Pokrenite proračun (gumb PRORAČUN).";

class TDrawingView : public QWidget {
    Q_OBJECT

  public:
    // Shows `drawing`, which must outlive the view; a drawing without entities shows the prompt.
    explicit TDrawingView(const TDrawing& drawing, QWidget* parent = nullptr);

    // The drawing has changed: paint it anew.
    void Refresh();
    bool HasDrawing() const { return drawing_.EntCount > 0; }

    // The picture as it stands on the screen (rendered now if it is out of date).
    const QImage& Picture();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();

    const TDrawing& drawing_;
    QImage picture_;
    bool stale_ = true;
};

}  // namespace vornak

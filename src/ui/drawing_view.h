// The paint area of the drawing page: a picture of the view's size, rendered off screen and
// copied to the screen in one step, rebuilt when the view is resized or the drawing changes.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace vornak {

inline constexpr const char* kDrawingPrompt = "Pokrenite proračun (gumb PRORAČUN).";

class TDrawingView : public QWidget {
    Q_OBJECT

  public:
    // Paints the whole rectangle; called with a painter on the off-screen picture.
    using TRender = std::function<void(QPainter&, const QRect&)>;

    explicit TDrawingView(QWidget* parent = nullptr);

    // An empty render shows the prompt on white.
    void SetRender(TRender render);
    void Clear() { SetRender({}); }
    bool HasDrawing() const { return static_cast<bool>(render_); }

    // The picture as it stands on the screen (rendered now if it is out of date).
    const QImage& Picture();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();

    TRender render_;
    QImage picture_;
    bool stale_ = true;
};

}  // namespace vornak

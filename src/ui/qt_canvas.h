// The screen backend of the drawing canvas: the canvas primitives on a QPainter.
#pragma once

#include <QBrush>
#include <QPen>

#include "drawing/canvas.h"

class QPainter;

namespace vornak {

QColor ToQColor(std::uint32_t bgr);

class TQtCanvas : public TCanvas {
  public:
    // The painter must outlive the canvas; its state is restored when the canvas goes.
    explicit TQtCanvas(QPainter& painter);
    // For paper: no pen thinner than min_pen_width pixels (the printed pages ask for 0.13 mm,
    // since their one-pixel pens are a hundredth of a millimetre).
    TQtCanvas(QPainter& painter, int min_pen_width);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    void SetPen(const TPen& pen) override;
    void SetSolidBrush(std::uint32_t color) override;
    void SetClearBrush() override;
    void FillRect(const TPixRect& r) override;
    void Line(TPixel from, TPixel to) override;
    void Polyline(const std::vector<TPixel>& pts) override;
    void Polygon(const std::vector<TPixel>& pts) override;
    void Ellipse(const TPixRect& box) override;
    void Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
              TTextAlign align) override;

  private:
    QPainter& painter_;
    QBrush brush_;
    int min_pen_width_ = 1;
};

}  // namespace vornak

// The screen backend of the drawing canvas: the canvas primitives on a QPainter.
#include "ui/qt_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace vornak {

namespace {

QPolygon ToPolygon(const std::vector<TPixel>& pts) {
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(pts.size()));
    for (const TPixel& p : pts)
        poly << QPoint(p.X, p.Y);
    return poly;
}

}  // namespace

QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter), brush_(Qt::white) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBrush(brush_);
    painter_.setPen(QPen(Qt::black, 1));
}

TQtCanvas::TQtCanvas(QPainter& painter, int min_pen_width) : TQtCanvas(painter) {
    min_pen_width_ = std::max(1, min_pen_width);
}

TQtCanvas::~TQtCanvas() {
    painter_.restore();
}

void TQtCanvas::SetPen(const TPen& pen) {
    QPen p(ToQColor(pen.Color), std::max(min_pen_width_, pen.Width));
    switch (pen.Style) {
        case TPenStyle::Dash:
            p.setStyle(Qt::DashLine);
            break;
        case TPenStyle::DashDot:
            p.setStyle(Qt::DashDotLine);
            break;
        case TPenStyle::Solid:
            break;
    }
    // The ends and corners of wide pens are round, as with the geometric pens of GDI.
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(p);
}

void TQtCanvas::SetSolidBrush(std::uint32_t color) {
    brush_ = QBrush(ToQColor(color));
    painter_.setBrush(brush_);
}

void TQtCanvas::SetClearBrush() {
    brush_ = QBrush(Qt::NoBrush);
    painter_.setBrush(brush_);
}

void TQtCanvas::FillRect(const TPixRect& r) {
    if (brush_.style() == Qt::NoBrush) return;
    painter_.fillRect(QRect(r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top)),
                      brush_);
}

void TQtCanvas::Line(TPixel from, TPixel to) {
    painter_.drawLine(from.X, from.Y, to.X, to.Y);
}

void TQtCanvas::Polyline(const std::vector<TPixel>& pts) {
    painter_.drawPolyline(ToPolygon(pts));
}

void TQtCanvas::Polygon(const std::vector<TPixel>& pts) {
    painter_.drawPolygon(ToPolygon(pts));
}

void TQtCanvas::Ellipse(const TPixRect& box) {
    // The box's right and bottom edges lie outside the ellipse, as in GDI.
    painter_.drawEllipse(QRectF(box.Left, box.Top, std::max(0, box.Right - box.Left - 1),
                                std::max(0, box.Bottom - box.Top - 1)));
}

void TQtCanvas::Text(TPixel at, const std::u16string& text, const TFont& font, std::uint32_t color,
                     TTextAlign align) {
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    QFont f;
    // Arial where it is installed, else a face with Arial's advance widths, else any sans serif.
    // The printed report asks for Calibri and Cambria: Carlito and Caladea have their widths.
    QStringList families{QString::fromStdString(font.Face)};
    if (font.Face == "Calibri") families << "Carlito";
    if (font.Face == "Cambria")
        families << "Caladea"
                 << "Liberation Serif";
    f.setFamilies(families << "Liberation Sans"
                           << "Arimo");
    f.setItalic(font.Italic);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, font.Height));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight, 100, 900)));
    const qreal width = QFontMetricsF(f).horizontalAdvance(s);
    const qreal dx = align == TTextAlign::Centre ? -width / 2 : align == TTextAlign::Right ? -width : 0;

    painter_.save();
    painter_.setFont(f);
    painter_.setPen(ToQColor(color));
    painter_.translate(at.X, at.Y);
    // Escapement turns counter-clockwise on the screen, whose y axis points down.
    if (font.Angle != 0) painter_.rotate(-font.Angle / 10.0);
    painter_.drawText(QPointF(dx, 0), s);
    painter_.restore();
}

}  // namespace vornak

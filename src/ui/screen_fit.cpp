// Fitting windows and dialogs to the screen.
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vornak {

// The frame is taken off the area to bound the size, then the framed box is centred, pinned to the
// left or top edge by max(0, ...). Example: area 1024 x 768 at (0,0), frame 8/31/8/8 (left, top,
// right, bottom), size 1200 x 700: room 1008 x 729, top (768 - 739) / 2 = 14, result (8, 45) 1008
// x 700.
QRect PlaceOnScreen(const QSize& size, const QMargins& frame, const QRect& available) {
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const QSize fitted = size.boundedTo(room);
    const int outerWidth = fitted.width() + frame.left() + frame.right();
    const int outerHeight = fitted.height() + frame.top() + frame.bottom();
    const int left = available.left() + std::max(0, (available.width() - outerWidth) / 2);
    const int top = available.top() + std::max(0, (available.height() - outerHeight) / 2);
    return QRect(QPoint(left + frame.left(), top + frame.top()), fitted);
}

QSize FitToScreen(const QSize& wanted, const QWidget* widget) {
    // A null widget uses the primary screen; with no screen at all, wanted comes back unchanged.
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return wanted;
    // A frame of a few pixels and a title bar of some 30.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    return wanted.boundedTo(room);
}

}  // namespace vornak

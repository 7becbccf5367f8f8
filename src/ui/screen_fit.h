// Windows and dialogs that fit the screen they open on, down to 1024 x 768.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace vornak {

// Where a window of `size` (without its frame) stands on a screen's `available` area: centred,
// made smaller where the screen is smaller, so that its frame with the title bar stays on it.
QRect PlaceOnScreen(const QSize& size, const QMargins& frame, const QRect& available);

// `wanted` made smaller where the available area of the screen `widget` is on (or the primary
// screen) is smaller, leaving room for a frame and a title bar.
QSize FitToScreen(const QSize& wanted, const QWidget* widget);

}  // namespace vornak

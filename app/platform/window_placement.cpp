/*
 * Halves or thirds the free space, clamps it at zero and adds the screen's origin, which need not
 * be zero on a second monitor.
 */
#include "app/platform/window_placement.h"

#include <algorithm>

QPoint CentredTopLeft(QSize window, QRect screen) {
    const int left = std::max(0, (screen.width() - window.width()) / 2);
    const int top = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

QPoint UpperThirdTopLeft(QSize dialog, QRect monitor) {
    const int left = std::max(0, (monitor.width() - dialog.width()) / 2);
    // On a monitor 900 high, a dialog of 300 gets 200 above and 400 below.
    const int top = std::max(0, (monitor.height() - dialog.height()) / 3);
    return monitor.topLeft() + QPoint(left, top);
}

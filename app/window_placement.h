#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of outer size `window` (frame included) goes to stand centred
// on `screen`; an edge that would come out before the screen's is put on it.
QPoint CentredTopLeft(QSize window, QRect screen);

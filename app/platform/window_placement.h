#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of outer size `window` (frame included) goes to stand centred
// on `screen`; an edge that would come out before the screen's is put on it.
QPoint CentredTopLeft(QSize window, QRect screen);

// Where a dialog of outer size `dialog` goes on `monitor`: centred across it,
// with one third of the free height above and two thirds below; an edge that
// would come out before the monitor's is put on it, so the caption bar stays
// within reach.
QPoint UpperThirdTopLeft(QSize dialog, QRect monitor);

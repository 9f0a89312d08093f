#pragma once
// Draws a graph picture into a plot frame: grid and axes with their titles,
// each line's envelope (the dropped rows grey), the reference lines and the
// legend.

#include <QPainter>
#include <QRect>

#include "app/graph/graph_picture.h"

namespace graph {

struct GraphFrame {
    QRect plot;       // where the rows go; the axes' texts go around it
    double from = 0;  // the time window, seconds
    double to = 1;
    double valueTop = 1;  // the value axis runs from 0 to here

    double XOf(double seconds) const;
    double YOf(double value) const;
};

// The grey of the rows the drops leave out.
QColor DroppedColour();
// The colour of the n-th session in an overlay (from 0).
QColor SessionColour(std::size_t index);

// `value` with `decimals` decimals and the user's decimal separator.
QString FixedText(double value, int decimals);

void DrawGraph(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame);

}  // namespace graph

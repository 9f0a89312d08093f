#pragma once
// Draws a graph picture into a plot frame: grid and axes with their titles,
// the limit flags' shading, each line's envelope (the dropped rows grey), the
// reference lines, a tick on the time axis at each hitch row kept, and the
// legends; and the sensor lane into a frame of its own below it.

#include <QPainter>
#include <QRect>
#include <QStringList>
#include <vector>

#include "app/graph/graph_picture.h"

namespace graph {

struct GraphFrame {
    QRect plot;       // where the rows go; the axes' texts go around it
    double from = 0;  // the time window, seconds
    double to = 1;
    double valueBottom = 0;  // the value axis runs from here
    double valueTop = 1;     // to here
    bool timeLabels = true;  // the time ticks' texts and title under the plot; the lowest lane's alone

    double XOf(double seconds) const;
    double YOf(double value) const;
};

// The grey of the rows the drops leave out.
QColor DroppedColour();
// The line of the lowest frame rate the time below is counted for.
QColor ThresholdColour();
// The ticks of the hitch rows of a single session.
QColor HitchColour();
// The colour of the n-th session in an overlay (from 0).
QColor SessionColour(std::size_t index);
// The colour of the n-th limit flag's shading (from 0), and its brush: a
// pattern of its own, so that flags stay apart where their tints meet.
QColor FlagColour(std::size_t index);
QBrush FlagBrush(std::size_t index);

// `value` with `decimals` decimals and `separator` as the decimal separator.
QString FixedText(double value, int decimals, char separator);
// The texts of value ticks a step apart, from ValueTicks: with no more
// decimals than the step needs, or all in exponent notation where one would
// be too wide for the margin beside the axis.
QStringList ValueTickTexts(const std::vector<double>& ticks, char separator);

void DrawGraph(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame);
// The picture's sensor lane, where it has one, into its own frame.
void DrawSensorLane(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame);

}  // namespace graph

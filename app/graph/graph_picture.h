#pragma once
// What a graph shows: the sessions' rows, each line in its colour, and the
// reference lines and titles drawn with them; beneath them, where one is
// chosen, a sensor's rows on the same time axis, and the rows where a limit
// flag was at 1 shaded behind the frame rate.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "app/graph/flag_rows.h"
#include "app/graph/session_series.h"

namespace graph {

struct GraphLine {
    SeriesView rows;
    QColor colour;
    QString label;  // in the legend and the hover text; empty for a single session
    // The session's own average, drawn in its colour where sessions are
    // overlaid: one pooled line across runs of different games would mislead.
    std::optional<double> average;
};

// A second lane under the frame rate: the same sessions' rows of another
// column, with a value axis of its own.
struct SensorLane {
    std::vector<GraphLine> lines;  // in the order of the picture's lines
    QString valueTitle;            // its unit included
    QString unit;                  // after a value in the hover text
};

// A limit flag's rows at 1, shaded in the frame-rate lane in the flag's own
// pattern, and named in a legend.
struct FlagShading {
    QString name;
    std::vector<std::vector<TimeSpan>> spans;  // for each of the picture's lines, in its order
};

struct GraphPicture {
    std::vector<GraphLine> lines;
    // Drawn across the plot where known.
    std::optional<double> average;
    std::optional<double> low1;
    // The lowest frame rate the time below is counted for, drawn as a line.
    std::optional<double> threshold;
    QString valueTitle;           // the value axis' title, its unit included
    QString unit;                 // after a value in the hover text
    char decimalSeparator = '.';  // in every value written
    std::optional<SensorLane> sensor;
    std::vector<FlagShading> flags;  // only those with a row at 1
    // Shown in place of the plot where the rows hold no sample, so that empty
    // axes never pass for a graph.
    QString message;
};

}  // namespace graph

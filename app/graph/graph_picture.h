#pragma once
// What a graph shows: the sessions' rows, each line in its colour, and the
// reference lines and titles drawn with them.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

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
    // Shown in place of the plot where the rows hold no sample, so that empty
    // axes never pass for a graph.
    QString message;
};

}  // namespace graph

/*
 * Reduces the rows in view to one span a column in a single pass. Binary searches on the row times
 * find where the window starts and where each column stops. Each column begins at the row where
 * the one before stopped, so no row counts twice.
 */
#include "app/graph/envelope.h"

#include <algorithm>
#include <cmath>

namespace graph {

std::vector<ColumnSpan> Envelope(std::span<const float> values, std::span<const float> seconds, std::size_t begin,
                                 std::size_t end, double from, double to, int columns) {
    std::vector<ColumnSpan> spans(static_cast<std::size_t>(std::max(columns, 0)));
    if (columns <= 0 || begin >= end || !(to > from)) return spans;
    const double width = (to - from) / columns;
    const auto secondsBegin = seconds.begin();
    // The first row at or after the window's start.
    std::size_t row = static_cast<std::size_t>(std::lower_bound(secondsBegin + static_cast<std::ptrdiff_t>(begin),
                                                                secondsBegin + static_cast<std::ptrdiff_t>(end),
                                                                static_cast<float>(from)) -
                                               secondsBegin);
    for (int column = 0; column < columns && row < end; ++column) {
        // The last column takes `to` itself, as from + width * columns may round to a slightly
        // different time. With 0 to 10 in 5 columns, column 1 ends at 4, and a row at exactly 4
        // falls in column 2.
        const double columnEnd = column + 1 == columns ? to : from + width * (column + 1);
        const std::size_t stop = static_cast<std::size_t>(
            std::lower_bound(secondsBegin + static_cast<std::ptrdiff_t>(row),
                             secondsBegin + static_cast<std::ptrdiff_t>(end), static_cast<float>(columnEnd)) -
            secondsBegin);
        ColumnSpan& span = spans[static_cast<std::size_t>(column)];
        // These bounds stay crossed in a column without a value, which leaves its span empty.
        float low = INFINITY;
        float high = -INFINITY;
        // NaN compares false both ways, so rows without a value change neither bound.
        for (std::size_t i = row; i < stop; ++i) {
            const float value = values[i];
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
        // Passing means that some row holds a value, which is what stops both scans below within
        // the column.
        if (low <= high) {
            span.low = low;
            span.high = high;
            std::size_t first = row;
            while (std::isnan(values[first])) ++first;
            std::size_t last = stop - 1;
            while (std::isnan(values[last])) --last;
            span.firstRow = first;
            span.lastRow = last;
            span.first = values[first];
            span.last = values[last];
        }
        row = stop;
    }
    return spans;
}

}  // namespace graph

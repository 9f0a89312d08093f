#pragma once
// What one pixel column of the graph shows of a run of rows: the lowest and
// highest value among its rows, so that a repaint costs one pass over the
// rows in view and draws one span a column, however many rows there are.

#include <cstddef>
#include <span>
#include <vector>

namespace graph {

struct ColumnSpan {
    float low = 0;
    float high = 0;
    // The first and last row in the column that holds a value, and theirs;
    // firstRow == npos where the column holds none.
    std::size_t firstRow = npos;
    std::size_t lastRow = npos;
    float first = 0;
    float last = 0;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    bool Empty() const { return firstRow == npos; }
};

// The spans of rows [begin, end) over `columns` columns that divide the time
// window [from, to) evenly. `seconds` must not decrease; NaN values are rows
// without a value.
std::vector<ColumnSpan> Envelope(std::span<const float> values, std::span<const float> seconds, std::size_t begin,
                                 std::size_t end, double from, double to, int columns);

}  // namespace graph

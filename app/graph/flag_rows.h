#pragma once
// The rows where a limit flag (a column of 0 and 1, such as "Power limit")
// reads 1, gathered from an analysis of its column as runs of rows, so that a
// flag costs memory by its changes rather than by the log's length; and the
// stretches of time those runs cover, which the graph shades.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace graph {

// Rows [begin, end) of a session, counted from its first row.
struct RowRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const RowRun&) const = default;
};

// Seconds from a session's start.
struct TimeSpan {
    double from = 0;
    double to = 0;
    bool operator==(const TimeSpan&) const = default;
};

class FlagRows final : public korvale::SessionRowSink {
public:
    void Restart() override;
    void Row(std::size_t session, std::int64_t row, std::optional<korvale::Extended> value,
             std::string_view timeStamp) override;

    // Whether the column is a flag: some row reads, and every row that reads
    // is 0 or 1, the dropped ones included.
    bool IsFlag() const { return read_ && onlyZeroOrOne_; }
    // The runs of rows at 1 of a session of the analysis; none for a session
    // it never reached.
    std::span<const RowRun> Runs(std::size_t session) const;

private:
    std::vector<std::vector<RowRun>> sessions_;
    bool read_ = false;
    bool onlyZeroOrOne_ = true;
};

// The time each run covers, given the session's row times: from its first
// row to the row after it, or to its last row where it ends the session.
// Runs beyond the rows (a log that grew since) are cut to them.
std::vector<TimeSpan> FlagTimes(std::span<const float> seconds, std::span<const RowRun> runs);

}  // namespace graph

/*
 * Collects, row by row, each session's runs at 1 and whether a value other than 0 or 1 was read,
 * and turns a session's runs into stretches of time.
 */
#include "app/graph/flag_rows.h"

#include <algorithm>

namespace graph {

void FlagRows::Restart() {
    sessions_.clear();
    read_ = false;
    onlyZeroOrOne_ = true;
}

void FlagRows::Row(std::size_t session, std::int64_t row, std::optional<korvale::Extended> value,
                   std::string_view /*timeStamp*/) {
    if (sessions_.size() <= session) sessions_.resize(session + 1);
    // A row without a value still breaks a run, as the next row at 1 no longer meets that run's
    // end.
    if (!value) return;
    read_ = true;
    if (*value != 0 && *value != 1) onlyZeroOrOne_ = false;
    if (*value != 1) return;
    // Rows arrive in order, so a run grows only at its end.
    std::vector<RowRun>& runs = sessions_[session];
    const auto index = static_cast<std::size_t>(row);
    if (!runs.empty() && runs.back().end == index)
        runs.back().end = index + 1;
    else
        runs.push_back({index, index + 1});
}

std::span<const RowRun> FlagRows::Runs(std::size_t session) const {
    if (session >= sessions_.size()) return {};
    return sessions_[session];
}

std::vector<TimeSpan> FlagTimes(std::span<const float> seconds, std::span<const RowRun> runs) {
    std::vector<TimeSpan> spans;
    for (const RowRun& run : runs) {
        if (run.begin >= seconds.size()) break;
        const std::size_t end = std::min(run.end, seconds.size());
        // With times 0, 1, 2, 3, run [1, 3) covers 1 to 3, and run [2, 4) covers 2 to 3.
        const float to = end < seconds.size() ? seconds[end] : seconds[end - 1];
        spans.push_back({seconds[run.begin], to});
    }
    return spans;
}

}  // namespace graph

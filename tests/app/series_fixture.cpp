/*
 * Feeds plain numbers to a series in the order restart, rows session by session, finish, with the
 * drop counts handed over only at the end.
 */
#include "tests/app/series_fixture.h"

#include <algorithm>
#include <cstdio>

std::string StampAt(int seconds) {
    char text[32];
    // 3725 seconds give 11:02:05; the date stays the same, so keep `seconds` below 14 hours.
    std::snprintf(text, sizeof text, "01-01-2024 %02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void FillSeries(graph::SessionSeries& series, const std::vector<SessionRows>& sessions, int dropFirst, int dropLast,
                const std::vector<std::size_t>& hitchRows) {
    series.Restart();
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const SessionRows& session = sessions[s];
        for (std::size_t row = 0; row < session.size(); ++row) {
            const std::optional<double>& value = session[row];
            // An N/A row is still passed on, without a value, so row numbers stay in step.
            series.Row(s, static_cast<std::int64_t>(row),
                       value ? std::optional<korvale::Extended>(*value) : std::nullopt, StampAt(static_cast<int>(row)));
            if (std::find(hitchRows.begin(), hitchRows.end(), row) != hitchRows.end())
                series.Hitch(s, static_cast<std::int64_t>(row));
        }
    }
    korvale::SessionResults results(sessions.size());
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const auto rows = static_cast<std::int64_t>(sessions[s].size());
        results[s].droppedFirst = std::min<std::int64_t>(dropFirst, rows);
        // The first drop takes precedence: with 5 rows, dropping 4 and 3 gives 4 and 1, never more
        // than the session holds.
        results[s].droppedLast = std::min<std::int64_t>(dropLast, rows - results[s].droppedFirst);
    }
    series.Finish(results);
}

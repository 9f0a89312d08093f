#include "series_fixture.h"

#include <cstdio>

std::string StampAt(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "01-01-2024 %02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void FillSeries(graph::SessionSeries& series, const std::vector<SessionRows>& sessions) {
    series.Restart();
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const SessionRows& session = sessions[s];
        const int count = static_cast<int>(session.values.size());
        for (int row = 0; row < count; ++row) {
            const std::optional<double>& value = session.values[static_cast<std::size_t>(row)];
            const bool dropped = row < session.dropFirst || row >= count - session.dropLast;
            series.Row(static_cast<int>(s), row, value ? std::optional<korvale::Extended>(*value) : std::nullopt,
                       dropped, StampAt(row));
        }
    }
    series.Finish();
}

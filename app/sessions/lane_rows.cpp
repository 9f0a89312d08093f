/*
 * Runs one session analysis for the sensor, if any, and then one for each flag, each collecting
 * rows in its own sink. The results move into LaneRows, and the passes divide the remaining
 * progress evenly.
 */
#include "app/sessions/lane_rows.h"

#include "analysis/sessions/session_analysis.h"

LaneRows ReadLaneRows(const korvale::LogText& log, const korvale::SessionOptions& options,
                      const std::optional<korvale::ColumnRequest>& sensor, const std::vector<LaneColumn>& flags,
                      korvale::WorkProgress* progress) {
    // With nothing asked for this is zero, but then nextPass is never called and never divides by
    // it.
    const int passes = (sensor ? 1 : 0) + static_cast<int>(flags.size());
    const int from = progress != nullptr ? progress->Done() : 0;
    int pass = 0;
    // Each pass fills its share of the bar, in turn.
    const auto nextPass = [&] {
        if (progress == nullptr) return;
        // Were kWhole 100 and 40 done, two passes would get 40 to 70 and 70 to 100.
        const int share = korvale::WorkProgress::kWhole - from;
        progress->Part(from + share * pass / passes, from + share * (pass + 1) / passes);
        ++pass;
    };
    LaneRows rows;
    if (sensor) {
        nextPass();
        SensorRows read;
        read.series.Reserve(static_cast<std::size_t>(log.LineCount()));
        const korvale::SessionAnalysis analysis =
            korvale::AnalyzeSessions(log, korvale::SensorColumnOptions(options, *sensor), &read.series, progress);
        // Finish needs the sessions found, so it can only follow the analysis.
        read.series.Finish(analysis.sessions);
        for (const korvale::SessionResult& session : analysis.sessions)
            if (session.column.how != korvale::ColumnHow::Missing) {
                read.column = session.column.column;
                break;
            }
        rows.sensor = std::move(read);
    }
    for (const LaneColumn& flag : flags) {
        NamedFlagRows read{flag.name, {}};
        nextPass();
        korvale::AnalyzeSessions(log, korvale::SensorColumnOptions(options, flag.request), &read.rows, progress);
        // A column with other values than a flag's is left out without an error.
        if (read.rows.IsFlag()) rows.flags.push_back(std::move(read));
    }
    return rows;
}

// A sensor's column read for a comparison: its average per session over the
// rows that the drops keep, against figures worked out by hand and against
// the sensors analysis, which reads every column its own way.

#include "analysis/compare/sensor_sessions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/sensors/sensor_analysis.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data, test::Names, test::SessionStart;

std::string Stamp(int second) { return "07-01-2026 15:00:0" + std::to_string(second); }

// Session 1 reads the sensor with N/A and a value that does not read among
// its rows, session 2's header lacks it, session 3 reads it throughout.
std::string Log() {
    std::string text = SessionStart() + Names({"Framerate", "GPU temperature", "Power"});
    const std::vector<std::vector<std::string>> first = {{"10", "50", "100"}, {"60", "61", "200"}, {"61", "N/A", "210"},
                                                         {"62", "abc", ""},   {"63", "66", "220"}, {"64", "90", "300"}};
    for (size_t i = 0; i < first.size(); ++i) text += Data(first[i], Stamp(static_cast<int>(i)));
    text += SessionStart() + Names({"Framerate", "Power"});
    for (int i = 0; i < 3; ++i) text += Data({std::to_string(70 + i), std::to_string(i)}, Stamp(i));
    text += SessionStart() + Names({"Framerate", "GPU temperature"});
    const std::vector<std::string> third = {"40", "41.5", "43", "45"};
    for (size_t i = 0; i < third.size(); ++i)
        text += Data({std::to_string(80 + i), third[i]}, Stamp(static_cast<int>(i)));
    return text;
}

std::string AverageText(const SessionResult& session) {
    return session.statistics.average ? session.statistics.average->text : "none";
}

TEST(SensorSessions, AverageOverTheKeptRowsAsTheSensorsAnalysisGivesIt) {
    const test::ScratchDirectory dir;
    const std::string file = dir.Write("run.hml", Log());
    struct Case {
        std::int64_t drop;
        DropUnit unit;
        std::vector<std::string> averages;  // worked out by hand, per session
    };
    const Case cases[] = {
        // 50, 61, 66, 90; -; 40, 41.5, 43, 45.
        {0, DropUnit::Rows, {"66.75", "none", "42.375"}},
        // 61, 66; -; 41.5, 43.
        {1, DropUnit::Rows, {"63.5", "none", "42.25"}},
        // The rows of the first and last second left out: as by rows here.
        {1, DropUnit::Seconds, {"63.5", "none", "42.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        SessionOptions options;
        options.dropFirst = options.dropLast = c.drop;
        options.dropFirstUnit = options.dropLastUnit = c.unit;
        const std::optional<SessionResults> sessions = SensorSessionsOfFile(file, options, "GPU temperature");
        ASSERT_TRUE(sessions);
        ASSERT_EQ(sessions->size(), 3u);
        std::vector<std::string> averages;
        for (const SessionResult& session : *sessions) averages.push_back(AverageText(session));
        EXPECT_EQ(averages, c.averages);
        EXPECT_EQ((*sessions)[1].column.how, ColumnHow::Missing);

        // Numbered as the frame rate's sessions, with the sensors analysis' averages.
        const AnalysisWithSensors whole = AnalyzeFileWithSensors(file, options);
        ASSERT_EQ(whole.sessions.sessions.size(), sessions->size());
        for (size_t s : {size_t{0}, size_t{2}}) {
            EXPECT_EQ((*sessions)[s].number, whole.sessions.sessions[s].number);
            const std::vector<SensorColumn>& columns = whole.sensors.sessions[s].columns;
            const auto column = std::find_if(columns.begin(), columns.end(),
                                             [](const SensorColumn& each) { return each.name == "GPU temperature"; });
            ASSERT_NE(column, columns.end());
            EXPECT_EQ(AverageText((*sessions)[s]), column->average->text);
        }
    }
}

TEST(SensorSessions, ALogThatNamesNoSuchColumnHasNone) {
    const test::ScratchDirectory dir;
    const std::string file = dir.Write("run.hml", Log());
    EXPECT_FALSE(SensorSessionsOfFile(file, SessionOptions{}, "Fan speed"));
    EXPECT_THROW(SensorSessionsOfFile(dir.PathOf("missing.hml"), SessionOptions{}, "Power"), Exception);
}

}  // namespace
}  // namespace korvale

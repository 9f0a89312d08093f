// Drops in seconds: which rows of a session they leave out, by its time
// stamps, where the stamps do not tell, and where the clock goes wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data;
using test::Names;
using test::SessionStart;

constexpr int kUnreadable = -1;

// A session whose row i has the value i + 1 and the time stamp `seconds[i]`
// after 15:00:00, or one that does not read.
std::string Session(const std::vector<int>& seconds) {
    std::string text = SessionStart() + Names({"Framerate"});
    for (size_t i = 0; i < seconds.size(); ++i) {
        char stamp[32] = "07-01-2026 15:xx:xx";
        if (seconds[i] != kUnreadable)
            std::snprintf(stamp, sizeof stamp, "07-01-2026 %02d:%02d:%02d", 15 + seconds[i] / 3600,
                          seconds[i] / 60 % 60, seconds[i] % 60);
        text += Data({std::to_string(i + 1)}, stamp);
    }
    return text;
}

// `count` rows, `perSecond` to each second of the stamps from 0 on.
std::vector<int> Polled(int count, int perSecond) {
    std::vector<int> seconds;
    for (int i = 0; i < count; ++i) seconds.push_back(i / perSecond);
    return seconds;
}

std::vector<int> Joined(std::vector<int> first, const std::vector<int>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(DropsInSeconds, LeaveOutTheRowsOfTheSessionsFirstAndLastSeconds) {
    struct Case {
        const char* name;
        std::vector<int> seconds;
        std::int64_t dropFirst, dropLast;
        DropUnit firstUnit, lastUnit;
        std::int64_t droppedFirst, droppedLast;
    };
    constexpr DropUnit s = DropUnit::Seconds;
    constexpr DropUnit rows = DropUnit::Rows;
    const std::vector<int> stalled(2500, 9);
    const Case cases[] = {
        {"HalfSecondPolling", Polled(60, 2), 10, 10, s, s, 20, 20},
        {"OneSecondPolling", Polled(30, 1), 10, 10, s, s, 10, 10},
        {"TenthSecondPolling", Polled(300, 10), 5, 3, s, s, 50, 30},
        {"NoDrops", Polled(30, 1), 0, 0, s, s, 0, 0},
        {"RowsFirstSecondsLast", Polled(60, 2), 3, 10, rows, s, 3, 20},
        {"SecondsFirstRowsLast", Polled(60, 2), 10, 3, s, rows, 20, 3},
        // Where the stamps cannot tell, each row stands for one second: the
        // first row's does not read, or no row's reads after it.
        {"NoStampReads", std::vector<int>(15, kUnreadable), 5, 5, s, s, 5, 5},
        {"FirstStampUnreadable", Joined({kUnreadable}, Polled(29, 2)), 5, 5, s, s, 5, 5},
        {"OneStampThroughout", std::vector<int>(30, 4), 10, 10, s, s, 10, 10},
        {"OneStampForAThousandRows", Joined(std::vector<int>(1000, 4), Polled(50, 1)), 10, 10, s, s, 10, 10},
        {"AdvancesWithinAThousandRows", Joined(std::vector<int>(998, 0), Polled(100, 1)), 10, 10, s, s, 1008, 10},
        // A stamp that does not read stays at the time of the row before.
        {"OneStampUnreadable", Joined(Joined(Polled(6, 2), {kUnreadable}), {3, 3, 4, 4, 5, 5}), 4, 0, s, s, 9, 0},
        // A clock put back does not take the session's time back.
        {"ClockPutBack", Joined(Polled(10, 1), {3, 4}), 0, 2, s, s, 0, 4},
        // A pause leaves out rows by time, not by count.
        {"Pause", {0, 1, 2, 100, 101, 102}, 5, 5, s, s, 3, 3},
        {"ShortSessionDroppedWhole", Polled(4, 1), 10, 10, s, s, 4, 0},
        // A clock that stops: the end leaves out no more than 1000 rows a second.
        {"ClockStopsAtTheEnd", Joined(Polled(10, 1), stalled), 0, 2, s, s, 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionOptions options;
        options.dropFirst = c.dropFirst;
        options.dropLast = c.dropLast;
        options.dropFirstUnit = c.firstUnit;
        options.dropLastUnit = c.lastUnit;
        LogText log;
        // A second session after it keeps a clock of its own.
        log.SetLogText(Session(c.seconds) + Session(Polled(30, 1)));
        const SessionAnalysis analysis = AnalyzeSessions(log, options);
        ASSERT_EQ(analysis.sessions.size(), 2u);
        const SessionResult& session = analysis.sessions[0];
        EXPECT_EQ(session.droppedFirst, c.droppedFirst);
        EXPECT_EQ(session.droppedLast, c.droppedLast);
        const auto logged = static_cast<std::int64_t>(c.seconds.size());
        const std::int64_t kept = logged - c.droppedFirst - c.droppedLast;
        ASSERT_EQ(session.statistics.samples, kept);
        if (kept > 0) {
            EXPECT_EQ(session.statistics.minimum->text, std::to_string(c.droppedFirst + 1));
            EXPECT_EQ(session.statistics.maximum->text, std::to_string(logged - c.droppedLast));
        }
        // One row a second: as many rows as seconds.
        const std::int64_t secondFirst = std::min<std::int64_t>(c.dropFirst, 30);
        EXPECT_EQ(analysis.sessions[1].droppedFirst, secondFirst);
        EXPECT_EQ(analysis.sessions[1].droppedLast, std::min<std::int64_t>(c.dropLast, 30 - secondFirst));
    }
}

}  // namespace
}  // namespace korvale

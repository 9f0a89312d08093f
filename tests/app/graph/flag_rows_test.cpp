// The rows where a limit flag is 1, as runs per session, whether the column
// is a flag at all, and the time each run covers.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/graph/flag_rows.h"

namespace {

using graph::FlagRows;
using graph::RowRun;
using graph::TimeSpan;

using Values = std::vector<std::optional<double>>;

// Hands over the rows as the tests need them: session by session, each with row numbers counted
// from 0. Restarting first lets a test feed the same object twice.
void Feed(FlagRows& rows, const std::vector<Values>& sessions) {
    rows.Restart();
    for (std::size_t session = 0; session < sessions.size(); ++session)
        for (std::size_t row = 0; row < sessions[session].size(); ++row) {
            const std::optional<double>& value = sessions[session][row];
            rows.Row(session, static_cast<std::int64_t>(row),
                     value ? std::optional<korvale::Extended>(*value) : std::nullopt, "");
        }
}

TEST(FlagRowsTest, RunsOfRowsAtOnePerSessionAndWhetherTheColumnIsAFlag) {
    constexpr auto na = std::nullopt;
    struct Case {
        const char* what;
        std::vector<Values> sessions;
        bool flag;
        std::vector<std::vector<RowRun>> runs;
    };
    // A run is its first row and the row after its last: 0, 1, 1, 0, 1 gives {1, 3} and {4, 5}.
    // Runs are still collected when the column turns out not to be a flag, as with 0.5, so IsFlag
    // has to be asked separately. A column of only N/A is not a flag, while one of only zeros is.
    const Case cases[] = {
        {"runs", {{0, 1, 1, 0, 1}}, true, {{{1, 3}, {4, 5}}}},
        {"an N/A row breaks a run", {{1, na, 1}}, true, {{{0, 1}, {2, 3}}}},
        {"each session its own", {{1, 1}, {0, 1}}, true, {{{0, 2}}, {{1, 2}}}},
        {"a session never at 1", {{1}, {0, 0}}, true, {{{0, 1}}, {}}},
        {"only zeros", {{0, 0}}, true, {{}}},
        {"a value beside 0 and 1", {{0, 1, 0.5}}, false, {{{1, 2}}}},
        {"nothing reads", {{na, na}}, false, {{}}},
    };
    for (const Case& c : cases) {
        FlagRows rows;
        Feed(rows, c.sessions);
        EXPECT_EQ(rows.IsFlag(), c.flag) << c.what;
        for (std::size_t session = 0; session < c.runs.size(); ++session) {
            // std::span has no equality operator, so the runs are copied into a vector to compare
            // them.
            const std::span<const RowRun> runs = rows.Runs(session);
            EXPECT_EQ(std::vector<RowRun>(runs.begin(), runs.end()), c.runs[session]) << c.what << " " << session;
        }
        // Asking for a session past the last one fed gives no runs.
        EXPECT_TRUE(rows.Runs(c.sessions.size()).empty()) << c.what;
    }
}

TEST(FlagRowsTest, RestartForgetsTheRowsBefore) {
    FlagRows rows;
    // The 2 makes this column no flag and the 1 leaves a run {0, 1}; both must be gone after the
    // second feed.
    Feed(rows, {{1, 2}});
    Feed(rows, {{0, 1}});
    EXPECT_TRUE(rows.IsFlag());
    ASSERT_EQ(rows.Runs(0).size(), 1u);
    EXPECT_EQ(rows.Runs(0)[0], (RowRun{1, 2}));
}

TEST(FlagTimesTest, EachRunFromItsFirstRowToTheRowAfter) {
    // The step from 2 to 2.5 is uneven, so a time worked out from the row number alone would be
    // wrong.
    const std::vector<float> seconds = {0, 1, 2, 2.5f, 3, 4};
    struct Case {
        const char* what;
        std::vector<RowRun> runs;
        std::vector<TimeSpan> spans;
    };
    // Run {2, 4} lasts from row 2 at 2 s to row 4 at 3 s. Run {4, 6} has no row 6 to end at, so it
    // stops at the last row's 4 s. Of the runs beyond the rows, {5, 9} is cut to {4, 4} and {7, 8}
    // vanishes.
    const Case cases[] = {
        {"inside", {{1, 2}, {2, 4}}, {{1, 2}, {2, 3}}},
        {"ending the session: to its last row", {{4, 6}}, {{3, 4}}},
        {"a single last row", {{5, 6}}, {{4, 4}}},
        {"beyond the rows: cut", {{5, 9}, {7, 8}}, {{4, 4}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(graph::FlagTimes(seconds, c.runs), c.spans) << c.what;
    // A run over a session without rows gives no span.
    EXPECT_TRUE(graph::FlagTimes({}, std::vector<RowRun>{{0, 1}}).empty());
}

}  // namespace

// The graph's store of rows: times, the kept run, N/A rows, rows that share
// a second, and values beyond the float range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/app/series_fixture.h"
#include "analysis/numbers/parse_extended.h"
#include "app/graph/session_series.h"

namespace {

using graph::SessionSeries;

// The two counts given last are rows dropped from the start and end of each session. Five rows
// with 1 and 2 dropped keep rows 1 and 2, so keptBegin is 1 and keptEnd, which is exclusive, is 5
// - 2 = 3; four rows keep row 1 alone.
TEST(SessionSeriesTest, KeepsEachSessionsValuesTimesAndKeptRun) {
    SessionSeries series;
    FillSeries(series, {{1, std::nullopt, 3, 4, 5}, {7, 8, 9, 10}}, 1, 2);
    ASSERT_EQ(series.SessionCount(), 2u);
    const graph::SeriesView first = series.Session(0);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.values[0], 1.0f);
    // An N/A row keeps its place as NaN, which equals nothing, itself included, so it takes isnan
    // rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(first.values[1]));
    EXPECT_EQ(first.seconds[4], 4.0f);
    EXPECT_EQ(first.keptBegin, 1u);
    EXPECT_EQ(first.keptEnd, 3u);
    // The 5 is in the last row, outside the kept run, so the range covers dropped rows too.
    EXPECT_EQ(first.maximum, 5.0f);
    const graph::SeriesView second = series.Session(1);
    EXPECT_EQ(second.seconds[0], 0.0f);  // each session from its own start
    EXPECT_EQ(second.keptBegin, 1u);
    EXPECT_EQ(second.keptEnd, 2u);
}

TEST(SessionSeriesTest, ValuesBeyondTheFloatRangeStayFiniteAndTheRangeIsTheRows) {
    constexpr float kWidest = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        std::vector<korvale::Extended> values;
        std::vector<float> stored;
        float minimum, maximum;
    };
    // The largest float is about 3.4e38, so 1e39 is stored as that limit with its sign kept.
    // 1e4000 is parsed from text because a double ends near 1.8e308.
    const std::vector<Case> cases = {
        {"positive", {3, 5}, {3, 5}, 3, 5},
        {"negative", {-3, -5}, {-3, -5}, -5, -3},
        {"beyond the float range",
         {korvale::Extended(1e39), -korvale::Extended(1e39)},
         {kWidest, -kWidest},
         -kWidest,
         kWidest},
        {"beyond the double range too",
         {korvale::ParseExtended("1e4000", '.'), korvale::ParseExtended("-1e4000", '.')},
         {kWidest, -kWidest},
         -kWidest,
         kWidest},
    };
    for (const Case& test : cases) {
        SessionSeries series;
        for (std::size_t row = 0; row < test.values.size(); ++row)
            series.Row(0, static_cast<std::int64_t>(row), test.values[row], StampAt(static_cast<int>(row)));
        series.Finish({});
        const graph::SeriesView view = series.Session(0);
        EXPECT_EQ(std::vector<float>(view.values.begin(), view.values.end()), test.stored) << test.what;
        EXPECT_EQ(view.minimum, test.minimum) << test.what;
        EXPECT_EQ(view.maximum, test.maximum) << test.what;
    }
}

TEST(SessionSeriesTest, DropsThatTakeEveryRowLeaveAnEmptyKeptRun) {
    SessionSeries series;
    // Dropping 2 + 2 of 3 rows would put the end (1) before the beginning (2) if nothing limited
    // it; the run must come out empty instead.
    FillSeries(series, {{1, 2, 3}}, 2, 2);
    EXPECT_EQ(series.Session(0).keptBegin, series.Session(0).keptEnd);
}

TEST(SessionSeriesTest, SpreadsRowsThatShareASecondAndHoldsTimeOverUnreadableStamps) {
    SessionSeries series;
    const char* stamps[] = {"01-01-2024 10:00:00", "01-01-2024 10:00:00", "01-01-2024 10:00:00", "garbled",
                            "01-01-2024 10:00:05", "01-01-2024 10:00:03"};
    // Row k of n rows in one second is placed k/n into it: quarters for four rows, halves for two.
    // The step depends on n, so it is known only once the whole group is.
    for (int row = 0; row < 6; ++row) series.Row(0, row, korvale::Extended(60), stamps[row]);
    series.Finish({});
    const graph::SeriesView view = series.Session(0);
    const std::vector<float> seconds(view.seconds.begin(), view.seconds.end());
    // The garbled stamp joins the second of the row before, and so does the
    // clock going back: four rows share second 0 and two second 5.
    EXPECT_EQ(seconds, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 5, 5.5f}));
}

TEST(SessionSeriesTest, TimesRunOnAcrossMinutesAndMidnight) {
    SessionSeries series;
    // From 23:59:58 to 00:01:02 is 2 seconds to midnight and 62 after it, hence 64. Two rows share
    // second 2, so the later one stands at 2.5.
    const char* stamps[] = {"31-12-2025 23:59:58", "31-12-2025 23:59:59", "01-01-2026 00:00:00",
                            "01-01-2026 00:00:6x", "01-01-2026 00:01:02", "01-01-2026 00:01:03"};
    for (int row = 0; row < 6; ++row) series.Row(0, row, korvale::Extended(60), stamps[row]);
    series.Finish({});
    const graph::SeriesView view = series.Session(0);
    // The garbled second shares the time of the row before.
    EXPECT_EQ(std::vector<float>(view.seconds.begin(), view.seconds.end()),
              (std::vector<float>{0, 1, 2, 2.5f, 64, 65}));
}

TEST(SessionSeriesTest, RestartForgetsTheRowsBefore) {
    SessionSeries series;
    FillSeries(series, {{1, 2}, {3}});
    // Two sessions exist here. Afterwards session 0 is filled anew, and its first value must be 9,
    // not the old 1.
    series.Restart();
    series.Row(0, 0, korvale::Extended(9), StampAt(0));
    series.Finish({});
    ASSERT_EQ(series.SessionCount(), 1u);
    EXPECT_EQ(series.Session(0).values[0], 9.0f);
}

}  // namespace

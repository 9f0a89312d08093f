// The figures of smoothness on small logs worked out by hand: the estimated
// frame lows, the hitch rows and the time below a frame rate.

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data;
using test::Details;
using test::Names;

// A data row `second` seconds after 15:00:00.
std::string At(int second, const std::string& fps, const std::string& frameTime) {
    return Data({fps, frameTime}, test::StampAt(second));
}

std::string Repeated(int count, int from, const std::string& fps, const std::string& frameTime) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += At(from + i, fps, frameTime);
    return rows;
}

const std::string kHeader = Names({"Framerate", "Frametime"});

struct SmoothCase {
    const char* name;
    std::string log;
    std::optional<double> estLow1;
    std::optional<double> estLow01;
    std::optional<std::int64_t> hitchRows;
    std::optional<double> hitchShare;
    std::vector<double> secondsBelow;  // below 30 and below 60
    std::vector<std::int64_t> rowsBelow;
    std::int64_t unreadable = 0;
    std::int64_t firstUnreadableLine = 0;
};

// In the comments, frames are written count x duration in ms.
const SmoothCase kCases[] = {
    // 1 s rows. 98 rows of 50 x 20; one of 1 x 100 and 49 x 18.367 (a hitch:
    // 100 > 2.5 x 20); one of 1 x 150 and 9 x 94.444. All 99.999979 s: 0.1%
    // is reached by the 150 ms frame, 1% by the 94.444 ms ones (0.25 + 0.85 s).
    {"SlowFramesAmongMany",
     kHeader + Repeated(98, 0, "50.000", "20.000") + At(98, "50", "100") + At(99, "10", "150"),
     10.6,
     6.7,
     1,
     0.01,
     {1, 100},
     {1, 100}},
    // One frame per row (1 fps, and 1.4 rounds to 1 too), each its logged
    // time: 1 x 500, 1 x 400, 998 x 100, 100.7 s in all. 0.1% is reached by
    // the 500 ms frame, 1% only by a 100 ms one (0.9 s before it).
    {"OneFramePerRow",
     kHeader + At(0, "1", "500") + At(1, "1.4", "400") + Repeated(998, 2, "1", "100"),
     10.0,
     2.0,
     0,
     0.0,
     {1000, 1000},
     {1000, 1000}},
    // Two rows a second for 2 s. 100 fps with 10 ms: 50 x 10; with 59 ms:
    // 1 x 59 and 49 x 9; 20 fps without a frame time: 10 x 50; 0 fps draws
    // nothing. 2 s in all: 1% and 0.1% are both the 59 ms frame. Rows below
    // 30 count 0.5 s each.
    {"SubSecondPolling",
     kHeader + At(0, "100", "10") + At(0, "100", "59") + At(1, "20", "N/A") + At(1, "0", "30") + At(2, "100", "10"),
     16.9,
     16.9,
     1,
     1.0 / 3,
     {1, 1},
     {2, 2}},
    // A frame time beyond the 1 s interval takes the whole of it: 1 x 1000
    // and 1 x 0 at 2 fps (a hitch), then 1 x 400 and 1 x 600.
    {"FrameTimeBeyondItsInterval", kHeader + At(0, "2", "1500") + At(1, "2", "400"), 1.0, 1.0, 1, 0.5, {2, 2}, {2, 2}},
    // Time stamps that cannot tell (one row): 1 s. 60 fps with 50 ms: 1 x 50
    // and 59 x 16.102; a hitch; 60 is not below 60.
    {"OneRowTakesOneSecond", kHeader + At(0, "60", "50"), 20.0, 20.0, 1, 1.0, {0, 0}, {0, 0}},
    // No frame-time column: no estimate and no hitches, but the time below.
    {"NoFrameTimeColumn",
     Names({"Framerate", "GPU"}) + At(0, "25", "10") + At(1, "45", "10"),
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {1, 2},
     {1, 2}},
    // N/A and a frame time that does not read: no sample, the frames share
    // the interval (4 x 250 each), no row has both.
    {"FrameTimesThatAreNotSamples",
     kHeader + At(0, "4", "N/A") + At(1, "4", "1O") + At(2, "4", "-5"),
     4.0,
     4.0,
     0,
     std::nullopt,
     {3, 3},
     {3, 3},
     1,
     3},
    // Found by its unit where no column is named Frametime.
    {"FrameTimeByUnit",
     Names({"Framerate", "Frame time"}) + Details({"FPS", "ms"}) + At(0, "60", "50"),
     20.0,
     20.0,
     1,
     1.0,
     {0, 0},
     {0, 0}},
};

void PrintTo(const SmoothCase& c, std::ostream* out) { *out << c.name; }

class Smoothness : public testing::TestWithParam<SmoothCase> {};

TEST_P(Smoothness, GivesTheFiguresWorkedOutByHand) {
    const SmoothCase& c = GetParam();
    LogText log;
    log.SetLogText(c.log);
    SessionOptions options;
    const SessionAnalysis analysis = AnalyzeSessions(log, options);
    ASSERT_EQ(analysis.sessions.size(), 1u);
    const korvale::Smoothness& s = analysis.sessions[0].smoothness;
    auto value = [](const std::optional<Figure>& f) { return f ? std::optional<double>(f->value) : std::nullopt; };
    EXPECT_EQ(value(s.estLow1), c.estLow1);
    EXPECT_EQ(value(s.estLow01), c.estLow01);
    EXPECT_EQ(s.hitchRows, c.hitchRows);
    ASSERT_EQ(s.hitchShare.has_value(), c.hitchShare.has_value());
    if (c.hitchShare) {
        EXPECT_NEAR(static_cast<double>(*s.hitchShare), *c.hitchShare, 1e-12);
    }
    ASSERT_EQ(s.below.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(s.below[i].fpsMilli, i == 0 ? 30'000 : 60'000);
        EXPECT_EQ(s.below[i].rows, c.rowsBelow[i]);
        EXPECT_NEAR(static_cast<double>(s.below[i].seconds), c.secondsBelow[i], 1e-9);
    }
    EXPECT_EQ(s.unreadableFrameTimes, c.unreadable);
    EXPECT_EQ(s.firstUnreadableLine, c.firstUnreadableLine);
    // With one session, pooling changes nothing.
    const korvale::Smoothness& pooled = analysis.pooledSmoothness;
    EXPECT_EQ(value(pooled.estLow1), c.estLow1);
    EXPECT_EQ(pooled.hitchRows, c.hitchRows);
    EXPECT_EQ(pooled.below[1].rows, c.rowsBelow[1]);
}

INSTANTIATE_TEST_SUITE_P(Logs, Smoothness, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SmoothCase>& test) { return test.param.name; });

TEST(SmoothnessOptions, DropsApplyAndNoneReadsNoFrameTime) {
    const std::string text = kHeader + At(0, "10", "300") + Repeated(3, 1, "50", "20") + At(4, "10", "300");
    LogText log;
    log.SetLogText(text);
    SessionOptions options;
    options.dropFirst = 1;
    options.dropLast = 1;
    const korvale::Smoothness kept = AnalyzeSessions(log, options).sessions[0].smoothness;
    EXPECT_EQ(kept.hitchRows, 0);
    EXPECT_EQ(kept.below[0].rows, 0);
    ASSERT_TRUE(kept.estLow01);
    EXPECT_EQ(kept.estLow01->value, 50);

    options.smoothness.frameTime.reset();
    const korvale::Smoothness none = AnalyzeSessions(log, options).sessions[0].smoothness;
    EXPECT_FALSE(none.frameTimeColumn || none.estLow1 || none.hitchRows);
}

// The graph marks the hitch rows, and greys those the drops leave out as it
// does their values: the sink hears of every one.
class HitchSink : public SessionRowSink {
public:
    void Restart() override { rows.clear(); }
    void Row(size_t, std::int64_t, std::optional<Extended>, std::string_view) override {}
    void Hitch(size_t session, std::int64_t row) override { rows.push_back({session, row}); }
    std::vector<std::pair<size_t, std::int64_t>> rows;
};

TEST(SmoothnessOptions, ARowSinkHearsOfEveryHitchRow) {
    // 300 ms at 10 FPS (> 250) and 60 ms at 50 FPS (> 50) are hitches; 50
    // ms at 50 FPS is not, nor is a row without a frame time or at 0 FPS.
    const std::string text = kHeader + At(0, "10", "300") + At(1, "50", "50") + At(2, "50.000", "60") +
                             At(3, "0", "900") + At(4, "50", "N/A") + At(5, "10", "300.000");
    LogText log;
    log.SetLogText(text);
    SessionOptions options;
    options.dropFirst = 1;
    options.dropLast = 1;
    HitchSink sink;
    const SessionAnalysis analysis = AnalyzeSessions(log, options, &sink);
    EXPECT_EQ(sink.rows, (std::vector<std::pair<size_t, std::int64_t>>{{0, 0}, {0, 2}, {0, 5}}));
    EXPECT_EQ(analysis.sessions[0].smoothness.hitchRows, 1);  // row 2 alone is kept
}

TEST(SmoothnessOptions, PercentilesOfRowsAreNearestRanks) {
    std::string text = Names({"Framerate"});
    for (int i = 1; i <= 20; ++i) text += Data({std::to_string(i)});
    LogText log;
    log.SetLogText(text);
    SessionOptions options;
    // ceil(20 x p / 100): 1, 10, 20, 1 and 2.
    options.smoothness.percentMilli = {5'000, 50'000, 100'000, 1, 5'001};
    const Statistics statistics = AnalyzeSessions(log, options).pooled;
    const double expected[] = {1, 10, 20, 1, 2};
    ASSERT_EQ(statistics.percentiles.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(statistics.percentiles[i].percentMilli, options.smoothness.percentMilli[i]);
        ASSERT_TRUE(statistics.percentiles[i].value);
        EXPECT_EQ(statistics.percentiles[i].value->value, expected[i]) << i;
    }
}

}  // namespace
}  // namespace korvale

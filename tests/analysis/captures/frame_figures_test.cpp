// The figures' definitions on tallies where they part ways: ranks that round
// up, lows that average more than one frame, stutter against each run's own
// average, and frame times written differently that are one value.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "analysis/captures/frame_figures.h"
#include "analysis/captures/frame_time_tally.h"

namespace korvale {
namespace {

std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : "-"; }

FrameSums Sums(const std::vector<std::pair<const char*, int>>& frames) {
    FrameTimeTally tally;
    for (const auto& [text, count] : frames)
        for (int i = 0; i < count; ++i) tally.Count(text);
    return RunSums(tally.Sorted(), tally.FramesWithoutValue());
}

TEST(FrameFigures, RanksRoundUpAndLowsAverageTheSlowest) {
    ExtendedArithmetic arithmetic;
    FrameFigureOptions options;
    options.percentMilli = {50'000, 5'000, 500, 100'000, 0};
    // 201 frames: ceil(201 / 100) = 3 slowest make the 1% low, (40 + 40 + 10) / 3 = 30 ms;
    // P1 is the 199th fastest (ceil(198.99)), still 10 ms; P0.1 the 201st.
    const FrameFigures figures = FiguresOf(Sums({{"10", 199}, {"40", 2}}), options);
    EXPECT_EQ(figures.frames, 201);
    EXPECT_EQ(Text(figures.low1), "33.3333333333333");
    EXPECT_EQ(Text(figures.low01), "25");
    EXPECT_EQ(Text(figures.p1.fps), "100");
    EXPECT_EQ(Text(figures.p1.ms), "10");
    EXPECT_EQ(Text(figures.p01.fps), "25");
    EXPECT_EQ(Text(figures.p01.ms), "40");
    ASSERT_EQ(figures.percentiles.size(), 5u);
    EXPECT_EQ(Text(figures.percentiles[0].fps), "100");  // the 101st fastest: ceil(100.5)
    EXPECT_EQ(Text(figures.percentiles[1].fps), "100");  // the 191st: ceil(190.95)
    EXPECT_EQ(Text(figures.percentiles[2].fps), "25");   // the 200th: ceil(199.995)
    EXPECT_EQ(Text(figures.percentiles[3].fps), "100");  // the fastest
    EXPECT_EQ(Text(figures.percentiles[4].fps), "25");   // the slowest
}

TEST(FrameFigures, MedianIsTheLowerMiddleOfAnEvenCount) {
    ExtendedArithmetic arithmetic;
    const FrameFigures figures = FiguresOf(Sums({{"10", 1}, {"20", 1}, {"25", 1}, {"40", 1}}), {});
    EXPECT_EQ(Text(figures.median), "50");
    EXPECT_EQ(Text(figures.average), "42.1052631578947");  // 4000 / 95
}

TEST(FrameFigures, CountsOneValueWrittenInDifferentWays) {
    ExtendedArithmetic arithmetic;
    FrameTimeTally tally;
    // Plain decimals are counted in blocks by their digits, the rest by their text.
    for (const char* text : {"10", "10.0", "1E1", "10.0000", "+10", "010", "NA", "", "0.0", "-5", "x"})
        tally.Count(text);
    const std::vector<CountedFrameTime> sorted = tally.Sorted();
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted[0].frames, 6);
    EXPECT_EQ(tally.FramesWithoutValue(), 5);
}

TEST(FrameFigures, CountsAFrameTimeSeenMoreOftenThanABlockHolds) {
    ExtendedArithmetic arithmetic;
    FrameTimeTally tally;
    constexpr int kFrames = 140'000;  // two spills of a 16-bit count, and a rest
    for (int i = 0; i < kFrames; ++i) tally.Count("6.9444");
    tally.Count("7");
    const std::vector<CountedFrameTime> sorted = tally.Sorted();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].ms, 6.9444L);
    EXPECT_EQ(sorted[0].frames, kFrames);
    EXPECT_EQ(sorted[1].frames, 1);
}

TEST(FrameFigures, CountsFrameTimesScatteredBeyondTheBlocks) {
    ExtendedArithmetic arithmetic;
    FrameTimeTally tally;
    // Each in a block of its own, more of them than the blocks may be.
    constexpr int kScattered = 2100;
    for (int i = kScattered; i >= 1; --i) tally.Count(std::to_string(i * 1024) + ".5");
    tally.Count("1024.50");
    const std::vector<CountedFrameTime> sorted = tally.Sorted();
    ASSERT_EQ(sorted.size(), static_cast<size_t>(kScattered));
    EXPECT_EQ(sorted.front().ms, 1024.5L);
    EXPECT_EQ(sorted.front().frames, 2);
    EXPECT_EQ(sorted.back().ms, kScattered * 1024 + 0.5L);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const CountedFrameTime& a, const CountedFrameTime& b) { return a.ms < b.ms; }));
}

TEST(FrameFigures, StutterIsCountedAgainstEachRunsOwnAverage) {
    ExtendedArithmetic arithmetic;
    // The first run averages 28 ms, so its 100 ms frame stutters (over 70);
    // the second averages 120 ms. Pooled, the average of 74 ms would make
    // only frames over 185 ms stutter, and the first run's would not.
    const FrameSums first = Sums({{"10", 4}, {"100", 1}});
    const FrameSums second = Sums({{"100", 4}, {"200", 1}});
    FrameSums pooled;
    Pool(pooled, first);
    Pool(pooled, second);
    const FrameFigures figures = FiguresOf(pooled, {});
    EXPECT_EQ(figures.frames, 10);
    EXPECT_EQ(figures.stutterFrames, 1);
    EXPECT_EQ(*figures.stutterShare, 0.1L);
    EXPECT_EQ(*figures.stutterTimeShare, 100.0L / 740.0L);
    EXPECT_EQ(FiguresOf(first, {}).stutterFrames, 1);
    EXPECT_EQ(FiguresOf(second, {}).stutterFrames, 0);
}

TEST(FrameFigures, SumsTheTimeOfTheFramesSlowerThanEachFrameRate) {
    ExtendedArithmetic arithmetic;
    FrameFigureOptions options;
    options.belowMilli = {30'000, 60'000, 25'000};
    // 40 ms is 25 FPS: below 30 but not below 25.
    const FrameFigures figures = FiguresOf(Sums({{"10", 1}, {"20", 1}, {"40", 1}}), options);
    ASSERT_EQ(figures.below.size(), 3u);
    EXPECT_EQ(figures.below[0].frames, 1);
    EXPECT_EQ(figures.below[0].seconds, 0.04L);
    EXPECT_EQ(figures.below[1].frames, 2);
    EXPECT_EQ(figures.below[1].seconds, 0.06L);
    EXPECT_EQ(*figures.below[1].timeShare, 60.0L / 70.0L);
    EXPECT_EQ(figures.below[2].frames, 0);
}

TEST(FrameFigures, LeaveTheFiguresOutWithoutFrames) {
    ExtendedArithmetic arithmetic;
    FrameFigureOptions options;
    options.percentMilli = {5'000};
    const FrameFigures figures = FiguresOf(Sums({{"NA", 3}}), options);
    EXPECT_EQ(figures.frames, 0);
    EXPECT_EQ(figures.framesWithoutValue, 3);
    EXPECT_FALSE(figures.average || figures.minimum || figures.median || figures.low1 || figures.p1.fps);
    EXPECT_FALSE(figures.stutterShare);
    ASSERT_EQ(figures.percentiles.size(), 1u);
    EXPECT_FALSE(figures.percentiles[0].fps);
    ASSERT_EQ(figures.below.size(), 2u);
    EXPECT_FALSE(figures.below[0].timeShare);
}

}  // namespace
}  // namespace korvale

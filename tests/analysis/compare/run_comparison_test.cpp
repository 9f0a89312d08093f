// Sets of runs compared: which runs count, which figures, the outliers, the
// baseline and the failures.

#include "analysis/compare/run_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvale {
namespace {

Figure Value(Extended value) { return {value, ""}; }

// A session whose every figure of the session analysis is `average`, or
// without samples where it is absent.
SessionResult Session(int number, std::optional<Extended> average, std::optional<Extended> recordedAverage = {}) {
    SessionResult session;
    session.number = number;
    if (average) {
        session.statistics.samples = 100;
        for (auto* figure : {&session.statistics.minimum, &session.statistics.average, &session.statistics.maximum,
                             &session.statistics.median, &session.statistics.low1, &session.statistics.low01})
            *figure = Value(*average);
    }
    if (recordedAverage) session.recorded = RecordedFigures{{}, Value(*recordedAverage), {}, {}, {}};
    return session;
}

SetOfLogs Set(const std::string& name, SessionResults sessions) {
    return {name, {{name + ".hml", std::move(sessions)}}};
}

std::vector<std::string> Keys(const Comparison& comparison) {
    std::vector<std::string> keys;
    for (const RunFigure& figure : comparison.figures) keys.push_back(figure.key);
    return keys;
}

TEST(CompareSets, RunsAreTheSessionsOfEveryLogOfASet) {
    SetOfLogs a{"A", {{"a1.hml", {Session(1, 60), Session(2, 62)}}, {"a2.hml", {Session(1, 61)}}}};
    const Comparison comparison = CompareSets({a, Set("B", {Session(1, 70)})}, "");
    const ComparedSet& set = comparison.sets[0];
    EXPECT_EQ(set.files, (std::vector<std::string>{"a1.hml", "a2.hml"}));
    ASSERT_EQ(set.runs.size(), 3u);
    EXPECT_EQ(set.runs[1].file, "a1.hml");
    EXPECT_EQ(set.runs[1].session.number, 2);
    EXPECT_EQ(set.runs[2].file, "a2.hml");
    EXPECT_EQ(set.figures[0].spread->n, 3u);
    EXPECT_DOUBLE_EQ(set.figures[0].spread->mean, 61);
    EXPECT_EQ(comparison.baseline, 0u);
    EXPECT_FALSE(set.figures[0].versus);
    EXPECT_EQ(comparison.sets[1].figures[0].versus->verdict, Verdict::OneRun);
}

TEST(CompareSets, TheNamedBaselineIsTheOneTheOthersAreSetAgainst) {
    const Comparison comparison = CompareSets({Set("A", {Session(1, 60)}), Set("B", {Session(1, 75)})}, "B");
    EXPECT_EQ(comparison.baseline, 1u);
    EXPECT_FALSE(comparison.sets[1].figures[0].versus);
    EXPECT_DOUBLE_EQ(*comparison.sets[0].figures[0].versus->percent, -20);
}

TEST(CompareSets, ARunWithoutSamplesIsListedButNotCounted) {
    const Comparison comparison =
        CompareSets({Set("A", {Session(1, 60), Session(2, std::nullopt), Session(3, 64)})}, "");
    const ComparedSet& set = comparison.sets[0];
    ASSERT_EQ(set.runs.size(), 3u);
    EXPECT_FALSE(set.runs[1].outlier);
    for (const SetFigure& figure : set.figures) {
        EXPECT_EQ(figure.spread->n, 2u);
        EXPECT_DOUBLE_EQ(figure.spread->mean, 62);
    }
}

TEST(CompareSets, ASetOfRunsWithoutSamplesHasNoFigures) {
    const Comparison comparison = CompareSets({Set("A", {Session(1, 60)}), Set("B", {Session(1, std::nullopt)})}, "");
    EXPECT_FALSE(comparison.sets[1].figures[0].spread);
    EXPECT_FALSE(comparison.sets[1].figures[0].versus);
}

TEST(CompareSets, OutliersLieMoreThanFivePercentFromTheMedianRunAverage) {
    // Median 100 (midpoint of 98 and 102): 95 is exactly 5% away, 94.9 and 105.1 beyond.
    const Comparison comparison =
        CompareSets({Set("A", {Session(1, 95), Session(2, 98), Session(3, 102), Session(4, 105.1)}),
                     Set("B", {Session(1, 94.9), Session(2, 100), Session(3, 100)}), Set("C", {Session(1, 10)})},
                    "");
    const auto flags = [&comparison](size_t set) {
        std::vector<bool> outliers;
        for (const ComparedRun& run : comparison.sets[set].runs) outliers.push_back(*run.outlier);
        return outliers;
    };
    EXPECT_EQ(flags(0), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(flags(1), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(flags(2), (std::vector<bool>{false}));
    // Flagged, never dropped.
    EXPECT_EQ(comparison.sets[0].figures[0].spread->n, 4u);
}

TEST(CompareSets, TheRecordersFiguresCountWhereEveryRunHoldsThem) {
    const std::vector<std::string> sessionFigures = {"average", "median", "low1", "low01", "minimum", "maximum"};
    std::vector<std::string> withRecorded = sessionFigures;
    withRecorded.push_back("recordedAverage");

    const Comparison all = CompareSets({Set("A", {Session(1, 60, 59.5)}), Set("B", {Session(1, 61, 60.5)})}, "");
    EXPECT_EQ(Keys(all), withRecorded);
    EXPECT_DOUBLE_EQ(all.sets[1].figures.back().spread->mean, 60.5);

    const Comparison some = CompareSets({Set("A", {Session(1, 60, 59.5)}), Set("B", {Session(1, 61)})}, "");
    EXPECT_EQ(Keys(some), sessionFigures);
    // A run left out for want of samples does not count against them.
    const Comparison counted =
        CompareSets({Set("A", {Session(1, 60, 59.5), Session(2, std::nullopt)}), Set("B", {Session(1, 61, 60)})}, "");
    EXPECT_EQ(Keys(counted), withRecorded);
}

TEST(CompareSets, RunFiguresAreThoseOfTheSessionAnalysis) {
    const Extended third = Extended(1) / 3;
    const Comparison comparison = CompareSets({Set("A", {Session(1, third)})}, "");
    EXPECT_EQ(*comparison.figures[0].of(comparison.sets[0].runs[0]), third);
    EXPECT_EQ(comparison.sets[0].figures[0].spread->mean, static_cast<double>(third));
}

// A session with a frame-time column's figures, the time below 30 and 60,
// and the 5% low of rows; `hitchShare` absent as without a frame-time column.
SessionResult SmoothSession(int number, Extended below30, std::optional<Extended> hitchShare) {
    SessionResult session = Session(number, 60);
    if (hitchShare) {
        session.smoothness.estLow1 = Value(40);
        session.smoothness.estLow01 = Value(30);
        session.smoothness.hitchShare = *hitchShare;
    }
    session.smoothness.below = {{30'000, 1, below30, {}}, {60'000, 2, below30 + 1, {}}};
    session.statistics.percentiles = {{5'000, Value(50)}};
    return session;
}

TEST(CompareSets, TheSmoothnessFiguresJoinWhereAskedAndEveryRunHoldsThem) {
    const std::vector<std::string> smooth = {"estLow1",        "estLow01",       "hitchPercent",
                                             "below30Seconds", "below60Seconds", "low5Percent"};
    const auto keys = [](std::vector<std::string> middle) {
        std::vector<std::string> all = {"average", "median", "low1", "low01", "minimum", "maximum"};
        all.insert(all.end(), middle.begin(), middle.end());
        return all;
    };
    const std::vector<SetOfLogs> sets = {Set("A", {SmoothSession(1, 2, 0.25), SmoothSession(2, 4, 0.5)}),
                                         Set("B", {SmoothSession(1, 3, 0), Session(2, std::nullopt)})};
    EXPECT_EQ(Keys(CompareSets(sets, "")), keys({}));
    const Comparison comparison = CompareSets(sets, "", "", true);
    EXPECT_EQ(Keys(comparison), keys(smooth));
    // The hitches in percent; each time below found by its frame rate.
    EXPECT_DOUBLE_EQ(comparison.sets[0].figures[8].spread->mean, 37.5);
    EXPECT_DOUBLE_EQ(comparison.sets[0].figures[9].spread->mean, 3);
    EXPECT_DOUBLE_EQ(comparison.sets[1].figures[10].spread->mean, 4);

    // A run without a frame-time column holds none of its figures.
    const Comparison some = CompareSets(
        {Set("A", {SmoothSession(1, 2, 0.25)}), Set("B", {SmoothSession(1, 3, std::nullopt)})}, "", "", true);
    EXPECT_EQ(Keys(some), keys({"below30Seconds", "below60Seconds", "low5Percent"}));
}

// A session of the sensor's column: its average, absent where none of its
// values read, or a header that lacks the column.
SessionResult SensorSession(int number, std::optional<Extended> average, bool missing = false) {
    SessionResult session = Session(number, average);
    if (missing) session.column.how = ColumnHow::Missing;
    return session;
}

TEST(CompareSets, ASensorsAverageJoinsTheFiguresWhereTheRunsHoldIt) {
    // Set A: sessions 1 and 2 read the sensor (70, 74), session 3's header
    // lacks it, session 4 has no frame-rate samples and does not count, and
    // the log's session 5 was left out of the set, its sensor session not.
    AnalysedLog a{"a.hml",
                  {Session(1, 60, 59), Session(2, 62, 61), Session(3, 64, 63), Session(4, std::nullopt)},
                  SessionResults{SensorSession(5, 10), SensorSession(2, 74), SensorSession(1, 70),
                                 SensorSession(3, std::nullopt, true), SensorSession(4, 99)}};
    // Set B: a log that lacks the sensor, one whose sensor never reads, and one at 80.
    AnalysedLog lacking{"b1.hml", {Session(1, 70, 69)}, std::nullopt};
    AnalysedLog unread{"b2.hml", {Session(1, 71, 70)}, SessionResults{SensorSession(1, std::nullopt)}};
    AnalysedLog read{"b3.hml", {Session(1, 72, 71)}, SessionResults{SensorSession(1, 80)}};
    const Comparison comparison = CompareSets({{"A", {a}}, {"B", {lacking, unread, read}}}, "", "GPU temperature");

    EXPECT_EQ(comparison.sensor, "GPU temperature");
    EXPECT_EQ(Keys(comparison), (std::vector<std::string>{"average", "median", "low1", "low01", "minimum", "maximum",
                                                          "sensorAverage", "recordedAverage"}));
    const size_t sensor = 6;
    EXPECT_EQ(comparison.figures[sensor].label, "GPU temperature average");

    const ComparedSet& setA = comparison.sets[0];
    const ComparedSet& setB = comparison.sets[1];
    const auto averageOf = [](const ComparedRun& run) {
        return run.sensorAverage ? std::optional<double>(static_cast<double>(run.sensorAverage->value)) : std::nullopt;
    };
    EXPECT_EQ(averageOf(setA.runs[0]), 70);
    EXPECT_EQ(averageOf(setA.runs[1]), 74);
    EXPECT_TRUE(setA.runs[2].sensorMissing);
    EXPECT_FALSE(setA.runs[2].sensorAverage);
    EXPECT_FALSE(setA.runs[1].sensorMissing);
    EXPECT_TRUE(setB.runs[0].sensorMissing);
    EXPECT_FALSE(setB.runs[1].sensorMissing);
    EXPECT_FALSE(setB.runs[1].sensorAverage);

    // Mean 72 and sd sqrt(((70 - 72)^2 + (74 - 72)^2) / 1) of A's two
    // sensor averages; B's single one is 80, 11.1% above.
    const Spread& spreadA = *setA.figures[sensor].spread;
    EXPECT_EQ(spreadA.n, 2u);
    EXPECT_DOUBLE_EQ(spreadA.mean, 72);
    EXPECT_DOUBLE_EQ(*spreadA.sd, std::sqrt(8.0));
    EXPECT_EQ(setB.figures[sensor].spread->n, 1u);
    EXPECT_DOUBLE_EQ(setB.figures[sensor].spread->mean, 80);
    EXPECT_DOUBLE_EQ(*setB.figures[sensor].versus->percent, (80.0 - 72) / 72 * 100);
    EXPECT_EQ(setB.figures[sensor].versus->verdict, Verdict::OneRun);
    // The frame rate's figures still count every run with samples.
    EXPECT_EQ(setA.figures[0].spread->n, 3u);
    EXPECT_EQ(setB.figures[0].spread->n, 3u);
}

TEST(CompareSets, ASensorThatNoRunHoldsIsShownWithoutFigures) {
    const Comparison none = CompareSets({Set("A", {Session(1, 60)}), Set("B", {Session(1, 61)})}, "", "Power");
    ASSERT_EQ(none.figures.size(), 7u);
    EXPECT_FALSE(none.sets[0].figures[6].spread);
    EXPECT_FALSE(none.sets[1].figures[6].versus);
    EXPECT_TRUE(none.sets[1].runs[0].sensorMissing);

    // Without a sensor asked for, no run misses one.
    const Comparison without = CompareSets({Set("A", {Session(1, 60)})}, "");
    EXPECT_EQ(without.figures.size(), 6u);
    EXPECT_FALSE(without.sets[0].runs[0].sensorMissing);
}

TEST(CompareSets, FailsOnASetWithoutRunsAndAnUnknownBaseline) {
    const SetOfLogs empty{"Empty", {{"none.hml", {}}}};
    EXPECT_THROW(
        {
            try {
                CompareSets({Set("A", {Session(1, 60)}), empty}, "");
            } catch (const ESetWithoutRuns& failure) {
                EXPECT_STREQ(failure.what(), "The set 'Empty' holds no run");
                throw;
            }
        },
        ESetWithoutRuns);
    EXPECT_THROW(CompareSets({Set("A", {Session(1, 60)})}, "Z"), EUnknownSet);
}

}  // namespace
}  // namespace korvale

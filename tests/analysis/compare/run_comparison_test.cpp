// Sets of runs compared: which runs count, which figures, the outliers, the
// baseline and the failures.

#include "analysis/compare/run_comparison.h"

#include <gtest/gtest.h>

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

SetOfLogs Set(const std::string& name, std::vector<SessionResult> sessions) {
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
    const Extended third = 1.0L / 3;
    const Comparison comparison = CompareSets({Set("A", {Session(1, third)})}, "");
    EXPECT_EQ(comparison.figures[0].of(comparison.sets[0].runs[0])->value, third);
    EXPECT_EQ(comparison.sets[0].figures[0].spread->mean, static_cast<double>(third));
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

// A set against the baseline: Welch's interval of the difference in percent
// of the baseline's mean, and the verdict, against values worked out by hand
// and by an independent computation (the t quantile for the Welch-Satterthwaite
// degrees of freedom found by integrating the t density numerically).

#include "analysis/compare/versus_baseline.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvale {
namespace {

struct VersusCase {
    std::string name;
    std::vector<double> baseline;
    std::vector<double> other;
    std::optional<double> percent;
    std::optional<Interval> interval;
    Verdict verdict;
};

// Names the case: gtest would otherwise print the bytes of the struct, the
// unset storage of its empty optionals among them.
void PrintTo(const VersusCase& c, std::ostream* out) { *out << c.name; }

class VersusBaselineOf : public ::testing::TestWithParam<VersusCase> {};

TEST_P(VersusBaselineOf, GivesPercentIntervalAndVerdict) {
    const VersusCase& c = GetParam();
    const Versus versus = VersusBaseline(*SpreadOf(c.baseline), *SpreadOf(c.other));
    ASSERT_EQ(versus.percent.has_value(), c.percent.has_value());
    if (c.percent) {
        EXPECT_NEAR(*versus.percent, *c.percent, 1e-9);
    }
    ASSERT_EQ(versus.percentInterval.has_value(), c.interval.has_value());
    if (c.interval) {
        EXPECT_NEAR(versus.percentInterval->low, c.interval->low, 1e-7);
        EXPECT_NEAR(versus.percentInterval->high, c.interval->high, 1e-7);
    }
    EXPECT_EQ(versus.verdict, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersusBaselineOf,
    ::testing::Values(
        // se = sqrt(1 + 1), df = 2: half = 4.3027 * sqrt(2) = 6.0849, of 11.
        VersusCase{"EqualSets",
                   {10, 12},
                   {10, 12},
                   0,
                   Interval{-55.3169985872086, 55.3169985872086},
                   Verdict::NoClearDifference},
        VersusCase{"Higher",
                   {10, 12},
                   {20, 22},
                   90.9090909090909,
                   Interval{35.592092321882305, 146.2260894962995},
                   Verdict::Higher},
        VersusCase{"Lower",
                   {20, 22},
                   {10, 12},
                   -47.61904761904761,
                   Interval{-76.59461830758545, -18.64347693050978},
                   Verdict::Lower},
        // Only the other set spreads: df = 5 - 1, se = sqrt(62.5 / 5).
        VersusCase{"BaselineWithoutSpread",
                   {60, 60, 60},
                   {50, 55, 60, 65, 70},
                   0,
                   Interval{-16.360359678979695, 16.360359678979695},
                   Verdict::NoClearDifference},
        // Neither spreads: the interval is the difference itself.
        VersusCase{"NeitherSpreads", {60, 60}, {66, 66, 66}, 10, Interval{10, 10}, Verdict::Higher},
        VersusCase{"NeitherSpreadsNorDiffers", {60, 60}, {60, 60}, 0, Interval{0, 0}, Verdict::NoClearDifference},
        // df = 9.0026: the wide set's spread rules the interval.
        VersusCase{"VeryDifferentSpreads",
                   {100, 100.2, 99.8},
                   {80, 120, 90, 130, 110, 70, 100, 140, 60, 150},
                   5,
                   Interval{-16.659121051667597, 26.659121051667594},
                   Verdict::NoClearDifference},
        // df = 4.3639, between those of the two sets.
        VersusCase{"DifferentSpreadsAndCounts",
                   {100, 100.2, 99.8},
                   {104, 105.5, 103, 106, 104.5},
                   4.6,
                   Interval{3.1321050970773574, 6.067894902922632},
                   Verdict::Higher},
        VersusCase{"OneRunInTheBaseline", {60}, {50, 55}, -12.5, std::nullopt, Verdict::OneRun},
        VersusCase{"OneRunInTheOther", {10, 12}, {33}, 200, std::nullopt, Verdict::OneRun},
        // A baseline mean of 0 gives no percentages; the verdict reads the difference.
        VersusCase{"BaselineMeanZero", {-1, 1}, {20, 22}, std::nullopt, std::nullopt, Verdict::Higher}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace korvale

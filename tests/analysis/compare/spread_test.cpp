// The spread of a set's runs and the t quantiles behind its interval, against
// values worked out by hand and t quantiles found by integrating the t density
// numerically, independently of the library.

#include "analysis/compare/spread.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/compare/student_t.h"

namespace korvale {
namespace {

TEST(StudentTQuantile, MatchesTheTableOfTwoSidedNinetyFivePercent) {
    EXPECT_NEAR(StudentTQuantile(0.975, 1), 12.7062, 5e-5);
    EXPECT_NEAR(StudentTQuantile(0.975, 2), 4.3027, 5e-5);
    EXPECT_NEAR(StudentTQuantile(0.975, 4), 2.7764, 5e-5);
    EXPECT_NEAR(StudentTQuantile(0.975, 9), 2.2622, 5e-5);
}

struct SpreadCase {
    std::string name;
    std::vector<double> values;
    double mean;
    std::optional<double> sd;
    std::optional<double> cv;
    std::optional<Interval> ci;
};

// Names the case: gtest would otherwise print the bytes of the struct, the
// unset storage of its empty optionals among them.
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.name; }

class SpreadOfValues : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadOfValues, GivesMeanSdCvAndInterval) {
    const SpreadCase& c = GetParam();
    const std::optional<Spread> spread = SpreadOf(c.values);
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->n, c.values.size());
    EXPECT_DOUBLE_EQ(spread->mean, c.mean);
    ASSERT_EQ(spread->sd.has_value(), c.sd.has_value());
    if (c.sd) {
        EXPECT_NEAR(*spread->sd, *c.sd, 1e-12);
    }
    ASSERT_EQ(spread->cv.has_value(), c.cv.has_value());
    if (c.cv) {
        EXPECT_NEAR(*spread->cv, *c.cv, 1e-12);
    }
    ASSERT_EQ(spread->ci.has_value(), c.ci.has_value());
    if (c.ci) {
        EXPECT_NEAR(spread->ci->low, c.ci->low, 1e-8);
        EXPECT_NEAR(spread->ci->high, c.ci->high, 1e-8);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadOfValues,
                         ::testing::Values(
                             // One run: a mean and nothing of spread.
                             SpreadCase{"OneRun", {60}, 60, std::nullopt, std::nullopt, std::nullopt},
                             // sd = sqrt(2); half = t(1) * sqrt(2) / sqrt(2) = t(1).
                             SpreadCase{"TwoRuns",
                                        {10, 12},
                                        11,
                                        1.4142135623730951,
                                        0.128564869306645,
                                        Interval{-1.7062047361725572, 23.70620473617256}},
                             // sd = 1; half = t(2) / sqrt(3).
                             SpreadCase{
                                 "ThreeRuns", {1, 2, 3}, 2, 1, 0.5, Interval{-0.48413771175018194, 4.484137711750182}},
                             SpreadCase{"TenRuns",
                                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                        5.5,
                                        3.0276503540974917,
                                        0.5504818825631803,
                                        Interval{3.334149410331823, 7.665850589668176}},
                             SpreadCase{"NoSpread", {60, 60, 60}, 60, 0, 0, Interval{60, 60}},
                             // A mean of 0 has no coefficient of variation.
                             SpreadCase{"MeanZero",
                                        {-1, 1},
                                        0,
                                        1.4142135623730951,
                                        std::nullopt,
                                        Interval{-12.706204736172555, 12.706204736172555}}),
                         [](const auto& test) { return test.param.name; });

TEST(SpreadOfValues, NoneOfNoValues) { EXPECT_FALSE(SpreadOf({})); }

TEST(MedianOf, MiddleValueOrMidpointOfTheTwoMiddleOnes) {
    EXPECT_FALSE(MedianOf({}));
    EXPECT_EQ(MedianOf({7}), 7);
    EXPECT_EQ(MedianOf({9, 1, 5}), 5);
    EXPECT_EQ(MedianOf({10, 1, 4, 2}), 3);
}

}  // namespace
}  // namespace korvale

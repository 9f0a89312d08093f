// The tally behind the percentiles: every rank of a mix of values counted in
// blocks of thousandths and of values that are not, and the same after a merge.

#include "value_tally.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvale {
namespace {

// Values as the log's text converts them.
const std::vector<std::string> kTexts = {"59.9",   "-2.5",           "0.0005",         "0.001",     "-0",    "0",
                                         "1E12",   "59.9",           "0.3333",         "4.095",     "4.096", "-0.001",
                                         "-4.097", "1099511627.775", "1099511627.776", "123456.789"};

std::vector<Extended> Values() {
    std::vector<Extended> values;
    for (const std::string& text : kTexts) values.push_back(test::ReferenceStrtold(text));
    return values;
}

// Ranks count from 1: for n = 3 this gives 1, 2, 3.
std::vector<std::int64_t> EveryRank(size_t n) {
    std::vector<std::int64_t> ranks(n);
    for (size_t i = 0; i < n; ++i) ranks[i] = static_cast<std::int64_t>(i + 1);
    return ranks;
}

// Takes the values by copy because it sorts them; rank i + 1 must then give the value at index i.
// The two 59.9s fill ranks 11 and 12, so a tally that kept equal values once would fail. Zero is
// expected as +0 even where the text was "-0", since the comparison is by bits.
void ExpectEveryRank(const ValueTally& tally, std::vector<Extended> values) {
    std::sort(values.begin(), values.end());
    const ExtendedArithmetic arithmetic;
    const std::vector<Extended> ranked = tally.Ranked(arithmetic, EveryRank(values.size()));
    // Stops here on a wrong size, before the loop indexes ranked.
    ASSERT_EQ(ranked.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(test::SameBits(ranked[i], values[i] == 0 ? 0.0L : values[i]))
            << "rank " << i + 1 << ": " << test::Bits(ranked[i]) << " against " << test::Bits(values[i]);
}

TEST(ValueTally, RanksGiveBackTheExactValues) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const std::vector<Extended> values = Values();
    ValueTally tally;
    {
        // Lives only for this block; ExpectEveryRank makes its own for reading the ranks.
        const ExtendedArithmetic arithmetic;
        for (const Extended value : values) tally.Add(arithmetic, value);
    }
    EXPECT_EQ(tally.Count(), static_cast<std::int64_t>(values.size()));
    ExpectEveryRank(tally, values);
}

TEST(ValueTally, MergeEqualsAddingEverything) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const std::vector<Extended> values = Values();
    ValueTally first;
    ValueTally second;
    {
        const ExtendedArithmetic arithmetic;
        // Indexes 0, 3, 6, 9, 12 and 15 go to first, the other ten to second. One 59.9 lands in
        // each, so the merge has to add up counts of the same value.
        for (size_t i = 0; i < values.size(); ++i) (i % 3 == 0 ? first : second).Add(arithmetic, values[i]);
        first.Merge(arithmetic, second);
    }
    EXPECT_EQ(first.Count(), static_cast<std::int64_t>(values.size()));
    ExpectEveryRank(first, values);
}

}  // namespace
}  // namespace korvale

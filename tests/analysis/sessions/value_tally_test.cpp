// The tally behind the percentiles: every rank of a mix of values counted in
// blocks of thousandths and of values that are not, the same after a merge,
// counts that outgrow a block's counter, and values added a batch at a time.

#include "analysis/sessions/value_tally.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

// Values as the log's text converts them.
const std::vector<std::string> kTexts = {"59.9",   "-2.5",           "0.0005",         "0.001",     "-0",    "0",
                                         "1E12",   "59.9",           "0.3333",         "4.095",     "4.096", "-0.001",
                                         "-4.097", "1099511627.775", "1099511627.776", "123456.789"};

std::vector<Extended> Values() {
    std::vector<Extended> values;
    for (const std::string& text : kTexts) values.push_back(test::ReferenceValue(text));
    return values;
}

std::vector<std::int64_t> EveryRank(size_t n) {
    std::vector<std::int64_t> ranks(n);
    for (size_t i = 0; i < n; ++i) ranks[i] = static_cast<std::int64_t>(i + 1);
    return ranks;
}

// Against the values sorted: every rank, the percentiles among them.
template <class Tally>
void ExpectEveryRank(const Tally& tally, std::vector<Extended> values) {
    std::sort(values.begin(), values.end());
    const std::vector<Extended> ranked = tally.Ranked(EveryRank(values.size()));
    ASSERT_EQ(ranked.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(test::SameBits(ranked[i], values[i] == 0 ? Extended(0) : values[i]))
            << "rank " << i + 1 << ": " << test::Bits(ranked[i]) << " against " << test::Bits(values[i]);
}

TEST(ValueTally, RanksGiveBackTheExactValues) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const std::vector<Extended> values = Values();
    ValueTally tally;
    {
        for (const Extended value : values) tally.Add(value);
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
        for (size_t i = 0; i < values.size(); ++i) (i % 3 == 0 ? first : second).Add(values[i]);
        first.Merge(second);
    }
    EXPECT_EQ(first.Count(), static_cast<std::int64_t>(values.size()));
    ExpectEveryRank(first, values);
}

// With 8-bit counters a block holds 255 of a value; the rest spill over to
// the other values, as past 65,535 with the 16 bits of ValueTally.
TEST(ValueTally, CountsPastTheCounterSpillOverWithoutChangingARank) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Each value and how often it comes: far past a full counter, exactly
    // full, one past, past it below zero, and a value outside the blocks.
    const std::vector<std::pair<std::string, int>> runs = {
        {"59.9", 700}, {"60", 255}, {"60.001", 256}, {"-2.5", 300}, {"0.0005", 3}};
    std::vector<Extended> values;
    BasicValueTally<std::uint8_t> first;
    BasicValueTally<std::uint8_t> second;
    for (const auto& [text, times] : runs)
        for (int i = 0; i < times; ++i) {
            values.push_back(test::ReferenceValue(text));
            first.Add(values.back());
            second.Add(values.back());
        }
    EXPECT_EQ(first.Count(), static_cast<std::int64_t>(values.size()));
    ExpectEveryRank(first, values);
    // A merge adds whole counts: each block of `second` meets a full one.
    first.Merge(second);
    std::vector<Extended> twice = values;
    twice.insert(twice.end(), values.begin(), values.end());
    EXPECT_EQ(first.Count(), static_cast<std::int64_t>(twice.size()));
    ExpectEveryRank(first, twice);
}

struct ManyCase {
    const char* name;
    std::vector<std::pair<std::int64_t, int>> runs;  // thousandths and how often, in the order given
};

// Values added a batch at a time: grouped by block where the batch spans few
// blocks, sorted where it spans many, runs of one value counted at once even
// past a full counter, and the same ranks as adding them one by one.
TEST(ValueTally, AddingManyAtOnceEqualsAddingEach) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const ManyCase cases[] = {
        {"FewBlocks", {{59'900, 2}, {-4'097, 1}, {60'000, 3}, {4'095, 1}, {4'096, 2}, {59'900, 1}, {-1, 1}}},
        {"ManyBlocks", {{0, 1}, {2'000'000, 2}, {-1'500'000, 1}, {999, 1}, {2'000'000, 1}}},
        {"RunsPastTheCounter", {{60'000, 600}, {60'001, 255}, {59'999, 1}, {60'000, 300}}},
        {"None", {}},
    };
    for (const ManyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> batch;
        std::vector<Extended> values;
        for (const auto& [n, times] : c.runs)
            for (int i = 0; i < times; ++i) {
                batch.push_back(n);
                const std::int64_t magnitude = n < 0 ? -n : n;
                const std::string text = std::string(n < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." +
                                         std::to_string(1000 + magnitude % 1000).substr(1);
                values.push_back(test::ReferenceValue(text));
            }
        BasicValueTally<std::uint8_t> tally;
        std::vector<std::int64_t> scratch;
        tally.AddManyThousandths(batch, scratch);
        EXPECT_EQ(tally.Count(), static_cast<std::int64_t>(values.size()));
        ExpectEveryRank(tally, values);
    }
}

}  // namespace
}  // namespace korvale

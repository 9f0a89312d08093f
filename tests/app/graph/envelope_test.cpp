// The envelope: each pixel column's lowest and highest value, and the rows
// that begin and end it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/graph/envelope.h"

namespace {

using graph::ColumnSpan;
using graph::Envelope;

constexpr float kNa = NAN;

struct Case {
    const char* what;
    std::vector<float> values;
    std::vector<float> seconds;
    // The window in seconds, `to` excluded, cut into `columns` equal parts.
    double from, to;
    int columns;
    // Per column: low, high, or an empty column where low is NaN.
    std::vector<std::pair<float, float>> expected;
};

TEST(EnvelopeTest, GivesEachColumnItsRowsRange) {
    // In the first case 4 seconds over 2 columns make 2 seconds each: rows 0 and 1 give 1 to 5,
    // rows 2 and 3 give 2 to 3. With 4 columns each covers one second, so rows at 0 and 2 leave
    // the second and fourth column empty.
    const std::vector<Case> cases = {
        {"two rows a column", {1, 5, 3, 2}, {0, 1, 2, 3}, 0, 4, 2, {{1, 5}, {2, 3}}},
        {"more columns than rows", {4, 6}, {0, 2}, 0, 4, 4, {{4, 4}, {kNa, 0}, {6, 6}, {kNa, 0}}},
        {"N/A rows change no bound", {kNa, 7, kNa, 2}, {0, 1, 2, 3}, 0, 4, 2, {{7, 7}, {2, 2}}},
        {"a column of N/A only is empty", {kNa, kNa, 3, 4}, {0, 1, 2, 3}, 0, 4, 2, {{kNa, 0}, {3, 4}}},
        {"the window starts within the rows", {9, 9, 1, 8}, {0, 1, 2, 3}, 2, 4, 1, {{1, 8}}},
        {"rows after the window are left out", {1, 2, 50}, {0, 1, 2}, 0, 2, 1, {{1, 2}}},
    };
    for (const Case& test : cases) {
        const std::vector<ColumnSpan> spans =
            Envelope(test.values, test.seconds, 0, test.values.size(), test.from, test.to, test.columns);
        ASSERT_EQ(spans.size(), test.expected.size()) << test.what;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const auto [low, high] = test.expected[i];
            // NaN compares unequal even to itself, so it needs its own branch; the 0 paired with
            // it is a filler that is not compared.
            if (std::isnan(low)) {
                EXPECT_TRUE(spans[i].Empty()) << test.what << ", column " << i;
                continue;
            }
            ASSERT_FALSE(spans[i].Empty()) << test.what << ", column " << i;
            EXPECT_EQ(spans[i].low, low) << test.what << ", column " << i;
            EXPECT_EQ(spans[i].high, high) << test.what << ", column " << i;
        }
    }
}

TEST(EnvelopeTest, NamesTheFirstAndLastRowWithAValue) {
    const std::vector<float> values = {kNa, 3, 5, kNa, 8, 1};
    const std::vector<float> seconds = {0, 1, 2, 3, 4, 5};
    // Six seconds in two columns put rows 0 to 2 in the first and 3 to 5 in the second. Rows 0 and
    // 3 are N/A, so the first rows with a value are 1 and 4.
    const std::vector<ColumnSpan> spans = Envelope(values, seconds, 0, 6, 0, 6, 2);
    EXPECT_EQ(spans[0].firstRow, 1u);
    EXPECT_EQ(spans[0].first, 3);
    EXPECT_EQ(spans[0].lastRow, 2u);
    EXPECT_EQ(spans[0].last, 5);
    EXPECT_EQ(spans[1].firstRow, 4u);  // after the N/A row: the drawing leaves a gap
    EXPECT_EQ(spans[1].lastRow, 5u);
}

TEST(EnvelopeTest, ReadsOnlyTheRowsAskedFor) {
    const std::vector<float> values = {100, 2, 3, 100};
    const std::vector<float> seconds = {0, 1, 2, 3};
    // The row range is 1 up to but not including 3. All four rows lie in the time window, so only
    // that range keeps the two values of 100 out.
    const std::vector<ColumnSpan> spans = Envelope(values, seconds, 1, 3, 0, 4, 1);
    EXPECT_EQ(spans[0].low, 2);
    EXPECT_EQ(spans[0].high, 3);
}

}  // namespace

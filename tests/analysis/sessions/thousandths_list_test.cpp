// The lists of frame rates and percents that korvale-cli's options and the
// window's Options page read, and their texts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/sessions/thousandths_list.h"

namespace korvale {
namespace {

struct ListCase {
    const char* text;
    std::int64_t largest;
    std::vector<std::int64_t> read;  // empty where the text is refused
};

// Values are held in thousandths, so 59.94 reads as 59'940. The bound itself is let in: 100 passes
// under kWholePercentMilli as 100'000, while 100.001 does not. Entries keep the order they are
// written in, and a fourth decimal refuses the whole text.
const ListCase kLists[] = {
    {"30,60", kLargestFrameRateMilli, {30'000, 60'000}},
    {" 59.94 , 0.001,144 ", kLargestFrameRateMilli, {59'940, 1, 144'000}},
    {"100", kWholePercentMilli, {100'000}},
    {"100.001", kWholePercentMilli, {}},
    {"0", kLargestFrameRateMilli, {}},
    {"29.9999", kLargestFrameRateMilli, {}},
    {"30,,60", kLargestFrameRateMilli, {}},
    {"30,", kLargestFrameRateMilli, {}},
    {"", kLargestFrameRateMilli, {}},
    {"-5", kWholePercentMilli, {}},
    {"+5", kWholePercentMilli, {}},
    {"abc", kWholePercentMilli, {}},
    {"1000000.001", kLargestFrameRateMilli, {}},
};

TEST(ThousandthsList, ReadsWhatItMayAndLeavesTheListOtherwise) {
    for (const ListCase& c : kLists) {
        // The 7 shows what becomes of old contents: a list that is read must replace it, not
        // follow it, and a refused text must leave it standing.
        std::vector<std::int64_t> list = {7};
        const bool read = ReadThousandthsList(c.text, c.largest, list);
        EXPECT_EQ(read, !c.read.empty()) << c.text;
        EXPECT_EQ(list, read ? c.read : std::vector<std::int64_t>{7}) << c.text;
    }
}

TEST(ThousandthsList, WritesWhatItReadsBack) {
    EXPECT_EQ(ThousandthsText(59'940, ','), "59,94");
    EXPECT_EQ(ThousandthsText(1, '.'), "0.001");
    EXPECT_EQ(ThousandthsText(144'000, '.'), "144");
    const std::vector<std::int64_t> list = {5'000, 1'000, 100, 59'940};
    // Trailing zeros go, so 5'000 is written as 5 and 100 as 0.1. The reader has to accept the
    // blank after each comma, or the round trip below fails.
    EXPECT_EQ(ThousandthsListText(list), "5, 1, 0.1, 59.94");
    std::vector<std::int64_t> back;
    ASSERT_TRUE(ReadThousandthsList(ThousandthsListText(list), kWholePercentMilli, back));
    EXPECT_EQ(back, list);
    EXPECT_EQ(ThousandthsListText({}), "");
}

}  // namespace
}  // namespace korvale

#pragma once
// The lists of frame rates and percents a user gives for the figures of
// smoothness ("30,60", "5, 1, 0.1"), read into thousandths and written back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// In thousandths: a frame rate no log reaches, and 100%.
constexpr std::int64_t kLargestFrameRateMilli = 1'000'000'000;
constexpr std::int64_t kWholePercentMilli = 100'000;

// What each list must hold, in the words of the messages that refuse one.
constexpr const char* kFrameRateListWanted = "a list of frame rates above 0 with at most three decimals";
constexpr const char* kPercentListWanted = "a list of percents from 0.001 to 100 with at most three decimals";

// Comma-separated numbers above 0 of at most three decimals, up to
// `largest`, blanks allowed around each. Leaves `list` as it was and returns
// false on anything else, an empty item included.
bool ReadThousandthsList(std::string_view text, std::int64_t largest, std::vector<std::int64_t>& list);

// Thousandths written exactly: "60", "59.94", "0.1" (with `separator`).
std::string ThousandthsText(std::int64_t milli, char separator);

// A list as ReadThousandthsList reads it back: "30, 60".
std::string ThousandthsListText(const std::vector<std::int64_t>& list);

}  // namespace korvale

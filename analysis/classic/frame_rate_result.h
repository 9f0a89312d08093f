#pragma once
// What the classic analysis gives: the statistics of the samples, and their
// texts as the window shows them.

#include <cstdint>
#include <string>

#include "analysis/numbers/extended.h"

namespace korvale {

struct TFrameRateResult {
    Extended Minimum = 0;
    Extended Average = 0;
    Extended Maximum = 0;
    std::int32_t SampleCount = 0;
    std::string MinimumText;
    std::string AverageText;
    std::string MaximumText;
};

}  // namespace korvale

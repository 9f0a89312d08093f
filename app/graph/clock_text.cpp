/*
 * Cuts a time to whole seconds, splits it into hours, minutes and seconds, and leaves the hours
 * out while they are zero.
 */
#include "app/graph/clock_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace graph {

std::string ClockText(double seconds) {
    // NaN fails this test too and reads 0:00; 3725.9 is cut to 3725 and reads 1:02:05.
    const std::int64_t whole = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : 0;
    const std::int64_t hours = whole / 3600;
    const std::int64_t minutes = whole / 60 % 60;
    const std::int64_t rest = whole % 60;
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(rest));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(rest));
    return text;
}

}  // namespace graph

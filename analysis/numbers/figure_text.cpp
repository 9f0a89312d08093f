/*
 * Lays out figures as short texts: a number is written first and has its "." replaced by the
 * separator afterwards, while a duration is split up in integers.
 */
#include "analysis/numbers/figure_text.h"

#include <cinttypes>
#include <cstdio>

#include "analysis/numbers/general_text.h"

namespace korvale {
namespace {

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

}  // namespace

std::string FixedText(const char* format, double value, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return WithSeparator(text, separator);
}

std::string PercentFixedText(double percent, char separator) { return FixedText("%.1f%%", percent, separator); }

std::string SignedPercentText(double percent, char separator) { return FixedText("%+.2f%%", percent, separator); }

std::string SignedFiguresText(Extended value, char separator) {
    return WithSeparator(GeneralText(value, 3, true), separator);
}

std::string DurationText(std::int64_t seconds) {
    const char* sign = seconds < 0 ? "-" : "";
    // Negated as unsigned, since the magnitude of the lowest int64 does not fit in a signed one.
    const std::uint64_t magnitude = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : seconds;
    char text[64];
    // 3723 gives 1, 62 % 60 = 2 and 3, so "1:02:03"; below an hour the minutes need no remainder
    // and no padding: 201 gives "3:21".
    if (magnitude >= 3600)
        std::snprintf(text, sizeof text, "%s%" PRIu64 ":%02u:%02u", sign, magnitude / 3600,
                      static_cast<unsigned>(magnitude / 60 % 60), static_cast<unsigned>(magnitude % 60));
    else
        std::snprintf(text, sizeof text, "%s%u:%02u", sign, static_cast<unsigned>(magnitude / 60),
                      static_cast<unsigned>(magnitude % 60));
    return text;
}

}  // namespace korvale

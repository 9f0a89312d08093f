#include "analysis/compare/comparison_text.h"

#include <cstdio>

namespace korvale {

std::string FixedText(const char* format, double value, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string fixed = text;
    for (char& c : fixed)
        if (c == '.') c = separator;
    return fixed;
}

std::string PercentText(const std::optional<double>& fraction, char separator) {
    return fraction ? FixedText("%.1f%%", *fraction * 100, separator) : std::string();
}

std::string SignedPercentText(double percent, char separator) { return FixedText("%+.2f%%", percent, separator); }

std::string PercentIntervalText(const Versus& versus, char separator) {
    if (!versus.percentInterval) return "";
    // Appended in place: GCC 12 warns of an overlap, wrongly, for a chain of "+".
    std::string text = "[";
    return text.append(SignedPercentText(versus.percentInterval->low, separator))
        .append(", ")
        .append(SignedPercentText(versus.percentInterval->high, separator))
        .append("]");
}

}  // namespace korvale

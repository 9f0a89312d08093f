#include "analysis/report/shortest_double.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvale::cli {
namespace {

// The significant digits and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The fewest digits that read back as `value`: printf rounds correctly to
// each count, so the first count that reads back is the shortest, and its
// digits are the nearest of that count.
Decimal ShortestDigits(double value) {
    char text[40];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(text, sizeof text, "%.*e", decimals, value);
        if (decimals == 16 || std::strtod(text, nullptr) == value) break;
    }
    Decimal decimal;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') decimal.digits += *c;
    decimal.exponent = std::atoi(c + 1);
    // "%.2e" of 1.5 gives "1.50e+00": trailing zeros are no digits of it.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

std::string Scientific(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) text.append(".").append(decimal.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", decimal.exponent < 0 ? '-' : '+',
                  decimal.exponent < 0 ? -decimal.exponent : decimal.exponent);
    return text + exponent;
}

std::string Fixed(double value, const Decimal& decimal) {
    const int count = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0)
        return "0." + std::string(static_cast<size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    // A whole number is written with all its digits, as to_chars does: of the
    // texts of that length, the exact one is the nearest.
    if (decimal.exponent >= count - 1) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    const auto point = static_cast<size_t>(decimal.exponent + 1);
    return decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
}

}  // namespace

std::string ShortestDouble(double value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const double magnitude = std::fabs(value);
    const Decimal decimal = ShortestDigits(magnitude);
    std::string fixed = Fixed(magnitude, decimal);
    std::string scientific = Scientific(decimal);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace korvale::cli

#include "analysis/numbers/format_extended.h"

#include <cmath>
#include <cstdint>

#include "analysis/numbers/power_of_ten.h"

namespace korvale {
namespace {

constexpr int kRoughDigits = 18;
constexpr int kShownDigits = 15;
constexpr Extended kTenToRoughDigits = 1e18L;

// The decimal digits of |v| rounded to 15 significant places, without
// trailing zeros, and K, the place of the decimal point relative to the
// first digit (v = 0.G × 10^K).
struct DecimalDigits {
    std::string digits;
    int pointPlace;
};

DecimalDigits SignificantDigits(Extended magnitude) {
    int binaryExponent;
    std::frexp(magnitude, &binaryExponent);
    const int e = binaryExponent - 1;  // 2^e <= magnitude < 2^(e+1)
    int k = DecimalExponentOfPowerOfTwo(e) + 1;

    Extended y = std::nearbyint(ScaleByPowerOfTen(magnitude, kRoughDigits - k));
    if (y >= kTenToRoughDigits) {
        y = std::nearbyint(y / 10);
        ++k;
    }
    std::string rough(kRoughDigits, '0');
    auto integer = static_cast<std::uint64_t>(y);
    for (int i = kRoughDigits - 1; i >= 0; --i, integer /= 10) rough[i] = char('0' + integer % 10);

    std::string digits = rough.substr(0, kShownDigits);
    if (rough[kShownDigits] >= '5') {
        int i = kShownDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits = "1";
            ++k;
        }
    }
    const size_t last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 1 : last + 1);
    return {digits, k};
}

std::string Layout(const DecimalDigits& d, char separator) {
    const std::string& g = d.digits;
    const int k = d.pointPlace;
    std::string text;
    if (k > kShownDigits || k < -3) {
        text += g[0];
        if (g.size() > 1) {
            text += separator;
            text.append(g, 1);
        }
        text += 'E';
        text += std::to_string(k - 1);
    } else if (k > 0) {
        const auto whole = static_cast<size_t>(k);
        text.append(g, 0, whole);
        if (g.size() < whole) text.append(whole - g.size(), '0');
        if (g.size() > whole) {
            text += separator;
            text.append(g, whole);
        }
    } else {
        text = "0";
        text += separator;
        text.append(static_cast<size_t>(-k), '0');
        text += g;
    }
    return text;
}

}  // namespace

std::string FormatExtended(Extended v, char separator) {
    // Even classifying v touches the floating-point unit: a signaling NaN
    // raises the invalid-operation flag, which the caller must not see.
    ExtendedArithmetic arithmetic;
    switch (std::fpclassify(v)) {
        case FP_ZERO:
        case FP_SUBNORMAL: return "0";
        case FP_INFINITE: return v < 0 ? "-INF" : "INF";
        case FP_NAN: return "NAN";
        default: break;
    }
    const DecimalDigits digits = SignificantDigits(std::fabs(v));
    const std::string text = Layout(digits, separator);
    return v < 0 ? "-" + text : text;
}

std::string RoundedText(Extended v, int decimals, char separator) {
    const Extended scale = std::pow(10.0L, decimals);
    return FormatExtended(std::round(v * scale) / scale, separator);
}

}  // namespace korvale

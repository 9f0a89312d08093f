/*
 * Turns a number into at most 15 digits in two roundings: first to an 18-digit integer by extended
 * arithmetic, then to 15 places on its decimal text. Layout then chooses between plain and
 * exponent form. FormatExtended answers zero, subnormal, infinite and NaN values itself, so the
 * digit step sees only positive normal ones. RoundedText rounds the value first and then takes the
 * same path.
 */
#include "analysis/numbers/format_extended.h"

#include <cstdint>

#include "analysis/numbers/power_of_ten.h"

namespace korvale {
namespace {

constexpr int kRoughDigits = 18;
constexpr int kShownDigits = 15;
constexpr std::uint64_t kTenToRoughDigits = 1000000000000000000;

// The decimal digits of |v| rounded to 15 significant places, without
// trailing zeros, and K, the place of the decimal point relative to the
// first digit (v = 0.G × 10^K).
struct DecimalDigits {
    std::string digits;
    int pointPlace;
};

template <class Number>
DecimalDigits SignificantDigits(Number magnitude) {
    const int e = magnitude.Exponent();  // 2^e <= magnitude < 2^(e+1)
    // Judged by 2^e alone, so it can be one too low: 12 has e = 3 and gets k = 1, which scales it
    // to 1.2 × 10^18, 19 digits. The check below then divides by 10 and makes k 2.
    int k = DecimalExponentOfPowerOfTwo(e) + 1;

    Number y = ScaleByPowerOfTen(magnitude, kRoughDigits - k).RoundToEven();
    if (y >= Number(kTenToRoughDigits)) {
        y = (y / 10).RoundToEven();
        ++k;
    }
    std::string rough(kRoughDigits, '0');
    auto integer = static_cast<std::uint64_t>(y);
    for (int i = kRoughDigits - 1; i >= 0; --i, integer /= 10) rough[i] = char('0' + integer % 10);

    std::string digits = rough.substr(0, kShownDigits);
    // The 16th digit alone decides, and a 5 rounds up. Nines carry to the left; fifteen of them
    // become a single "1" one place higher.
    if (rough[kShownDigits] >= '5') {
        int i = kShownDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.assign(1, '1');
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
    // The value is 0.G × 10^k, so the exponent written after one leading digit is k - 1: 0.00001
    // has k = -4 and gives "1E-5", while 0.0001 has k = -3 and stays plain.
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
        text.assign(1, '0');
        text += separator;
        text.append(static_cast<size_t>(-k), '0');
        text += g;
    }
    return text;
}

}  // namespace

template <class Number>
std::string FormatExtended(Number v, char separator) {
    if (v.IsZero() || v.IsSubnormal()) return "0";
    if (v.IsInf()) return v < 0 ? "-INF" : "INF";
    if (v.IsNaN()) return "NAN";
    const ExtendedPrecision precision;
    const DecimalDigits digits = SignificantDigits(v.Abs());
    std::string text = v < 0 ? "-" : "";
    text += Layout(digits, separator);
    return text;
}

template <class Number>
std::string RoundedText(Number v, int decimals, char separator) {
    const ExtendedPrecision precision;
    const Number scale = ScaleByPowerOfTen(Number(1), decimals);
    // 0.25 to one place: 2.5 becomes 3, then 3 / 10. That quotient is not exact in binary, but 15
    // digits show it as "0.3".
    return FormatExtended((v * scale).RoundHalfAway() / scale, separator);
}

template std::string FormatExtended(SoftExtended, char);
template std::string RoundedText(SoftExtended, int, char);
#ifdef KORVALE_HAS_X87_EXTENDED
template std::string FormatExtended(X87Extended, char);
template std::string RoundedText(X87Extended, int, char);
#endif

}  // namespace korvale

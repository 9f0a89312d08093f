#include "analysis/numbers/parse_extended.h"

#include <algorithm>
#include <string>

#include "analysis/base/errors.h"
#include "analysis/numbers/power_of_ten.h"

namespace korvale {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponent digits stop being taken once the exponent reaches this, so at
// most 4999 can be read and further digits are left to fail the text.
constexpr int kExponentDigitLimit = 500;

// x times 10^scale. A long fraction under a large negative exponent can ask
// for more than one pass can divide by while the value is still in range
// (1.49E-4498 written with 1300 fraction digits), so the excess goes first,
// while x is still large; past two passes the value is below the range anyway.
template <class Number>
Number ScaleBeyondOneStep(Number x, long long scale) {
    constexpr long long kStep = kLargestPowerOfTenScale;
    if (scale < -kStep) {
        x = ScaleByPowerOfTen(x, static_cast<int>(std::max(scale + kStep, -kStep)));
        scale = -kStep;
    }
    return ScaleByPowerOfTen(x, static_cast<int>(scale));
}

}  // namespace

void ThrowNotAFloatingPointValue(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

template <class Number>
bool TryParseExtended(std::string_view text, char separator, Number& value) {
    const size_t end = text.size();
    size_t i = 0;
    while (i < end && text[i] == ' ') ++i;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    Number x = 0;
    bool tookMantissa = false;
    long long fractionDigits = 0;
    while (i < end && IsDigit(text[i])) {
        x = x * 10 + (text[i++] - '0');
        tookMantissa = true;
    }
    if (i < end && text[i] == separator) {
        ++i;
        tookMantissa = true;
        while (i < end && IsDigit(text[i])) {
            x = x * 10 + (text[i++] - '0');
            ++fractionDigits;
        }
    }
    if (!tookMantissa) return false;

    long long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        while (i < end && IsDigit(text[i]) && exponent < kExponentDigitLimit)
            exponent = exponent * 10 + (text[i++] - '0');
        if (negativeExponent) exponent = -exponent;
    }

    while (i < end && text[i] == ' ') ++i;
    if (i != end) return false;

    x = ScaleBeyondOneStep(x, exponent - fractionDigits);
    if (negative) x = -x;
    // Digits and finite scales give an infinite value only by overflowing.
    if (!x.IsFinite()) return false;
    value = x;
    return true;
}

template <class Number>
Number ParseExtended(std::string_view text, char separator) {
    Number value = 0;
    bool converted;
    {
        const ExtendedPrecision precision;
        converted = TryParseExtended(text, separator, value);
    }
    if (!converted) ThrowNotAFloatingPointValue(text);
    return value;
}

template bool TryParseExtended(std::string_view, char, SoftExtended&);
template SoftExtended ParseExtended(std::string_view, char);
#ifdef KORVALE_HAS_X87_EXTENDED
template bool TryParseExtended(std::string_view, char, X87Extended&);
template X87Extended ParseExtended(std::string_view, char);
#endif

}  // namespace korvale

#pragma once

#include <string>

#include "analysis/numbers/extended.h"

namespace korvale {

// log10(2) in 16 bits: 19728 / 65536 = 0.301025390625, just below it.
constexpr int kLog10Of2Times65536 = 19728;

// floor(e × log10 2), the decimal exponent of 2^e, in integers: exact for e
// from -680 to 680. Beyond, it can come out one short for large e and one
// high for very small ones, since the constant lies below log10 2.
constexpr int DecimalExponentOfPowerOfTwo(int e) { return (e * kLog10Of2Times65536) >> 16; }

// v as a text of at most 15 significant digits with the given decimal
// separator: "60", "59,6666666666667", "1E-5", "1,23456789012346E15" for ",".
// For Extended, and on x86-64 for either type of it.
template <class Number>
std::string FormatExtended(Number v, char separator);

// v rounded to `decimals` places and written as FormatExtended writes it, so
// without trailing zeros: "13.4", "31", "0.1".
// decimals from 0 to 27, where the power of ten is exact.
template <class Number>
std::string RoundedText(Number v, int decimals, char separator);

}  // namespace korvale

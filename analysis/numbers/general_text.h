#pragma once
// An extended value written as printf's "%.NLg" writes it, digit for digit,
// without the C library: the libraries of other processors write their
// long double through double (emscripten's) or not at all, and the same
// value must give the same text on every build.

#include <cstdint>
#include <string>

#include "analysis/numbers/extended.h"

namespace korvale {

// The value of these 80 bits rounded exactly (ties to even) to `significant`
// digits (1 or more) and laid out as "%.{significant}Lg" lays it out:
// "59.8700564971751", "1.5e-05", "inf", "-nan"; with `plus`, as "%+..."
// does, a "+" before a value without "-".
std::string GeneralTextOfBits(std::uint16_t signAndExponent, std::uint64_t significand, int significant,
                              bool plus = false);

template <class Number>
std::string GeneralText(Number v, int significant, bool plus = false) {
    return GeneralTextOfBits(v.SignAndExponent(), v.Significand(), significant, plus);
}

}  // namespace korvale

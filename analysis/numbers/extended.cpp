/*
 * Puts the x87 unit into full precision for the life of an ExtendedPrecision, and turns either
 * number type into a long double.
 */
#include "analysis/numbers/extended.h"

#include <cmath>
#include <cstring>

#ifdef KORVALE_HAS_X87_EXTENDED
#include "analysis/numbers/x87_control.h"
#endif

namespace korvale {

#if defined(KORVALE_HAS_X87_EXTENDED) && !defined(KORVALE_SOFT_EXTENDED)
ExtendedPrecision::ExtendedPrecision() : callerControl_(x87::GetControlWord()) {
    // Clearing both fields leaves rounding at nearest, whose bits are zero; the other bits, such
    // as the exception masks, stay the caller's.
    x87::SetControlWord(static_cast<x87::ControlWord>((callerControl_ & ~(x87::kPrecisionMask | x87::kRoundingMask)) |
                                                      x87::kPrecisionExtended));
}

ExtendedPrecision::~ExtendedPrecision() { x87::SetControlWord(callerControl_); }
#else
ExtendedPrecision::ExtendedPrecision() = default;
ExtendedPrecision::~ExtendedPrecision() = default;
#endif

template <>
long double ToLongDouble(SoftExtended v) {
#ifdef KORVALE_HAS_X87_EXTENDED
    return X87Extended::FromBits(v.SignAndExponent(), v.Significand()).Hardware();
#else
    static_assert(__LDBL_MANT_DIG__ >= 64 && __LDBL_MAX_EXP__ >= 16384, "long double cannot hold every extended value");
    if (v.IsNaN()) return v.SignBit() ? -__builtin_nanl("") : __builtin_nanl("");
    if (v.IsInf()) return v.SignBit() ? -__builtin_infl() : __builtin_infl();
    const int exponent = v.SignAndExponent() & 0x7FFF;
    const long double magnitude =
        std::ldexp(static_cast<long double>(v.Significand()), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return v.SignBit() ? -magnitude : magnitude;
#endif
}

#ifdef KORVALE_HAS_X87_EXTENDED
template <>
long double ToLongDouble(X87Extended v) {
    return v.Hardware();
}
#endif

}  // namespace korvale

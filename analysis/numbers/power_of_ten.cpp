/*
 * Scales an extended number by a power of ten, splitting the exponent over three tables whose
 * bit-exact entries become whichever number type the caller works in.
 */
#include "analysis/numbers/power_of_ten.h"

#include <cstdint>
#include <cstdlib>

namespace korvale {
namespace {

// An entry as its 80 bits, so that every build reads the same number.
struct ExtendedBits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;

    template <class Number>
    Number As() const {
        return Number::FromBits(signAndExponent, significand);
    }
};

#include "analysis/numbers/power_of_ten_tables.inc"

}  // namespace

// These three index their tables unchecked, so k must stay within the range the header gives.
Extended PowerOfTenA(int k) { return kPowersA[k].As<Extended>(); }
Extended PowerOfTenB(int k) { return kPowersB[k].As<Extended>(); }
Extended PowerOfTenC(int k) { return kPowersC[k].As<Extended>(); }

template <class Number>
Number ScaleByPowerOfTen(Number x, int n) {
    if (n == 0) return x;
    // Both range checks come before the split: 5120 / 512 would index entry 10 of kPowersC, and
    // std::abs cannot represent the magnitude of INT_MIN.
    if (n > kLargestPowerOfTenScale) return Number::Infinity();
    if (n < -kLargestPowerOfTenScale) return Number(0);
    const int a = std::abs(n);
    // For example, 5119 = 31 + 32 × 15 + 512 × 9.
    const Number factors[] = {kPowersA[a % 32].As<Number>(), kPowersB[(a / 32) % 16].As<Number>(),
                              kPowersC[a / 512].As<Number>()};
    const bool skip[] = {false, (a / 32) % 16 == 0, a / 512 == 0};
    for (int i = 0; i < 3; ++i) {
        if (skip[i]) continue;
        if (n > 0)
            x *= factors[i];
        else
            x /= factors[i];
    }
    return x;
}

template SoftExtended ScaleByPowerOfTen(SoftExtended, int);
#ifdef KORVALE_HAS_X87_EXTENDED
template X87Extended ScaleByPowerOfTen(X87Extended, int);
#endif

}  // namespace korvale

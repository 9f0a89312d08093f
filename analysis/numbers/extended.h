#pragma once
// Extended numbers: the x87 80-bit format, with the same bits on every
// processor. Where the hardware computes it (x86-64 with GCC or Clang) it
// does, unless KORVALE_SOFT_EXTENDED asks for the software type there too;
// elsewhere the software type computes it with integers.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "analysis/numbers/soft_extended.h"

#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64
#define KORVALE_HAS_X87_EXTENDED 1
#include "analysis/numbers/x87_extended.h"
#endif

namespace korvale {

#if defined(KORVALE_HAS_X87_EXTENDED) && !defined(KORVALE_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

// For its lifetime, on the hardware type: x87 arithmetic rounds to nearest at
// full 64-bit precision, whatever the thread had (Windows starts threads at
// 53 bits, and a caller may round otherwise); the caller's control word comes
// back on destruction. The software type needs nothing: it is empty there.
// Status flags are neither cleared nor read: results tell overflow (an
// infinite value) and invalid operations (NaN) themselves.
class ExtendedPrecision {
public:
    ExtendedPrecision();
    ~ExtendedPrecision();
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
    [[maybe_unused]] unsigned short callerControl_ = 0;
};

// The value as the C library's long double, for printf: exact wherever long
// double holds every extended value (the x87's own, IEEE binary128).
template <class Number>
long double ToLongDouble(Number v);

// A hash of the 80 bits; +0 and -0 hash alike, as they compare equal.
inline std::size_t HashOfBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    if ((signAndExponent & 0x7FFF) == 0 && significand == 0) signAndExponent = 0;
    std::uint64_t h = significand ^ (std::uint64_t{signAndExponent} << 47);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

}  // namespace korvale

template <>
struct std::hash<korvale::SoftExtended> {
    std::size_t operator()(korvale::SoftExtended v) const noexcept {
        return korvale::HashOfBits(v.SignAndExponent(), v.Significand());
    }
};

#ifdef KORVALE_HAS_X87_EXTENDED
template <>
struct std::hash<korvale::X87Extended> {
    std::size_t operator()(korvale::X87Extended v) const noexcept {
        return korvale::HashOfBits(v.SignAndExponent(), v.Significand());
    }
};
#endif

#pragma once
// Extended numbers: the x87 80-bit format, and the floating-point environment
// in which every computation on them runs.

#include <cfenv>
#include <limits>

namespace korvale {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 80-bit extended format");

using Extended = long double;

// For its lifetime: round to nearest (ties to even), full 64-bit precision,
// no traps, exception flags cleared. The caller's environment comes back on
// destruction, flags included.
class ExtendedArithmetic {
public:
    ExtendedArithmetic();
    ~ExtendedArithmetic();
    ExtendedArithmetic(const ExtendedArithmetic&) = delete;
    ExtendedArithmetic& operator=(const ExtendedArithmetic&) = delete;

    // True once any operation since construction overflowed or was invalid.
    static bool OverflowOrInvalidRaised();

private:
    std::fenv_t callerEnvironment_;
    // The SSE control and status register, which MinGW-w64's fesetenv does
    // not put back.
    unsigned callerMxcsr_;
};

}  // namespace korvale

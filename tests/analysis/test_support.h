#pragma once
// Helpers of the analysis tests alone: a reference decimal conversion, and
// what valgrind cannot check.

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/numbers/extended.h"
#include "analysis/text/log_text.h"

namespace korvale::test {

// valgrind computes x87 extended numbers in double precision and keeps no
// floating-point exception flags, so results that rest on the extended range,
// its precision or its flags cannot be checked there.
bool UnderValgrind();
#define KORVALE_SKIP_UNDER_VALGRIND()                                                         \
    if (::korvale::test::UnderValgrind())                                                     \
    GTEST_SKIP() << "valgrind emulates x87 extended arithmetic in double precision, without " \
                    "exception flags"

#ifdef KORVALE_HAS_X87_EXTENDED
// The C library's correctly rounded conversion (glibc's, or MinGW-w64's own
// on Windows) in the "C" locale, which no test changes; `text` uses "." as
// its decimal point. Only where long double is the x87's format.
Extended ReferenceStrtold(const std::string& text);
#endif

// A log text's value for the suites that need values, not a test of the
// conversion: the C library's where long double is the x87's, elsewhere
// the library's own, which the x87 builds hold against the C library's.
Extended ReferenceValue(const std::string& text);

// The extended types a number suite runs against: the software one, and
// the x87's where the hardware has it.
#ifdef KORVALE_HAS_X87_EXTENDED
using ExtendedTypes = testing::Types<SoftExtended, X87Extended>;
#else
using ExtendedTypes = testing::Types<SoftExtended>;
#endif
// The fixture of a suite typed on the extended types: valgrind's x87 is not
// the hardware's, so there only the software type's cases run.
template <class Number>
class ExtendedTypeTest : public testing::Test {
protected:
    void SetUp() override {
        if constexpr (!std::is_same_v<Number, SoftExtended>) {
            KORVALE_SKIP_UNDER_VALGRIND();
        }
    }
};
struct ExtendedTypeNames {
    template <class Number>
    static std::string GetName(int) {
        return std::is_same_v<Number, SoftExtended> ? "Soft" : "X87";
    }
};

// One extended type's value as the other's, bit for bit.
template <class To, class From>
To SameBitsAs(From v) {
    return To::FromBits(v.SignAndExponent(), v.Significand());
}

// Bit-for-bit equality of two extended numbers, sign of zero included.
template <class Number>
bool SameBits(Number a, Number b) {
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}
std::string BitsText(std::uint16_t signAndExponent, std::uint64_t significand);
template <class Number>
std::string Bits(Number v) {
    return BitsText(v.SignAndExponent(), v.Significand());
}

// The text with "," and "." swapped: a case written for one separator, read
// under the other.
std::string SwapSeparators(std::string_view text);

// The lines of a log text as the log object hands them out.
std::vector<std::string> LinesOf(const LogText& log);

}  // namespace korvale::test

namespace korvale {
// How the tests show an extended number: its text and its bits.
std::ostream& operator<<(std::ostream& out, SoftExtended v);
#ifdef KORVALE_HAS_X87_EXTENDED
std::ostream& operator<<(std::ostream& out, X87Extended v);
#endif
}  // namespace korvale

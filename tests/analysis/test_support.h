#pragma once
// Helpers of the analysis tests alone: a reference decimal conversion, and
// what valgrind cannot check.

#include <string>
#include <string_view>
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

// The C library's correctly rounded conversion (glibc's, or MinGW-w64's own
// on Windows) in the "C" locale, which no test changes; `text` uses "." as
// its decimal point.
Extended ReferenceStrtold(const std::string& text);

// Bit-for-bit equality of two extended numbers, sign of zero included.
bool SameBits(Extended a, Extended b);
std::string Bits(Extended v);

// The text with "," and "." swapped: a case written for one separator, read
// under the other.
std::string SwapSeparators(std::string_view text);

// The lines of a log text as the log object hands them out.
std::vector<std::string> LinesOf(const LogText& log);

}  // namespace korvale::test

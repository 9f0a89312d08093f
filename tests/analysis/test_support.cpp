/*
 * Supplies values the analysis tests compare against and the texts they print on a mismatch. Two
 * build switches choose the paths: with x87 extended numbers a log text is converted by the C
 * library, otherwise by ParseExtended, and valgrind is detected only where its header was found at
 * build time.
 */
#include "tests/analysis/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/parse_extended.h"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define KORVALE_HAVE_VALGRIND_H 1
#endif

namespace korvale::test {

bool UnderValgrind() {
#ifdef KORVALE_HAVE_VALGRIND_H
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

#ifdef KORVALE_HAS_X87_EXTENDED
Extended ReferenceStrtold(const std::string& text) {
    char* end = nullptr;
    const X87Extended value(std::strtold(text.c_str(), &end));
    // strtold stops at the first character it cannot use, so "1O" would pass as 1 if the end
    // pointer were not held against the end of the text.
    if (end != text.c_str() + text.size()) throw std::invalid_argument("reference cannot read " + text);
    return SameBitsAs<Extended>(value);
}
#endif

Extended ReferenceValue(const std::string& text) {
#ifdef KORVALE_HAS_X87_EXTENDED
    return ReferenceStrtold(text);
#else
    return ParseExtended(text, '.');
#endif
}

std::string BitsText(std::uint16_t signAndExponent, std::uint64_t significand) {
    // Four hex digits, a colon and sixteen more make 21 characters, 22 with the NUL, so nothing is
    // cut off.
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", signAndExponent, static_cast<unsigned long long>(significand));
    return text;
}

std::string SwapSeparators(std::string_view text) {
    std::string swapped(text);
    // One pass with an either-or: replacing all commas first and all points after would turn the
    // new points back, while here "1.5,2" becomes "1,5.2".
    for (char& c : swapped) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return swapped;
}

std::vector<std::string> LinesOf(const LogText& log) {
    std::vector<std::string> lines;
    for (int i = 0; i < log.LineCount(); ++i) lines.push_back(log.LineAt(i));
    return lines;
}

}  // namespace korvale::test

namespace korvale {

std::ostream& operator<<(std::ostream& out, SoftExtended v) {
    return out << FormatExtended(v, '.') << " (" << test::Bits(v) << ")";
}
#ifdef KORVALE_HAS_X87_EXTENDED
std::ostream& operator<<(std::ostream& out, X87Extended v) {
    return out << FormatExtended(v, '.') << " (" << test::Bits(v) << ")";
}
#endif

}  // namespace korvale

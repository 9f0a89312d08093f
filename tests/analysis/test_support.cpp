#include "tests/analysis/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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

Extended ReferenceStrtold(const std::string& text) {
    char* end = nullptr;
    const Extended value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) throw std::invalid_argument("reference cannot read " + text);
    return value;
}

bool SameBits(Extended a, Extended b) {
    // The 80-bit value sits in the first ten bytes; the rest is padding.
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Bits(Extended v) {
    unsigned char bytes[10];
    std::memcpy(bytes, &v, 10);
    char text[32];
    std::snprintf(text, sizeof text, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", bytes[9], bytes[8], bytes[7],
                  bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
    return text;
}

std::string SwapSeparators(std::string_view text) {
    std::string swapped(text);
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

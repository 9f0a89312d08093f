// GeneralText against printf's "%.NLg": a table of values whose text is
// known, ties at the last digit among them, on every build; and on x86-64,
// where the C library writes the x87's long double exactly, against
// snprintf on values drawn over every exponent.

#include "analysis/numbers/general_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "analysis/numbers/parse_extended.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

TEST(GeneralText, WritesKnownValuesAsPrintfDoes) {
    KORVALE_SKIP_UNDER_VALGRIND();
    struct Case {
        const char* value;
        int significant;
        bool plus;
        const char* text;
    };
    const Case cases[] = {
        {"52.9", 21, false, "52.9000000000000000014"},
        {"0.125", 2, false, "0.12"},  // a tie: to the even digit
        {"0.375", 2, false, "0.38"},
        {"59.870056497175141", 15, false, "59.8700564971751"},
        {"0.000015", 2, false, "1.5e-05"},
        {"0.0001", 3, false, "0.0001"},
        {"123456", 3, false, "1.23e+05"},
        {"999.96", 4, false, "1000"},
        {"9.99", 2, false, "10"},
        {"100", 10, false, "100"},
        {"0", 3, true, "+0"},
        {"-0", 3, false, "-0"},
        {"12.9", 3, true, "+12.9"},
        {"-0.0765", 3, true, "-0.0765"},
        {"1E4000", 3, false, "1e+4000"},
        {"1E-4000", 21, false, "9.99999999999999999987e-4001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GeneralText(ParseExtended(c.value, '.'), c.significant, c.plus), c.text);
    }
    EXPECT_EQ(GeneralTextOfBits(0x7FFF, std::uint64_t{1} << 63, 21), "inf");
    EXPECT_EQ(GeneralTextOfBits(0xFFFF, std::uint64_t{3} << 62, 21), "-nan");
}

#if defined(__x86_64__)
TEST(GeneralText, EqualsTheCLibraryOnTheX87) {
    KORVALE_SKIP_UNDER_VALGRIND();
    std::mt19937_64 random(11);
    for (int n = 0; n < 20000; ++n) {
        // Normal and subnormal encodings only, as the analysis makes them;
        // most near 1, where figures lie, a tenth over every exponent.
        const auto exponent = static_cast<std::uint16_t>(n % 10 == 0 ? random() % 0x7FFF : 16383 - 80 + random() % 160);
        std::uint64_t significand = random() >> (random() % 64);
        if (exponent != 0)
            significand |= std::uint64_t{1} << 63;
        else
            significand &= ~(std::uint64_t{1} << 63);
        const auto sign = static_cast<std::uint16_t>((random() & 1) << 15);
        long double value;
        unsigned char bytes[sizeof value] = {};
        std::memcpy(bytes, &significand, 8);
        const std::uint16_t signAndExponent = sign | exponent;
        std::memcpy(bytes + 8, &signAndExponent, 2);
        std::memcpy(&value, bytes, sizeof value);
        for (const int significant : {1, 3, 10, 21}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%+.*Lg", significant, value);
            ASSERT_EQ(GeneralTextOfBits(signAndExponent, significand, significant, true), expected);
        }
    }
}
#endif

}  // namespace
}  // namespace korvale

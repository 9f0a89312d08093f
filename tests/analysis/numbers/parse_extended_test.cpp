#include "analysis/numbers/parse_extended.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

using test::FloatingPointState;
using test::ForeignFloatingPointEnvironment;
using test::ReferenceStrtold;
using test::SameBits;
using test::SwapSeparators;

// Each text is written with "," as the decimal separator. It runs once as
// written under ",", and once with "," and "." swapped under ".".
struct ParseCase {
    const char* text;
    bool converts;
    Extended value = 0;
};

void ExpectParseCases(std::initializer_list<ParseCase> cases) {
    for (const char separator : {',', '.'}) {
        for (const ParseCase& c : cases) {
            const std::string text = separator == ',' ? c.text : SwapSeparators(c.text);
            SCOPED_TRACE("'" + text + "' under '" + separator + "'");
            if (c.converts) {
                Extended value = 0;
                EXPECT_NO_THROW(value = ParseExtended(text, separator));
                EXPECT_TRUE(SameBits(value, c.value)) << "gave " << value << ", not " << c.value;
            } else {
                try {
                    const Extended value = ParseExtended(text, separator);
                    ADD_FAILURE() << "converted to " << value;
                } catch (const EConvertError& e) {
                    EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
                }
            }
        }
    }
}

TEST(ParseExtended, Numbers) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"12", true, 12},
        {"007", true, 7},
        {"1,5", true, 1.5L},
        {",5", true, 0.5L},
        {"5,", true, 5},
        {"-12,25", true, -12.25L},
        {"+3", true, 3},
        {"0,1", true, 0.1L},
    });
}

TEST(ParseExtended, SeparatorAloneIsZero) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {",", true, 0},
        {"-,", true, -0.0L},
        {"+,", true, 0},
        {" , ", true, 0},
    });
}

TEST(ParseExtended, OnlySpacesAreBlanks) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"  12", true, 12},
        {"12  ", true, 12},
        {"  -1,5  ", true, -1.5L},
        {"\t12", false},
        {"12\t", false},
        {"1 2", false},
        {"- 3", false},
    });
}

TEST(ParseExtended, NothingToConvertFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"", false},
        {"   ", false},
        {"+", false},
        {"-", false},
        {"E3", false},
        {"abc", false},
        {"+-1", false},
    });
}

TEST(ParseExtended, Exponents) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"1E3", true, 1000},
        {"1e3", true, 1000},
        {"1E+3", true, 1000},
        {"25E-2", true, 0.25L},
        {"1E-2", true, 0.01L},
        {"1e", true, 1},
        {"1E+", true, 1},
        {"1E-", true, 1},
        {",E3", true, 0},
        {"1,5E1", true, 15},
        {"0E4999", true, 0},
        {"1E3 ", true, 1000},
        {"1E 3", false},
        {"1E3,", false},
        {"1EE3", false},
    });
}

TEST(ParseExtended, ExponentDigitLeftBehindFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Exponent digits are taken only while the exponent is below 500.
    ExpectParseCases({
        {"1E5000", false},
        {"1E-5000", false},
        {"1E50000", false},
    });
}

TEST(ParseExtended, BeyondExtendedRangeFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"9E4932", false},
        {"1E4999", false},
        {"-9E4932", false},
    });
}

TEST(ParseExtended, OtherCharactersFail) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases({
        {"1,2,3", false},
        {"1,5,", false},
        {"1.5", false},  // the other separator
        {"1.000,5", false},
        {"12x", false},
        {"0x10", false},
        {"INF", false},
        {"NAN", false},
    });
}

TEST(ParseExtended, RangeEnds) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Just below the largest extended number, reached through all three tables.
    const Extended large = ParseExtended("1E4932", '.');
    EXPECT_TRUE(std::isfinite(large));
    EXPECT_NEAR(static_cast<double>(large / ReferenceStrtold("1e4932")), 1.0, 1e-15);
    // Below the normal range the result is the subnormal number, no failure.
    const Extended tiny = ParseExtended("1E-4940", '.');
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, LDBL_MIN);
    EXPECT_EQ(ParseExtended("1E-4999", '.'), 0);
    // A leading zero keeps the exponent below 500 until its last digit.
    EXPECT_NEAR(static_cast<double>(ParseExtended("1E0500", '.') / ReferenceStrtold("1e500")), 1.0, 1e-15);
    EXPECT_EQ(ParseExtended("-1E-4999", '.'), 0);
}

TEST(ParseExtended, MessageNamesWholeTextWithBlanks) {
    try {
        ParseExtended("  1,2,3 ", ',');
        FAIL() << "converted";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "'  1,2,3 ' is not a valid floating point value");
    }
}

// ---------------------------------------------------------------------------
// The caller's floating-point environment.

TEST(ParseExtendedEnvironment, CallerEnvironmentUnchangedAndIgnored) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Texts whose nearest extended value differs from the one rounding upward
    // or at double precision would give.
    const char* const texts[] = {"0.7", "1.1", "59.9", "0.3", "123456789.123456789"};
    for (const char* text : texts) {
        const Extended expected = ReferenceStrtold(text);
        Extended value = 0;
        bool sameEnvironment = false;
        {
            ForeignFloatingPointEnvironment foreign;
            const auto before = FloatingPointState::Now();
            value = ParseExtended(text, '.');
            sameEnvironment = FloatingPointState::Now() == before;
        }
        EXPECT_TRUE(sameEnvironment) << text;
        EXPECT_TRUE(SameBits(value, expected))
            << text << ": " << test::Bits(value) << " against " << test::Bits(expected);
    }
}

TEST(ParseExtendedEnvironment, CallerEnvironmentUnchangedAfterFailure) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // A syntax error, an overflow, and conversions that raise underflow or
    // inexact on their way.
    for (const char* text : {"1.2.3", "9E4932", "1E-4940", "2E4931"}) {
        bool sameEnvironment = false;
        {
            ForeignFloatingPointEnvironment foreign;
            const auto before = FloatingPointState::Now();
            try {
                ParseExtended(text, '.');
            } catch (const EConvertError&) {
            }
            sameEnvironment = FloatingPointState::Now() == before;
        }
        EXPECT_TRUE(sameEnvironment) << text;
    }
}

TEST(ParseExtendedEnvironment, ClearFlagsStayClear) {
    KORVALE_SKIP_UNDER_VALGRIND();
    std::fenv_t saved;
    std::fegetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        ParseExtended("0.1", '.');     // inexact
        ParseExtended("9E4932", '.');  // overflow
    } catch (const EConvertError&) {
    }
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetenv(&saved);
    EXPECT_EQ(flags, 0);
}

// ---------------------------------------------------------------------------
// Exactness: up to 19 significant digits with a decimal exponent from -27 to
// 27, the result is the extended number nearest to the decimal value.

// A random text with "." as its decimal point.
std::string MakeRandomText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> digitCount(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> firstDigit(1, 9);
    std::uniform_int_distribution<int> decimalExponent(-27, 27);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> style(0, 3);

    const int n = digitCount(random);
    std::string digits;
    digits += static_cast<char>('0' + firstDigit(random));
    for (int i = 1; i < n; ++i) digits += static_cast<char>('0' + digit(random));
    // The point anywhere, from before the first digit to after the last.
    const int fractionDigits = std::uniform_int_distribution<int>(0, n)(random);
    const int e = decimalExponent(random);
    const int written = e + fractionDigits;  // the exponent written after E

    std::string text;
    if (coin(random)) text += coin(random) ? "-" : "+";
    text += digits.substr(0, static_cast<size_t>(n - fractionDigits));
    if (fractionDigits > 0 || style(random) == 0) text += '.';
    text += digits.substr(static_cast<size_t>(n - fractionDigits));
    if (written != 0 || style(random) == 0) {
        text += coin(random) ? 'E' : 'e';
        if (written < 0)
            text += '-';
        else if (coin(random))
            text += '+';
        text += std::to_string(std::abs(written));
    }
    return text;
}

TEST(ParseExtendedExactness, MatchesCorrectlyRoundedReference) {
    KORVALE_SKIP_UNDER_VALGRIND();
    std::mt19937_64 random(20240611);
    int mismatches = 0;
    for (const char separator : {'.', ','}) {
        for (int i = 0; i < 2500; ++i) {
            const std::string withPoint = MakeRandomText(random);
            const std::string text = separator == '.' ? withPoint : SwapSeparators(withPoint);
            const Extended expected = ReferenceStrtold(withPoint);
            Extended value = 0;
            try {
                value = ParseExtended(text, separator);
            } catch (const EConvertError&) {
                ADD_FAILURE() << "'" << text << "' did not convert";
                continue;
            }
            if (!SameBits(value, expected) && ++mismatches <= 10)
                ADD_FAILURE() << "'" << text << "': " << test::Bits(value) << " against " << test::Bits(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace korvale

#include "analysis/numbers/parse_extended.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#ifdef KORVALE_HAS_X87_EXTENDED
#include "tests/support/floating_point_state.h"
#endif
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

#ifdef KORVALE_HAS_X87_EXTENDED
using test::FloatingPointState;
using test::ForeignFloatingPointEnvironment;
#endif
#ifdef KORVALE_HAS_X87_EXTENDED
using test::ReferenceStrtold;
#endif
using test::SameBits;
using test::SameBitsAs;
using test::SwapSeparators;

// Each text is written with "," as the decimal separator. It runs once as
// written under ",", and once with "," and "." swapped under ".".
struct ParseCase {
    const char* text;
    bool converts;
    Extended value = 0;
};

// Each case for the type under test, its expected value given bit for bit.
template <class Number>
void ExpectParseCases(std::initializer_list<ParseCase> cases) {
    for (const char separator : {',', '.'}) {
        for (const ParseCase& c : cases) {
            const std::string text = separator == ',' ? c.text : SwapSeparators(c.text);
            SCOPED_TRACE("'" + text + "' under '" + separator + "'");
            if (c.converts) {
                Number value = 0;
                EXPECT_NO_THROW(value = ParseExtended<Number>(text, separator));
                const Number expected = SameBitsAs<Number>(c.value);
                EXPECT_TRUE(SameBits(value, expected)) << "gave " << value << ", not " << expected;
            } else {
                try {
                    const Number value = ParseExtended<Number>(text, separator);
                    ADD_FAILURE() << "converted to " << value;
                } catch (const EConvertError& e) {
                    EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
                }
            }
        }
    }
}

template <class Number>
class ParseExtendedOf : public test::ExtendedTypeTest<Number> {};
TYPED_TEST_SUITE(ParseExtendedOf, test::ExtendedTypes, test::ExtendedTypeNames);

TYPED_TEST(ParseExtendedOf, Numbers) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {"12", true, 12},
        {"007", true, 7},
        {"1,5", true, 1.5},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"-12,25", true, -12.25},
        {"+3", true, 3},
        {"0,1", true, Extended(1) / 10},
    });
}

TYPED_TEST(ParseExtendedOf, SeparatorAloneIsZero) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {",", true, 0},
        {"-,", true, -Extended(0)},
        {"+,", true, 0},
        {" , ", true, 0},
    });
}

TYPED_TEST(ParseExtendedOf, OnlySpacesAreBlanks) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {"  12", true, 12},
        {"12  ", true, 12},
        {"  -1,5  ", true, -1.5},
        {"\t12", false},
        {"12\t", false},
        {"1 2", false},
        {"- 3", false},
    });
}

TYPED_TEST(ParseExtendedOf, NothingToConvertFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {"", false},
        {"   ", false},
        {"+", false},
        {"-", false},
        {"E3", false},
        {"abc", false},
        {"+-1", false},
    });
}

TYPED_TEST(ParseExtendedOf, Exponents) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {"1E3", true, 1000},
        {"1e3", true, 1000},
        {"1E+3", true, 1000},
        {"25E-2", true, 0.25},
        {"1E-2", true, Extended(1) / 100},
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

TYPED_TEST(ParseExtendedOf, ExponentDigitLeftBehindFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Exponent digits are taken only while the exponent is below 500.
    ExpectParseCases<TypeParam>({
        {"1E5000", false},
        {"1E-5000", false},
        {"1E50000", false},
    });
}

TYPED_TEST(ParseExtendedOf, BeyondExtendedRangeFails) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
        {"9E4932", false},
        {"1E4999", false},
        {"-9E4932", false},
    });
}

TYPED_TEST(ParseExtendedOf, OtherCharactersFail) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectParseCases<TypeParam>({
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

TYPED_TEST(ParseExtendedOf, RangeEnds) {
    using Number = TypeParam;
    // Just below the largest extended number, reached through all three
    // tables; the bits are the hardware's.
    const Number large = ParseExtended<Number>("1E4932", '.');
    EXPECT_TRUE(SameBits(large, Number::FromBits(0x7FFE, 0xD72CB2A95C7EF6CD))) << large;
    // Below the normal range the result is the subnormal number, no failure.
    const Number tiny = ParseExtended<Number>("1E-4940", '.');
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, Number::SmallestNormal());
    EXPECT_EQ(ParseExtended<Number>("1E-4999", '.'), 0);
    // A leading zero keeps the exponent below 500 until its last digit.
    EXPECT_TRUE(SameBits(ParseExtended<Number>("1E0500", '.'), ParseExtended<Number>("1E500", '.')));
    EXPECT_NEAR(static_cast<double>(ParseExtended<Number>("1E0500", '.') / ParseExtended<Number>("1E250", '.') /
                                    ParseExtended<Number>("1E250", '.')),
                1.0, 1e-15);
    EXPECT_EQ(ParseExtended<Number>("-1E-4999", '.'), 0);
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
// The caller's floating-point environment: the hardware type computes in
// the thread's x87 control word, so the conversion sets its own and gives
// the caller's back. The exception flags are the caller's affair.
#ifdef KORVALE_HAS_X87_EXTENDED

TEST(ParseExtendedEnvironment, CallerControlsUnchangedAndIgnored) {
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
            sameEnvironment = FloatingPointState::Now().SameControls(before);
        }
        EXPECT_TRUE(sameEnvironment) << text;
        EXPECT_TRUE(SameBits(value, expected))
            << text << ": " << test::Bits(value) << " against " << test::Bits(expected);
    }
}

TEST(ParseExtendedEnvironment, CallerControlsUnchangedAfterFailure) {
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
            sameEnvironment = FloatingPointState::Now().SameControls(before);
        }
        EXPECT_TRUE(sameEnvironment) << text;
    }
}
#endif

// ---------------------------------------------------------------------------
#ifdef KORVALE_HAS_X87_EXTENDED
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
            // The software type from the same text, against the same reference.
            const SoftExtended soft = ParseExtended<SoftExtended>(text, separator);
            if (!SameBits(soft, SameBitsAs<SoftExtended>(expected)) && ++mismatches <= 10)
                ADD_FAILURE() << "'" << text << "' in software: " << test::Bits(soft) << " against "
                              << test::Bits(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace korvale

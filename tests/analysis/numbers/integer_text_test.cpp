/*
 * Runs StrToInt over tables of texts, each of which must either give an exact 32-bit value or fail
 * with an EConvertError that quotes the text. One helper handles both outcomes, so a table can mix
 * them. The tables cover decimal and hexadecimal forms, with blanks, signs, prefixes and the ends
 * of the range.
 */
#include "analysis/numbers/integer_text.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"

namespace korvale {
namespace {

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;  // none: the text fails
};

void ExpectIntegerCases(std::initializer_list<IntegerCase> cases) {
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        if (c.value) {
            std::int32_t value = 0;
            // A throw is reported here and the loop goes on with the next case.
            EXPECT_NO_THROW(value = StrToInt(c.text));
            EXPECT_EQ(value, *c.value);
        } else {
            try {
                const std::int32_t value = StrToInt(c.text);
                ADD_FAILURE() << "converted to " << value;
            } catch (const EConvertError& e) {
                // The text is quoted as it was passed in, leading spaces included.
                EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid integer value");
            }
        }
    }
}

TEST(StrToInt, Decimal) {
    ExpectIntegerCases({
        {"12", 12},
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"-7", -7},
        {"500", 500},
        {"010", 10},  // a leading zero is no octal prefix
        {"0000000000012", 12},
    });
}

// Spaces are skipped before the sign and nowhere else, so "   -12" converts and "- 12" does not.
TEST(StrToInt, OnlyLeadingSpacesAreSkipped) {
    ExpectIntegerCases({
        {" 12", 12},
        {"   -12", -12},
        {"12 ", std::nullopt},
        {"\t12", std::nullopt},
        {"12\t", std::nullopt},
        {"- 12", std::nullopt},
        {"1 2", std::nullopt},
    });
}

TEST(StrToInt, NothingToConvertFails) {
    ExpectIntegerCases({
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
    });
}

TEST(StrToInt, OtherCharactersFail) {
    ExpectIntegerCases({
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
    });
}

// The negative end reaches one further than the positive. 4294967296 is 2 to the power 32: keeping
// just the low 32 bits would turn it into 0 instead of a failure.
TEST(StrToInt, DecimalRangeIs32Bits) {
    ExpectIntegerCases({
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999", std::nullopt},
        {"00000000002147483647", 2147483647},
        {"+2147483647", 2147483647},
    });
}

TEST(StrToInt, HexadecimalPrefixes) {
    ExpectIntegerCases({
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"+$1f", 31},
        {" $a", 10},
        {"-$10", -16},
        {"$0", 0},
    });
}

// The digits fill a 32-bit pattern first and a minus then negates it: $FFFFFFFF is -1, so
// -$FFFFFFFF is 1, and negating $80000000 gives the same pattern again.
TEST(StrToInt, HexadecimalIsTwosComplementPatternOfEightDigits) {
    ExpectIntegerCases({
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT32_MIN},
        {"$0000000000FFFFFFFF", -1},  // leading zeros are not significant
        {"$100000000", std::nullopt},
        {"$FFFFFFFFF", std::nullopt},
    });
}

// The sign belongs before the prefix, so "$-1" fails where "-$10" converts.
TEST(StrToInt, MalformedHexadecimalFails) {
    ExpectIntegerCases({
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"$1G", std::nullopt},
        {"0x1f ", std::nullopt},
        {"$-1", std::nullopt},
        {"$ 1", std::nullopt},
        {"0$1", std::nullopt},
        {"h1F", std::nullopt},
    });
}

}  // namespace
}  // namespace korvale

#include "analysis/numbers/format_extended.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/floating_point_state.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

using test::FloatingPointState;
using test::ForeignFloatingPointEnvironment;
using test::ReferenceStrtold;
using test::SwapSeparators;

// Texts written with ","; under "." the same text with a full stop instead.
struct FormatCase {
    Extended value;
    const char* text;
};

void ExpectFormatCases(std::initializer_list<FormatCase> cases) {
    for (const char separator : {',', '.'}) {
        for (const FormatCase& c : cases) {
            const std::string expected = separator == ',' ? c.text : SwapSeparators(c.text);
            EXPECT_EQ(FormatExtended(c.value, separator), expected) << "under '" << separator << "'";
        }
    }
}

TEST(FormatExtended, WorkedResults) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases({
        {60, "60"},
        {61.5L, "61,5"},
        {100, "100"},
        {0, "0"},
        {179.0L / 3, "59,6666666666667"},  // the average of 59, 60 and 60
        {1.0L / 3, "0,333333333333333"},
        {-12.5L, "-12,5"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {9.9999999999999999L, "10"},  // the extended number nearest to it
    });
}

TEST(FormatExtended, ScientificFromSixteenIntegerDigitsAndBelowTenThousandth) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases({
        {999999999999999.0L, "999999999999999"},
        {1e16L, "1E16"},
        {0.00012345L, "0,00012345"},
        {0.000015L, "1,5E-5"},
        {0.5L, "0,5"},
        {-0.25L, "-0,25"},
        {1200, "1200"},
        {1e100L, "1E100"},
        {1.2345e-100L, "1,2345E-100"},
        {LDBL_MAX, "1,18973149535723E4932"},
        {LDBL_MIN, "3,36210314311209E-4932"},
        {-2.5e300L, "-2,5E300"},
    });
}

TEST(FormatExtended, RoundsHalfUpToFifteenDigitsWithCarry) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases({
        {999999999999999.4L, "999999999999999"},
        {999999999999999.5L, "1E15"},  // a carry out of the first digit moves the point
        {99999999999999.95L, "100000000000000"},
        {1.00000000000000949L, "1,00000000000001"},
        {0.1234567890123456L, "0,123456789012346"},
        {0.000999999999999999999L, "0,001"},
        {2.00000000000001449L, "2,00000000000001"},
    });
}

TEST(FormatExtended, SpecialValues) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(FormatExtended(0.0L, ','), "0");
    EXPECT_EQ(FormatExtended(-0.0L, ','), "0");
    EXPECT_EQ(FormatExtended(inf, ','), "INF");
    EXPECT_EQ(FormatExtended(-inf, ','), "-INF");
    EXPECT_EQ(FormatExtended(std::numeric_limits<Extended>::quiet_NaN(), ','), "NAN");
    EXPECT_EQ(FormatExtended(-std::numeric_limits<Extended>::quiet_NaN(), ','), "NAN");
    // Below the normal range the exponent field is 0: written as zero.
    EXPECT_EQ(FormatExtended(std::numeric_limits<Extended>::denorm_min(), ','), "0");
    EXPECT_EQ(FormatExtended(LDBL_MIN / 2, ','), "0");
    EXPECT_EQ(FormatExtended(-LDBL_MIN / 4, ','), "0");
}

TEST(FormatExtended, ValuesParsedFromLogsComeBackAsWritten) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // Three-decimal values as a recorder writes them.
    for (const char* text : {"59.900", "60.100", "144.000", "0.001", "1234.567", "99999.999"}) {
        std::string expected = text;
        expected.erase(expected.find_last_not_of('0') + 1);
        if (expected.back() == '.') expected.pop_back();
        EXPECT_EQ(FormatExtended(ReferenceStrtold(text), '.'), expected) << text;
    }
}

TEST(FormatExtended, CallerEnvironmentUnchangedAndIgnored) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const Extended values[] = {179.0L / 3, 1.0L / 3, 2.0L / 3, 99999999999999.95L, 0.00001L, LDBL_MAX};
    const char* const texts[] = {
        "59,6666666666667",     "0,333333333333333", "0,666666666666667", "100000000000000", "1E-5",
        "1,18973149535723E4932"};
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string text;
        bool sameEnvironment = false;
        {
            ForeignFloatingPointEnvironment foreign;
            const auto before = FloatingPointState::Now();
            text = FormatExtended(values[i], ',');
            sameEnvironment = FloatingPointState::Now() == before;
        }
        EXPECT_TRUE(sameEnvironment) << texts[i];
        EXPECT_EQ(text, texts[i]);
    }
}

// The estimate of the decimal exponent in integers, against log10 2 in
// extended precision: e × log10 2 stays at least 4E-4 from a whole number
// for 0 < |e| <= 680, far beyond the rounding of the product.
TEST(DecimalExponentOfPowerOfTwo, IsExactOverItsRange) {
    constexpr Extended kLog10Of2 = 0.301029995663981195213738894724493027L;
    for (int e = -680; e <= 680; ++e)
        ASSERT_EQ(DecimalExponentOfPowerOfTwo(e), static_cast<int>(std::floor(e * kLog10Of2))) << "e = " << e;
    // Just beyond, the constant below log10 2 makes it one high.
    EXPECT_EQ(DecimalExponentOfPowerOfTwo(-681), static_cast<int>(std::floor(-681 * kLog10Of2)) + 1);
}

}  // namespace
}  // namespace korvale

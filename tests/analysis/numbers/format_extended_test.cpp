#include "analysis/numbers/format_extended.h"

#include "analysis/numbers/parse_extended.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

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
using test::SameBitsAs;
using test::SwapSeparators;

// Texts written with ","; under "." the same text with a full stop instead.
struct FormatCase {
    Extended value;
    const char* text;
};

// A value from its text, "." for the point: correctly rounded for the cases
// here, as the conversion's own tests show.
Extended P(const char* text) { return ParseExtended(text, '.'); }

// Each case with the value given to the type under test, bit for bit.
template <class Number>
void ExpectFormatCases(std::initializer_list<FormatCase> cases) {
    for (const char separator : {',', '.'}) {
        for (const FormatCase& c : cases) {
            const std::string expected = separator == ',' ? c.text : SwapSeparators(c.text);
            EXPECT_EQ(FormatExtended(SameBitsAs<Number>(c.value), separator), expected)
                << c.value << " under '" << separator << "'";
        }
    }
}

template <class Number>
class FormatExtendedOf : public test::ExtendedTypeTest<Number> {};
TYPED_TEST_SUITE(FormatExtendedOf, test::ExtendedTypes, test::ExtendedTypeNames);

TYPED_TEST(FormatExtendedOf, WorkedResults) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases<TypeParam>({
        {60, "60"},
        {P("61.5"), "61,5"},
        {100, "100"},
        {0, "0"},
        {P("179.0") / 3, "59,6666666666667"},  // the average of 59, 60 and 60
        {P("1.0") / 3, "0,333333333333333"},
        {-P("12.5"), "-12,5"},
        {P("0.0001"), "0,0001"},
        {P("0.00001"), "1E-5"},
        {P("123456789012345.0"), "123456789012345"},
        {P("1e15"), "1E15"},
        {P("1234567890123456.0"), "1,23456789012346E15"},
        {P("9.9999999999999999"), "10"},  // the extended number nearest to it
    });
}

TYPED_TEST(FormatExtendedOf, ScientificFromSixteenIntegerDigitsAndBelowTenThousandth) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases<TypeParam>({
        {P("999999999999999.0"), "999999999999999"},
        {P("1e16"), "1E16"},
        {P("0.00012345"), "0,00012345"},
        {P("0.000015"), "1,5E-5"},
        {P("0.5"), "0,5"},
        {-P("0.25"), "-0,25"},
        {1200, "1200"},
        {P("1e100"), "1E100"},
        {P("1.2345e-100"), "1,2345E-100"},
        {Extended::Largest(), "1,18973149535723E4932"},
        {Extended::SmallestNormal(), "3,36210314311209E-4932"},
        {-P("2.5e300"), "-2,5E300"},
    });
}

TYPED_TEST(FormatExtendedOf, RoundsHalfUpToFifteenDigitsWithCarry) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFormatCases<TypeParam>({
        {P("999999999999999.4"), "999999999999999"},
        {P("999999999999999.5"), "1E15"},  // a carry out of the first digit moves the point
        {P("99999999999999.95"), "100000000000000"},
        {P("1.00000000000000949"), "1,00000000000001"},
        {P("0.1234567890123456"), "0,123456789012346"},
        {P("0.000999999999999999999"), "0,001"},
        {P("2.00000000000001449"), "2,00000000000001"},
    });
}

TYPED_TEST(FormatExtendedOf, SpecialValues) {
    using Number = TypeParam;
    const Number inf = Number::Infinity();
    EXPECT_EQ(FormatExtended(Number(0), ','), "0");
    EXPECT_EQ(FormatExtended(-Number(0), ','), "0");
    EXPECT_EQ(FormatExtended(inf, ','), "INF");
    EXPECT_EQ(FormatExtended(-inf, ','), "-INF");
    EXPECT_EQ(FormatExtended(Number::DefaultNaN(), ','), "NAN");
    EXPECT_EQ(FormatExtended(-Number::DefaultNaN(), ','), "NAN");
    // Below the normal range the exponent field is 0: written as zero.
    EXPECT_EQ(FormatExtended(Number::SmallestSubnormal(), ','), "0");
    EXPECT_EQ(FormatExtended(Number::SmallestNormal() / 2, ','), "0");
    EXPECT_EQ(FormatExtended(-Number::SmallestNormal() / 4, ','), "0");
}

TYPED_TEST(FormatExtendedOf, ValuesParsedFromLogsComeBackAsWritten) {
    // Three-decimal values as a recorder writes them.
    for (const char* text : {"59.900", "60.100", "144.000", "0.001", "1234.567", "99999.999"}) {
        std::string expected = text;
        expected.erase(expected.find_last_not_of('0') + 1);
        if (expected.back() == '.') expected.pop_back();
        EXPECT_EQ(FormatExtended(ParseExtended<TypeParam>(text, '.'), '.'), expected) << text;
    }
}

#ifdef KORVALE_HAS_X87_EXTENDED
// The hardware type computes in the thread's x87 control word: formatting
// sets its own and gives the caller's back. (Flags are the caller's affair.)
TEST(FormatExtended, CallerControlsUnchangedAndIgnored) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const X87Extended values[] = {X87Extended(179) / 3,  X87Extended(1) / 3,
                                  X87Extended(2) / 3,    ParseExtended<X87Extended>("99999999999999.95", '.'),
                                  X87Extended(0.00001L), X87Extended::Largest()};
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
            sameEnvironment = FloatingPointState::Now().SameControls(before);
        }
        EXPECT_TRUE(sameEnvironment) << texts[i];
        EXPECT_EQ(text, texts[i]);
    }
}
#endif

// The estimate of the decimal exponent in integers, against log10 2 in
// double precision: e × log10 2 stays at least 4E-4 from a whole number
// for 0 < |e| <= 680, far beyond the rounding of the product.
TEST(DecimalExponentOfPowerOfTwo, IsExactOverItsRange) {
    constexpr double kLog10Of2 = 0.301029995663981195;
    for (int e = -680; e <= 680; ++e)
        ASSERT_EQ(DecimalExponentOfPowerOfTwo(e), static_cast<int>(std::floor(e * kLog10Of2))) << "e = " << e;
    // Just beyond, the constant below log10 2 makes it one high.
    EXPECT_EQ(DecimalExponentOfPowerOfTwo(-681), static_cast<int>(std::floor(-681 * kLog10Of2)) + 1);
}

}  // namespace
}  // namespace korvale

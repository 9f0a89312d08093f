/*
 * Checks the scaling of extended numbers by powers of ten and the three tables of powers behind
 * it. The tables are compared entry by entry with strtold, which needs a build with x87 extended
 * numbers. The typed tests then run ScaleByPowerOfTen for each type in test::ExtendedTypes, with
 * an exponent of 0, exponents around and far beyond the limit of 5120, and small exponents that
 * allow one rounding only.
 */
#include "analysis/numbers/power_of_ten.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

using test::Bits;
using test::SameBits;
using test::SameBitsAs;

#ifdef KORVALE_HAS_X87_EXTENDED
using test::ReferenceStrtold;

// Each entry must be the extended number nearest to its power of ten; glibc's
// strtold rounds correctly and shares nothing with the generated tables.
void ExpectTable(const char* table, Extended (*entry)(int), int first, int last, int step) {
    for (int k = first; k <= last; ++k) {
        const Extended expected = ReferenceStrtold("1e" + std::to_string(k * step));
        EXPECT_TRUE(SameBits(entry(k), expected))
            << table << "[" << k << "] = " << Bits(entry(k)) << ", 1E" << k * step << " is " << Bits(expected);
    }
}

TEST(PowerOfTenTables, EntriesAreNearestToPowersOfTen) {
    // A is checked from 1E0 to 1E31, B from 1E32 to 1E480 and C from 1E512 to 1E4608. One factor
    // from each reaches 31 + 480 + 4608 = 5119, the last exponent inside the limit.
    ExpectTable("A", PowerOfTenA, 0, 31, 1);
    ExpectTable("B", PowerOfTenB, 1, 15, 32);
    ExpectTable("C", PowerOfTenC, 1, 9, 512);
}
#endif

template <class Number>
class ScaleByPowerOfTenOf : public test::ExtendedTypeTest<Number> {};
TYPED_TEST_SUITE(ScaleByPowerOfTenOf, test::ExtendedTypes, test::ExtendedTypeNames);

TYPED_TEST(ScaleByPowerOfTenOf, ZeroExponentKeepsValue) {
    using Number = TypeParam;
    for (const Number x : {Number(0), -Number(0), Number(1), Number(-3.25), Number(1) / 10, Number::Largest(),
                           Number::SmallestSubnormal(), Number::Infinity()})
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, 0), x)) << Bits(x);
}

TYPED_TEST(ScaleByPowerOfTenOf, ExponentsFromLimitOnGiveInfinityOrZero) {
    using Number = TypeParam;
    const Number inf = Number::Infinity();
    const Number tiny = ScaleByPowerOfTen(Number(1), -4000);
    for (const Number x : {Number(1), Number(0), Number(-1), tiny}) {
        // The exponent alone decides: tiny is 1E-4000, so times 1E5120 it would be a finite
        // 1E1120, and 0 would stay 0, yet both must give infinity. Even -1 must give the positive
        // one.
        for (const int n : {5120, 5121, 100000, INT_MAX}) EXPECT_EQ(ScaleByPowerOfTen(x, n), inf) << x << " " << n;
        for (const int n : {-5120, -5121, -100000, INT_MIN}) EXPECT_EQ(ScaleByPowerOfTen(x, n), 0) << x << " " << n;
    }
    // Just inside the limit the tables still apply.
    EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(ScaleByPowerOfTen(Number(1), -4900), 5119) /
                                    ScaleByPowerOfTen(Number(1), 219)),
                1.0, 1e-15);
    // Starting from 1E4900 keeps the result, 1E-219, in range; 1E-5119 by itself lies below the
    // smallest subnormal.
    EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(ScaleByPowerOfTen(Number(1), 4900), -5119) /
                                    ScaleByPowerOfTen(Number(1), -219)),
                1.0, 1e-15);
}

#ifdef KORVALE_HAS_X87_EXTENDED
TYPED_TEST(ScaleByPowerOfTenOf, OneStepIsRoundedOnce) {
    KORVALE_SKIP_UNDER_VALGRIND();  // its reference is the x87's
    using Number = TypeParam;
    // Within table A a single multiplication or division: the nearest result.
    const auto reference = [](const char* text) { return SameBitsAs<Number>(ReferenceStrtold(text)); };
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(Number(1), 27), reference("1e27")));
    // 123 / 100 rounds once because 100 is exact; multiplying by a rounded 0.01 would round twice.
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(Number(123), -2), reference("1.23")));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(Number(-5), -27), reference("-5e-27")));
}
#endif

}  // namespace
}  // namespace korvale

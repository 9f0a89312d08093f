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
using test::ReferenceStrtold;
using test::SameBits;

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
    ExpectTable("A", PowerOfTenA, 0, 31, 1);
    ExpectTable("B", PowerOfTenB, 1, 15, 32);
    ExpectTable("C", PowerOfTenC, 1, 9, 512);
}

TEST(ScaleByPowerOfTen, ZeroExponentKeepsValue) {
    for (const Extended x : {0.0L, -0.0L, 1.0L, -3.25L, 0.1L, std::numeric_limits<Extended>::max(),
                             std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::infinity()})
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, 0), x)) << Bits(x);
}

TEST(ScaleByPowerOfTen, ExponentsFromLimitOnGiveInfinityOrZero) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    for (const Extended x : {1.0L, 0.0L, -1.0L, 1e-4000L}) {
        for (const int n : {5120, 5121, 100000, INT_MAX}) EXPECT_EQ(ScaleByPowerOfTen(x, n), inf) << x << " " << n;
        for (const int n : {-5120, -5121, -100000, INT_MIN}) EXPECT_EQ(ScaleByPowerOfTen(x, n), 0) << x << " " << n;
    }
    // Just inside the limit the tables still apply.
    EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(1e-4900L, 5119) / 1e219L), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(1e4900L, -5119) / 1e-219L), 1.0, 1e-15);
}

TEST(ScaleByPowerOfTen, OneStepIsRoundedOnce) {
    // Within table A a single multiplication or division: the nearest result.
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1.0L, 27), ReferenceStrtold("1e27")));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(123.0L, -2), ReferenceStrtold("1.23")));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(-5.0L, -27), ReferenceStrtold("-5e-27")));
}

}  // namespace
}  // namespace korvale

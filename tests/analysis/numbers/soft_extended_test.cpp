/*
 * Checks the arithmetic of SoftExtended bit for bit, in two ways. A few results written out as
 * constants are compared in every build. Where the build has x87 extended numbers, operand tables
 * are also run through test::Disagreement, which returns a text for a difference and an empty
 * string for agreement. Each of those tests counts its differences through ExpectAgreement and
 * requires the count to be 0 at the end.
 */
#include "analysis/numbers/soft_extended.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/numbers/extended.h"
#include "tests/analysis/test_support.h"
#ifdef KORVALE_HAS_X87_EXTENDED
#include "tests/support/extended_differential.h"
#endif

namespace korvale {
namespace {

using test::SameBits;

// Known results, written as the x87 gives them, for builds without one.
TEST(SoftExtended, SumOfTenthsKeepsTheExtendedError) {
    SoftExtended sum = 0;
    const SoftExtended tenth = SoftExtended(1) / 10;
    // The exponent field 0x3FFB stands for 2^-4 and the significand for about 1.6, so this is 1.6
    // / 16 = 0.1, rounded up in the last bit.
    EXPECT_TRUE(SameBits(tenth, SoftExtended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD))) << tenth;
    for (int i = 0; i < 10; ++i) sum += tenth;
    // The rounding errors of the ten additions do not cancel: the sum ends one unit in the last
    // place above 1, at 1 + 2^-63. An exact 1 here would mean that the sum was rounded differently
    // from the x87.
    EXPECT_TRUE(SameBits(sum, SoftExtended::FromBits(0x3FFF, 0x8000000000000001))) << sum;
}

// Results are compared by their bits, because == cannot do it: a NaN is unequal even to itself,
// and -0 equals +0. The last two expectations pin down just that behaviour of ==.
TEST(SoftExtended, SpecialResults) {
    const SoftExtended zero = 0;
    const SoftExtended inf = SoftExtended::Infinity();
    EXPECT_TRUE(SameBits(inf - inf, SoftExtended::DefaultNaN()));
    EXPECT_TRUE(SameBits(zero * inf, SoftExtended::DefaultNaN()));
    EXPECT_TRUE(SameBits(zero / zero, SoftExtended::DefaultNaN()));
    EXPECT_TRUE(SameBits(SoftExtended(1) / zero, inf));
    EXPECT_TRUE(SameBits(SoftExtended(-1) / zero, -inf));
    // Two negative zeros keep their sign, whereas a difference of equal numbers, as in the next
    // line, is +0 when rounding to nearest.
    EXPECT_TRUE(SameBits(-zero + -zero, -zero));
    EXPECT_TRUE(SameBits(SoftExtended(3) - 3, zero));
    EXPECT_TRUE(SameBits(SoftExtended::Largest() * 2, inf));
    EXPECT_TRUE(SameBits(SoftExtended::SmallestSubnormal() / 2, zero));
    EXPECT_TRUE(SameBits(SoftExtended::SmallestSubnormal() * 3 / 2, SoftExtended::SmallestSubnormal() * 2));
    EXPECT_FALSE(SoftExtended::DefaultNaN() == SoftExtended::DefaultNaN());
    EXPECT_TRUE(-zero == zero);
}

#ifdef KORVALE_HAS_X87_EXTENDED
using test::Disagreement;
using test::ExtendedOperands;
using test::ExtendedOperation;

// The operands of the table: signed zeros, the ends of the subnormal and the
// normal range, infinities and NaNs, the integers and halves at the
// boundaries of the conversions, and values just beside them.
std::vector<X87Extended> EdgeOperands() {
    // Each pair is the sign and exponent field, then the significand with its leading bit written
    // out. The value is significand / 2^63 * 2^(exponent - 0x3FFF): for {0x4002,
    // 0xA000000000000000} that is 1.25 * 2^3 = 10.
    const std::pair<std::uint16_t, std::uint64_t> bits[] = {
        {0x0000, 0},                   // +0
        {0x0000, 1},                   // smallest subnormal
        {0x0000, 2},                   //
        {0x0000, 3},                   //
        {0x0000, 0x4000000000000000},  // half the smallest normal
        {0x0000, 0x7FFFFFFFFFFFFFFF},  // largest subnormal
        {0x0001, 0x8000000000000000},  // smallest normal
        {0x0001, 0x8000000000000001},  //
        {0x0002, 0xFFFFFFFFFFFFFFFF},  //
        {0x3FBF, 0x8000000000000000},  // 2^-64
        {0x3FC0, 0xC000000000000000},  // 3 * 2^-64
        {0x3FFB, 0xCCCCCCCCCCCCCCCD},  // 0.1
        {0x3FFE, 0x8000000000000000},  // 0.5
        {0x3FFE, 0xFFFFFFFFFFFFFFFF},  // just below 1
        {0x3FFF, 0x8000000000000000},  // 1
        {0x3FFF, 0x8000000000000001},  // just above 1
        {0x3FFF, 0xC000000000000000},  // 1.5
        {0x4000, 0xA000000000000000},  // 2.5
        {0x4000, 0xE000000000000000},  // 3.5
        {0x4002, 0xA000000000000000},  // 10
        {0x401D, 0xFFFFFFFFFFFFFFFF},  // just below 2^31
        {0x401E, 0x8000000000000000},  // 2^31
        {0x403D, 0xFFFFFFFFFFFFFFFF},  // 2^63 - 1/2
        {0x403E, 0xFFFFFFFFFFFFFFFF},  // 2^63 - 1
        {0x403E, 0x8000000000000001},  // 2^63 + 1
        {0x403F, 0x8000000000000000},  // 2^64
        {0x403E, 0x8000000000000000},  // 2^63
        {0x4040, 0x8000000000000001},  // above 2^64
        {0x43FE, 0xFFFFFFFFFFFFF800},  // the largest double
        {0x43FE, 0xFFFFFFFFFFFFFC00},  // halfway past it
        {0x3C01, 0x8000000000000000},  // the smallest normal double
        {0x3BCD, 0x8000000000000000},  // the smallest subnormal double
        {0x3BCC, 0x8000000000000000},  // half of it
        {0x3BCC, 0x8000000000000001},  // just above half of it
        {0x3FFF, 0x8000000000000400},  // a double tie, to even
        {0x3FFF, 0x8000000000000C00},  // a double tie, up
        {0x407E, 0xFFFFFF8000000000},  // halfway past the largest float
        {0x7FFE, 0xFFFFFFFFFFFFFFFF},  // largest
        {0x7FFE, 0x8000000000000000},  //
        {0x7FFF, 0x8000000000000000},  // +infinity
        {0x7FFF, 0xC000000000000000},  // quiet NaN
        {0x7FFF, 0x8000000000000001},  // signaling NaN
        {0x7FFF, 0xC000000000000123},  // quiet NaN with a payload
    };
    std::vector<X87Extended> operands;
    for (const auto& [signAndExponent, significand] : bits) {
        operands.push_back(X87Extended::FromBits(signAndExponent, significand));
        // Bit 15 of the first field is the sign, so the table lists positive values only and each
        // gets its negative here, zeros, infinities and NaNs included.
        operands.push_back(X87Extended::FromBits(signAndExponent | 0x8000, significand));
    }
    return operands;
}

// Pairs whose exact sum, product or quotient lies on a rounding boundary, or
// just beside one, at every place below the last significand bit, and
// carries out of the significand.
std::vector<std::pair<X87Extended, X87Extended>> RoundingPairs() {
    std::vector<std::pair<X87Extended, X87Extended>> pairs;
    const std::uint64_t bases[] = {0x8000000000000000, 0x8000000000000001, 0xFFFFFFFFFFFFFFFF, 0xC000000000000001};
    for (const std::uint64_t base : bases) {
        const X87Extended a = X87Extended::FromBits(0x3FFF, base);
        // b's leading bit at `place` bits below a's last one.
        for (int place = 1; place <= 70; ++place) {
            // a has the exponent of 1, so its last bit is worth 2^-63. With place = 1 the exponent
            // is that of 2^-64, half of that bit: the significand 0x8000000000000000 then makes an
            // exact tie, and 0x8000000000000001 lies just above it.
            const auto exponent = static_cast<std::uint16_t>(0x3FFF - 63 - place);
            for (const std::uint64_t below :
                 {0x8000000000000000u, 0xC000000000000000u, 0x8000000000000001u, 0xFFFFFFFFFFFFFFFFu}) {
                pairs.emplace_back(a, X87Extended::FromBits(exponent, below));
                // The negative b turns addition into a subtraction of magnitudes, so that borrows
                // are met as well as carries.
                pairs.emplace_back(a, X87Extended::FromBits(exponent | 0x8000, below));
            }
        }
        // Products and quotients that fall into the subnormal range, rounded
        // at each place there.
        for (int shift = 0; shift <= 66; ++shift) {
            // The smallest normal exponent leaves no room below: with the base 0x8000000000000000,
            // a shift of 1 gives the subnormal 0x4000000000000000, and a shift of 64 gives half of
            // the smallest subnormal, a tie. Shifts of 65 and 66 go below that tie. The first pair
            // gets there by multiplication, the second by division.
            const X87Extended smallish = X87Extended::FromBits(0x0001, base);
            pairs.emplace_back(smallish, X87Extended::FromBits(static_cast<std::uint16_t>(0x3FFF - shift), base));
            pairs.emplace_back(smallish, X87Extended::FromBits(static_cast<std::uint16_t>(0x3FFF + shift), base));
        }
    }
    return pairs;
}

// Numbers from 0 up to this one are cast to operations and index the names, so the enumerators
// must run from 0 without gaps, with Count last.
constexpr auto kOperationCount = static_cast<int>(ExtendedOperation::Count);

void ExpectAgreement(ExtendedOperation operation, const ExtendedOperands& operands, int& disagreements) {
    const std::string difference = Disagreement(operation, operands);
    // The counter rises for each difference, but only the first 20 are printed, so that a broken
    // operation does not flood the log. The caller's final check still shows the full number.
    if (!difference.empty() && ++disagreements <= 20)
        ADD_FAILURE() << test::kExtendedOperationNames[static_cast<int>(operation)] << " " << difference;
}

// The hardware is the oracle, which valgrind emulates in double precision.
class SoftExtendedAgainstX87 : public testing::Test {
protected:
    void SetUp() override { KORVALE_SKIP_UNDER_VALGRIND(); }
};

TEST_F(SoftExtendedAgainstX87, EdgeCasesOfEveryOperation) {
    const std::vector<X87Extended> edges = EdgeOperands();
    int disagreements = 0;
    long long compared = 0;
    for (int op = 0; op < kOperationCount; ++op) {
        const auto operation = static_cast<ExtendedOperation>(op);
        for (const X87Extended a : edges) {
            for (const X87Extended b : edges) {
                ExtendedOperands operands{a, b};
                // Every operation gets the same full set of fields, so the loops need no case for
                // each. The significands serve as ready-made bit patterns for the integer fields.
                operands.low = a.Significand();
                operands.high = b.Significand();
                for (int kind = 0; kind < 4; ++kind) {
                    operands.kind = kind;
                    ExpectAgreement(operation, operands, disagreements);
                    ++compared;
                }
            }
        }
    }
    // The outer values are the limit at which scaling gives infinity or zero, and the last
    // exponents inside it. 32 and 512 are the steps of tables B and C. The exponent travels in the
    // fifth field, where the integer test passes its kind; the loops above try only 0 to 3 there.
    for (const int n : {-5120, -5119, -4951, -4932, -512, -32, -27, -1, 0, 1, 27, 28, 32, 512, 4932, 5119, 5120}) {
        for (const X87Extended a : edges) {
            ExpectAgreement(ExtendedOperation::ScaleByPowerOfTen, {a, a, 0, 0, n}, disagreements);
            ++compared;
        }
    }
    EXPECT_EQ(disagreements, 0) << "of " << compared;
}

TEST_F(SoftExtendedAgainstX87, TiesAndCarriesAtEveryPlace) {
    int disagreements = 0;
    for (const auto& [a, b] : RoundingPairs()) {
        for (const ExtendedOperation operation : {ExtendedOperation::Add, ExtendedOperation::Subtract,
                                                  ExtendedOperation::Multiply, ExtendedOperation::Divide}) {
            ExpectAgreement(operation, {a, b}, disagreements);
            // Subtraction and division depend on the order. For addition, the swap also puts the
            // smaller operand first, so that either side has to be aligned.
            ExpectAgreement(operation, {b, a}, disagreements);
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST_F(SoftExtendedAgainstX87, IntegersAndDoublesAtTheirBoundaries) {
    int disagreements = 0;
    // The values surround the limits of signed and unsigned 32-bit and 64-bit integers. The last
    // is 2^53 + 1, the first integer that a double cannot hold but an extended number can, so a
    // detour through double would show.
    const std::uint64_t integers[] = {0,
                                      1,
                                      0x7FFFFFFF,
                                      0x80000000,
                                      0x7FFFFFFFFFFFFFFF,
                                      0x8000000000000000,
                                      0xFFFFFFFFFFFFFFFF,
                                      0x8000000000000001,
                                      0x0020000000000001};
    for (const std::uint64_t low : integers)
        for (const std::uint64_t high : integers)
            for (int kind = 0; kind < 4; ++kind)
                ExpectAgreement(ExtendedOperation::FromInteger, {0, 0, low, high, kind}, disagreements);
    // These are bit patterns, not numbers: zeros, both ends of the subnormal and the normal range,
    // infinities, NaNs and 0.1. The last four have float patterns in their low 32 bits, among them
    // the largest subnormal, the largest finite float and -infinity.
    const std::uint64_t doubles[] = {0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF,
                                     0x0010000000000000, 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000,
                                     0x7FF8000000000000, 0xFFF8000000000001, 0x7FF0000000000001, 0x3FB999999999999A,
                                     0x00000000007FFFFF, 0x7F7FFFFF,         0xFF800000,         0x7FC00001};
    for (const std::uint64_t low : doubles) {
        ExpectAgreement(ExtendedOperation::FromDouble, {0, 0, low}, disagreements);
        ExpectAgreement(ExtendedOperation::FromFloat, {0, 0, low}, disagreements);
    }
    EXPECT_EQ(disagreements, 0);
}
#endif

}  // namespace
}  // namespace korvale

// Inputs on which a fuzz target once found a fault, kept as ordinary tests.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "format_extended.h"
#include "test_support.h"

namespace korvale {
namespace {

using test::ForeignFloatingPointEnvironment;

// An extended number from its sign-and-exponent field and its significand.
Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    Extended v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

struct SignalingNaNCase {
    const char* name;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

// Classifying a signaling NaN raised the invalid-operation flag outside the
// conversion's own floating-point environment, so the caller saw it.
const SignalingNaNCase kSignalingNaNs[] = {
    {"Positive", 0x7FFF, 0x8000000000000001},
    {"Negative", 0xFFFF, 0x8000000000000001},
    {"FoundByFuzzing", 0xFFFF, 0xBDFF000000000095},
};

void PrintTo(const SignalingNaNCase& c, std::ostream* os) { *os << c.name; }

class FormatSignalingNaN : public testing::TestWithParam<SignalingNaNCase> {};

TEST_P(FormatSignalingNaN, GivesNanAndLeavesTheCallersFlags) {
    const Extended v = FromBits(GetParam().signAndExponent, GetParam().significand);
    std::string text;
    test::FloatingPointState before, after;
    {
        ForeignFloatingPointEnvironment caller;
        before = ForeignFloatingPointEnvironment::Current();
        text = FormatExtended(v);
        after = ForeignFloatingPointEnvironment::Current();
    }
    EXPECT_EQ(text, "NAN");
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_TRUE(after == before);
}

INSTANTIATE_TEST_SUITE_P(FuzzRegressions, FormatSignalingNaN, testing::ValuesIn(kSignalingNaNs),
                         [](const testing::TestParamInfo<SignalingNaNCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvale

// Inputs on which a fuzz target once found a fault, kept as ordinary tests.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "analysis/numbers/extended.h"
#ifdef KORVALE_HAS_X87_EXTENDED
#include "tests/support/floating_point_state.h"
#endif
#include "analysis/numbers/format_extended.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/session_analysis.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

#ifdef KORVALE_HAS_X87_EXTENDED
using test::FloatingPointState;
using test::ForeignFloatingPointEnvironment;
#endif

struct SignalingNaNCase {
    const char* name;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

// A signaling NaN reads as NaN, and formatting it leaves the caller's
// rounding and precision as they were (its flags are the caller's affair).
const SignalingNaNCase kSignalingNaNs[] = {
    {"Positive", 0x7FFF, 0x8000000000000001},
    {"Negative", 0xFFFF, 0x8000000000000001},
    {"FoundByFuzzing", 0xFFFF, 0xBDFF000000000095},
};

void PrintTo(const SignalingNaNCase& c, std::ostream* os) { *os << c.name; }

class FormatSignalingNaN : public testing::TestWithParam<SignalingNaNCase> {};

TEST_P(FormatSignalingNaN, GivesNanAndLeavesTheCallersControls) {
    const Extended v = Extended::FromBits(GetParam().signAndExponent, GetParam().significand);
#ifdef KORVALE_HAS_X87_EXTENDED
    std::string text;
    FloatingPointState before, after;
    {
        ForeignFloatingPointEnvironment caller;
        before = FloatingPointState::Now();
        text = FormatExtended(v, '.');
        after = FloatingPointState::Now();
    }
    EXPECT_EQ(text, "NAN");
    EXPECT_TRUE(after.SameControls(before));
#else
    EXPECT_EQ(FormatExtended(v, '.'), "NAN");
#endif
}

INSTANTIATE_TEST_SUITE_P(FuzzRegressions, FormatSignalingNaN, testing::ValuesIn(kSignalingNaNs),
                         [](const testing::TestParamInfo<SignalingNaNCase>& test) { return test.param.name; });

struct LongFractionCase {
    const char* name;
    std::string text;
    const char* value;         // the same number in a short text
    double tolerance = 1e-15;  // relative; a subnormal result has fewer digits
};

void PrintTo(const LongFractionCase& c, std::ostream* os) { *os << c.name; }

// A long fraction under a large negative exponent needs a scale beyond one
// pass through the power-of-ten tables; the scale was cut short there and an
// in-range value read as 0.
const LongFractionCase kLongFractions[] = {
    {"InRange", "1." + std::string(1300, '0') + "E-4499", "1e-4499"},
    {"NearTheNormalLimit", "3.4" + std::string(1000, '0') + "E-4932", "3.4e-4932"},
    {"FoundByFuzzing", "14.913519" + std::string(1300, '0') + "E-4499", "14.913519e-4499"},
    {"Subnormal", "1." + std::string(4000, '0') + "E-4940", "1e-4940", 1e-9},
    {"BelowTheRange", "1." + std::string(4000, '0') + "E-4999", "0"},
    {"BelowTheRangeBeyondTwoPasses", "0." + std::string(10300, '0') + "1", "0"},
};

class ParseLongFraction : public testing::TestWithParam<LongFractionCase> {};

TEST_P(ParseLongFraction, ScalesByTheWholeExponent) {
    KORVALE_SKIP_UNDER_VALGRIND();
    const Extended value = ParseExtended(GetParam().text, '.');
    const Extended reference = ParseExtended(GetParam().value, '.');
    if (reference == 0)
        EXPECT_EQ(value, 0);
    else
        EXPECT_NEAR(static_cast<double>(value / reference), 1.0, GetParam().tolerance) << value;
}

INSTANTIATE_TEST_SUITE_P(FuzzRegressions, ParseLongFraction, testing::ValuesIn(kLongFractions),
                         [](const testing::TestParamInfo<LongFractionCase>& test) { return test.param.name; });

// A log whose header comes after its rows is read twice; the second walk
// was set up while the first still held the floating-point environment, so
// the first gave the caller's environment back too early and the second then
// left its own behind.
#ifdef KORVALE_HAS_X87_EXTENDED
TEST(FuzzRegressions, SecondPassLeavesTheCallersFloatingPointEnvironment) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText log;
    log.SetLogText("80, 07-01-2026 15:00:01, 1, 60\r\n02, 07-01-2026 15:00:01, A, Framerate\r\n");
    ForeignFloatingPointEnvironment foreign;
    const auto before = FloatingPointState::Now();
    const SessionAnalysis analysis = AnalyzeSessions(log, SessionOptions{});
    EXPECT_TRUE(FloatingPointState::Now().SameControls(before));
    ASSERT_EQ(analysis.sessions.size(), 1u);
    EXPECT_EQ(analysis.sessions[0].column.column.number, 2);
}
#endif

// A value of more digits than the thousandths path takes went on
// multiplying its integer past its range before being handed on.
TEST(FuzzRegressions, LongDigitRunsGoToTheGeneralConversion) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText log;
    log.SetLogText("80, a, 1111111111111111111111111\r\n80, b, 1.0000000000000000000001\r\n");
    const SessionAnalysis analysis = AnalyzeSessions(log, SessionOptions{});
    EXPECT_EQ(analysis.pooled.samples, 2);
    ASSERT_TRUE(analysis.pooled.maximum.has_value());
    EXPECT_EQ(analysis.pooled.maximum->text, "1.11111111111111E24");
    EXPECT_EQ(analysis.pooled.minimum->text, "1");
}

}  // namespace
}  // namespace korvale

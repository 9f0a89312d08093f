// The shortest text of a double, against what std::to_chars writes where the
// C++ library has it, and a table that holds everywhere.

#include "analysis/report/shortest_double.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace korvale::cli {
namespace {

TEST(ShortestDouble, WritesTheShorterOfFixedAndScientific) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1e5, "1e+05"},
        {1e15, "1e+15"},
        {123456789012.0, "123456789012"},
        {0.1, "0.1"},
        {0.001, "0.001"},  // as long as "1e-03": fixed on a tie
        {0.0001, "1e-04"},
        {0.00012, "0.00012"},
        {1.5e-7, "1.5e-07"},
        {59.29303636363636, "59.29303636363636"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestDouble(value), text) << text;
}

#if defined(__cpp_lib_to_chars)
// Doubles of every exponent, drawn by their bits, and short decimals such as
// the figures are.
TEST(ShortestDouble, WritesWhatToCharsWrites) {
    std::mt19937_64 random(11);
    for (int n = 0; n < 200000; ++n) {
        double value;
        if (n % 2 == 0) {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) continue;
        } else {
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) /
                    static_cast<double>(std::uint64_t{1} << (random() % 40));
        }
        char text[64];
        const std::string expected(text, std::to_chars(text, text + sizeof text, value).ptr);
        ASSERT_EQ(ShortestDouble(value), expected);
    }
}
#endif

}  // namespace
}  // namespace korvale::cli

/*
 * FormatExtended and ParseExtended, called without a separator, are checked to follow the one last
 * given to SetDecimalSeparator: 2.5 is "2,5" under a comma and "2.5" under a full stop.
 */
#include "number_format.h"

#include <gtest/gtest.h>

#include "format_extended.h"
#include "parse_extended.h"
#include "test_support.h"

namespace korvale {
namespace {

TEST(DecimalSeparator, ConversionsFollowSeparatorInForce) {
    test::SeparatorScope restore('.');
    KORVALE_SKIP_UNDER_VALGRIND();
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatExtended(2.5L), "2,5");
    EXPECT_EQ(ParseExtended("2,5"), 2.5L);
    SetDecimalSeparator('.');
    EXPECT_EQ(FormatExtended(2.5L), "2.5");
    EXPECT_EQ(ParseExtended("2.5"), 2.5L);
}

}  // namespace
}  // namespace korvale

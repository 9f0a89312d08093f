// The time stamp reader of consecutive rows gives what a full read gives,
// whatever stamp comes after which.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

TEST(TimeStampReader, ReadsEachStampAsAFullReadDoes) {
    // In this order: the same minute read by its seconds alone, then every way
    // a stamp can differ from the minute before it.
    const std::vector<std::string> stamps = {
        "31-12-2025 23:59:58",
        "31-12-2025 23:59:59",
        "31-12-2025 23:59:60",  // no 60th second
        "31-12-2025 23:59:6x",
        "31-12-2025 23:59:5",
        "31-12-2025 23:59:590",
        "01-01-2026 00:00:00",  // the year turns
        "01-01-2026 00:00:09",
        "01-01-2026 00:00:00",  // a clock put back
        "bad",
        "01-01-2026 00:00:01",
        "01-01-2026 00:01:01",
        "29-02-2026 00:01:02",  // no such day
        "01-01-2026 00:01:02",
        "",
    };
    TimeStampReader reader;
    for (const std::string& stamp : stamps) EXPECT_EQ(reader.Read(stamp), ReadTimeStamp(stamp)) << stamp;
}

}  // namespace
}  // namespace korvale

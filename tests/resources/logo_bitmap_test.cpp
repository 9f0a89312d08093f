// The publisher's logo: a 137 x 32 BMP with 24 bits per pixel, whose headers
// hold exactly the values the window's picture data is made of.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <tuple>

#include "tests/resources/byte_reader.h"

namespace {

using namespace korvale_test;

constexpr int kWidth = 137;
constexpr int kHeight = 32;
constexpr std::size_t kRowBytes = 412;  // 137 * 3 = 411, filled up to a multiple of 4
constexpr std::size_t kPixelOffset = 54;
constexpr std::size_t kFileSize = 13238;

class LogoBitmap : public testing::Test {
protected:
    static void SetUpTestSuite() { logo_ = read_file(resource_path("logo.bmp")); }
    static const Bytes& logo() { return logo_; }

    // Colour of pixel (x, y), y counted from the top; rows are stored bottom-up.
    static std::tuple<int, int, int> pixel(int x, int y) {
        std::size_t at =
            kPixelOffset + static_cast<std::size_t>(kHeight - 1 - y) * kRowBytes + static_cast<std::size_t>(x) * 3;
        need(logo_, at, 3);
        return {logo_[at + 2], logo_[at + 1], logo_[at]};
    }

private:
    static inline Bytes logo_;
};

TEST_F(LogoBitmap, FileIsExactlyHeadersPlusPixelRows) {
    EXPECT_EQ(logo().size(), kFileSize);
    EXPECT_EQ(kPixelOffset + kRowBytes * kHeight, kFileSize);
}

struct HeaderField {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::int64_t expected;
};

TEST_F(LogoBitmap, HeaderFields) {
    ASSERT_EQ(text(logo(), 0, 2), "BM");
    const HeaderField fields[] = {
        // file header
        {"file size", 2, 4, 13238},
        {"reserved 1", 6, 2, 0},
        {"reserved 2", 8, 2, 0},
        {"pixel data offset", 10, 4, 54},
        // information header
        {"information header size", 14, 4, 40},
        {"width", 18, 4, 137},
        {"height (positive: rows bottom-up)", 22, 4, 32},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 24},
        {"compression (none)", 30, 4, 0},
        {"image size", 34, 4, 13184},
        {"horizontal pixels per metre", 38, 4, 3779},
        {"vertical pixels per metre", 42, 4, 3779},
        {"colours used (no colour table)", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(le(logo(), f.offset, f.width), f.expected) << f.name << " at offset " << f.offset;
    }
}

TEST_F(LogoBitmap, RowFillBytesAreZero) {
    for (int row = 0; row < kHeight; ++row) {
        std::size_t fill = kPixelOffset + static_cast<std::size_t>(row) * kRowBytes + kWidth * 3;
        EXPECT_EQ(logo().at(fill), 0) << "stored row " << row;
    }
}

// A wordmark on a plain background: the whole border is one colour and the
// middle holds something else.
TEST_F(LogoBitmap, WordmarkOnPlainBackground) {
    const auto background = pixel(0, 0);
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(pixel(x, 0), background) << "top edge, x " << x;
        EXPECT_EQ(pixel(x, kHeight - 1), background) << "bottom edge, x " << x;
    }
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(pixel(0, y), background) << "left edge, y " << y;
        EXPECT_EQ(pixel(kWidth - 1, y), background) << "right edge, y " << y;
    }
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) colours.insert(pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << "the logo is a blank rectangle";
}

}  // namespace

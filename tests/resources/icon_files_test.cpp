// The application icon: one PNG per size for the desktop, and korvale.ico for
// Windows with the same six sizes, each a 32-bit bitmap with alpha and mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/resources/byte_reader.h"

namespace {

using namespace korvale_test;

// The sizes in the order the icon group stores them.
constexpr int kSizes[] = {128, 64, 48, 32, 24, 16};

class IconPng : public testing::TestWithParam<int> {};

TEST_P(IconPng, HeaderNamesItsSizeAndRgba) {
    const int size = GetParam();
    const Bytes png = read_file(resource_path("icons/korvale-" + std::to_string(size) + ".png"));
    ASSERT_EQ(text(png, 0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR comes first: length 13, then width, height, bit depth, colour type,
    // compression, filter and interlace method, then the chunk's CRC.
    ASSERT_EQ(be32(png, 8), 13u);
    ASSERT_EQ(text(png, 12, 4), "IHDR");
    EXPECT_EQ(be32(png, 16), static_cast<std::uint32_t>(size)) << "width";
    EXPECT_EQ(be32(png, 20), static_cast<std::uint32_t>(size)) << "height";
    EXPECT_EQ(png.at(24), 8) << "bits per channel";
    EXPECT_EQ(png.at(25), 6) << "colour type: RGB with alpha";
    EXPECT_EQ(png.at(26), 0) << "compression method";
    EXPECT_EQ(png.at(27), 0) << "filter method";
    EXPECT_EQ(png.at(28), 0) << "interlace: none";
    EXPECT_EQ(be32(png, 29), crc32(png, 12, 17)) << "IHDR checksum";
    // and the file ends with an empty IEND chunk
    ASSERT_GE(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(be32(png, png.size() - 12), 0u);
    EXPECT_EQ(text(png, png.size() - 8, 4), "IEND");
}

INSTANTIATE_TEST_SUITE_P(EverySize, IconPng, testing::ValuesIn(kSizes),
                         [](const auto& test) { return "Px" + std::to_string(test.param); });

class IconFile : public testing::Test {
protected:
    static void SetUpTestSuite() { ico_ = read_file(resource_path("korvale.ico")); }
    static const Bytes& ico() { return ico_; }
    static std::size_t entry(int index) { return 6 + 16 * static_cast<std::size_t>(index); }
    static std::size_t mask_row_bytes(int size) { return static_cast<std::size_t>((size + 31) / 32 * 4); }

private:
    static inline Bytes ico_;
};

TEST_F(IconFile, DirectoryHoldsSixIcons) {
    EXPECT_EQ(le16(ico(), 0), 0) << "reserved";
    EXPECT_EQ(le16(ico(), 2), 1) << "type: icon";
    EXPECT_EQ(le16(ico(), 4), 6) << "image count";
}

// Each directory entry names its size, 32 bits per pixel, and the bytes of an
// uncompressed bitmap: info header, BGRA pixels, 1-bit AND mask. The images
// follow the directory back to back and fill the file.
TEST_F(IconFile, EntriesDescribeUncompressedBitmapsWithMask) {
    std::size_t next = entry(6);
    for (int i = 0; i < 6; ++i) {
        const int size = kSizes[i];
        SCOPED_TRACE("image " + std::to_string(i) + ", " + std::to_string(size) + " px");
        const std::size_t e = entry(i);
        EXPECT_EQ(ico().at(e), size) << "width";
        EXPECT_EQ(ico().at(e + 1), size) << "height";
        EXPECT_EQ(ico().at(e + 2), 0) << "palette colours";
        EXPECT_EQ(ico().at(e + 3), 0) << "reserved";
        EXPECT_EQ(le16(ico(), e + 4), 1) << "planes";
        EXPECT_EQ(le16(ico(), e + 6), 32) << "bits per pixel";
        const std::size_t n = static_cast<std::size_t>(size);
        const std::size_t bytes = 40 + n * n * 4 + mask_row_bytes(size) * n;
        EXPECT_EQ(le32(ico(), e + 8), bytes) << "image bytes";
        ASSERT_EQ(le32(ico(), e + 12), next) << "image offset";

        const std::size_t bmp = next;
        EXPECT_EQ(le32(ico(), bmp), 40u) << "info header size";
        EXPECT_EQ(le32(ico(), bmp + 4), n) << "bitmap width";
        EXPECT_EQ(le32(ico(), bmp + 8), 2 * n) << "bitmap height covers pixels and mask";
        EXPECT_EQ(le16(ico(), bmp + 12), 1) << "bitmap planes";
        EXPECT_EQ(le16(ico(), bmp + 14), 32) << "bitmap bits per pixel";
        EXPECT_EQ(le32(ico(), bmp + 16), 0u) << "compression: none";
        EXPECT_EQ(le32(ico(), bmp + 32), 0u) << "palette colours";
        next += bytes;
    }
    EXPECT_EQ(next, ico().size()) << "images fill the file";
}

// The alpha channel carries the shape: transparent around the display, opaque
// in the middle of its screen, and the AND mask marks exactly the pixels that
// are less than half opaque, for renderers that ignore alpha.
TEST_F(IconFile, AlphaAndMaskAgree) {
    for (int i = 0; i < 6; ++i) {
        const int size = kSizes[i];
        SCOPED_TRACE(std::to_string(size) + " px");
        const std::size_t bmp = le32(ico(), entry(i) + 12);
        const std::size_t n = static_cast<std::size_t>(size);
        const std::size_t pixels = bmp + 40;
        const std::size_t mask = pixels + n * n * 4;
        need(ico(), mask, mask_row_bytes(size) * n);
        int transparent = 0;
        int mismatches = 0;
        for (std::size_t row = 0; row < n; ++row) {  // stored bottom-up, in both parts
            for (std::size_t x = 0; x < n; ++x) {
                const int alpha = ico()[pixels + (row * n + x) * 4 + 3];
                const bool masked = (ico()[mask + row * mask_row_bytes(size) + x / 8] >> (7 - x % 8)) & 1;
                if (alpha == 0) ++transparent;
                if (masked != (alpha < 128)) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "pixels whose mask bit disagrees with their alpha";
        EXPECT_GT(transparent, 0) << "no transparent pixel: the alpha channel is lost";
        const std::size_t middle = pixels + ((n / 2) * n + n / 2) * 4;
        EXPECT_EQ(ico()[middle + 3], 255) << "the middle of the screen is opaque";
    }
}

}  // namespace

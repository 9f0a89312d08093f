/*
 * Checks the decoding of Windows-1252 bytes to Unicode, one byte at a time and for whole logs.
 * Each byte case goes through both the analysis table and the view's decoder, so the two cannot
 * drift apart on those bytes.
 */
#include "app/log_view/windows_1252.h"

#include <gtest/gtest.h>

#include <ostream>

#include "analysis/text/text_encoding.h"

namespace {

struct ByteCase {
    unsigned char byte;
    char16_t expected;
};

// Cast to int so that a failure shows the byte's number and not a raw character.
void PrintTo(const ByteCase& c, std::ostream* out) { *out << "byte " << static_cast<int>(c.byte); }

class Windows1252Test : public testing::TestWithParam<ByteCase> {};

TEST_P(Windows1252Test, DecodesByte) {
    const ByteCase& c = GetParam();
    EXPECT_EQ(korvale::Windows1252ToUnicode(c.byte), c.expected);
    const char byte = static_cast<char>(c.byte);
    // The length is passed explicitly, so byte 0x00 counts as a character and does not end the
    // text.
    EXPECT_EQ(DecodeWindows1252({&byte, 1}), QString(QChar(c.expected)));
}

// ASCII, the edges of the 0x80-0x9F block that differs from Latin-1, an
// undefined byte there, and Latin-1 above it (0xB0 is the degree sign of real logs).
INSTANTIATE_TEST_SUITE_P(Bytes, Windows1252Test,
                         testing::Values(ByteCase{0x00, 0x0000}, ByteCase{0x41, u'A'}, ByteCase{0x7F, 0x007F},
                                         ByteCase{0x80, u'€'}, ByteCase{0x81, 0x0081}, ByteCase{0x8A, u'Š'},
                                         ByteCase{0x96, u'–'}, ByteCase{0x9D, 0x009D}, ByteCase{0x9F, u'Ÿ'},
                                         ByteCase{0xA0, 0x00A0}, ByteCase{0xB0, u'°'}, ByteCase{0xFF, u'ÿ'}),
                         [](const testing::TestParamInfo<ByteCase>& test) {
                             return "Byte" + QString::number(test.param.byte, 16).toUpper().toStdString();
                         });

TEST(DecodeLogLines, WritesEachLineBreakAsNewline) {
    // A blank line keeps its own newline, and the final CR LF becomes one too.
    EXPECT_EQ(DecodeLogLines("45\xB0\r\n\r\nend\r\n"), QString::fromUtf8("45°\n\nend\n"));
    EXPECT_EQ(DecodeLogLines(""), QString());
}

}  // namespace

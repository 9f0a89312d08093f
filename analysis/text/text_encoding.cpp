/*
 * Converts Windows-1252 bytes to Unicode through one table of 256 code points that is built at
 * compile time. Both functions look bytes up there, and the UTF-8 one then encodes each code point
 * in one to three bytes.
 */
#include "analysis/text/text_encoding.h"

#include <array>

namespace korvale {
namespace {

// Bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every other byte has the code point of its own value (ASCII and Latin-1).
constexpr std::array<char16_t, 256> MakeTable() {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
    return table;
}

constexpr std::array<char16_t, 256> kTable = MakeTable();

}  // namespace

char16_t Windows1252ToUnicode(unsigned char byte) { return kTable[byte]; }

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // The cast matters where char is signed: byte 0xB0 would otherwise become a negative
        // index.
        const char16_t code = kTable[static_cast<unsigned char>(byte)];
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes carry 5 and 6 bits: 0xB0 becomes C2 B0.
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC. The table's entries are
            // 16 bits wide and hold no surrogates, so a four-byte form is not needed.
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace korvale

#include "analysis/text/line_breaks.h"

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace korvale {
namespace {

using Starts = std::vector<std::uint32_t>;

constexpr size_t kNoLimit = size_t{1} << 31;

// What the scanner and the normalization together make of a text.
struct Scanned {
    size_t textLength = 0;  // raw bytes before the first NUL
    Starts lineStarts;
    std::string normalized;
    bool operator==(const Scanned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scanned& s) {
    out << "text " << s.textLength << " bytes, starts {";
    for (const auto start : s.lineStarts) out << ' ' << start;
    out << " }, normalized \"";
    for (const char c : s.normalized) {
        if (c == '\r')
            out << "\\r";
        else if (c == '\n')
            out << "\\n";
        else
            out << c;
    }
    return out << '"';
}

// Feeds `raw` to a scanner in chunks of `chunk` bytes (0: all at once), as
// the loader does with what each read brings, then normalizes the text.
Scanned Scan(std::string_view raw, size_t chunk) {
    LineBreakScanner scanner(kNoLimit);
    Scanned result;
    if (chunk == 0) chunk = raw.size();
    for (size_t at = 0; at < raw.size() && !scanner.Ended(); at += chunk)
        result.textLength += scanner.Scan(raw.data() + at, std::min(chunk, raw.size() - at));
    scanner.Finish();
    result.lineStarts = scanner.TakeLineStarts();

    ByteBuffer buffer;
    buffer.Reserve(result.textLength + 1);
    if (result.textLength > 0) std::memcpy(buffer.data(), raw.data(), result.textLength);
    buffer.SetSize(result.textLength);
    NormalizeLineBreaks(buffer, scanner.NormalizedLength());
    result.normalized.assign(buffer.data(), buffer.size());
    EXPECT_EQ(scanner.NormalizedLength(), result.normalized.size());
    return result;
}

// The same, one byte at a time and without any cleverness.
Scanned Reference(std::string_view raw) {
    Scanned result;
    result.textLength = std::min(raw.size(), raw.find('\0'));
    result.lineStarts = {0};
    for (size_t i = 0; i < result.textLength; ++i) {
        const char c = raw[i];
        if (c != '\r' && c != '\n') {
            result.normalized += c;
            continue;
        }
        if (c == '\r' && i + 1 < result.textLength && raw[i + 1] == '\n') ++i;
        result.normalized += "\r\n";
        result.lineStarts.push_back(static_cast<std::uint32_t>(result.normalized.size()));
    }
    return result;
}

struct LayoutCase {
    const char* name;
    std::string raw;
    std::string normalized;
    Starts lineStarts;  // offsets in the normalized text
};

// Each text is fed whole and in chunks of 1, 2, 3, 16 and 17 bytes, so that
// chunk borders fall between a CR and its LF and across sixteen-byte blocks.
void ExpectLayouts(std::initializer_list<LayoutCase> cases) {
    for (const LayoutCase& c : cases) {
        const Scanned expected{std::min(c.raw.size(), c.raw.find('\0')), c.lineStarts, c.normalized};
        for (const size_t chunk : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{16}, size_t{17}})
            EXPECT_EQ(Scan(c.raw, chunk), expected) << c.name << ", chunks of " << chunk;
    }
}

TEST(LineBreaks, EachKindOfBreakBecomesCrLf) {
    ExpectLayouts({
        {"Empty", "", "", {0}},
        {"NoBreak", "abc", "abc", {0}},
        {"CrLf", "ab\r\ncd", "ab\r\ncd", {0, 4}},
        {"LoneCr", "ab\rcd", "ab\r\ncd", {0, 4}},
        {"LoneLf", "ab\ncd", "ab\r\ncd", {0, 4}},
        {"LfCr", "a\n\rb", "a\r\n\r\nb", {0, 3, 5}},
        {"CrCrLf", "a\r\r\nb", "a\r\n\r\nb", {0, 3, 5}},
        {"OtherControlBytesKept",
         "a\t\x0B\x0C\x1A"
         "b",
         "a\t\x0B\x0C\x1A"
         "b",
         {0}},
    });
}

TEST(LineBreaks, FinalBreaks) {
    ExpectLayouts({
        {"FinalCrLf", "a\r\n", "a\r\n", {0, 3}},
        {"FinalLoneCr", "a\r", "a\r\n", {0, 3}},
        {"FinalLoneLf", "a\n", "a\r\n", {0, 3}},
        {"OnlyLoneCrs", "\r\r", "\r\n\r\n", {0, 2, 4}},
    });
}

TEST(LineBreaks, NulEndsText) {
    ExpectLayouts({
        {"NulEndsText", std::string("a\nb\0c\nd", 7), "a\r\nb", {0, 3}},
        {"NulAfterLoneCr", std::string("a\r\0\n", 4), "a\r\n", {0, 3}},
        {"NulFirst", std::string("\0\n", 2), "", {0}},
    });
}

TEST(LineBreaks, BreaksAtBlockBorders) {
    ExpectLayouts({
        {"CrLfAcrossBlock",
         std::string(15, 'x') + "\r\n" + std::string(15, 'y'),
         std::string(15, 'x') + "\r\n" + std::string(15, 'y'),
         {0, 17}},
        {"LoneCrEndsBlock",
         std::string(15, 'x') + "\r" + std::string(16, 'y') + "\n",
         std::string(15, 'x') + "\r\n" + std::string(16, 'y') + "\r\n",
         {0, 17, 35}},
        {"ManyBreaksInOneBlock",
         "\n\r\n\r\r\n\n\n\r\r\r\n\n\n\r\n\r",
         "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26}},
    });
}

TEST(LineBreaks, RandomTextsInRandomChunksMatchByteByByteReading) {
    // Texts dense in breaks, now and then a NUL, cut into chunks of any size:
    // the places where a CR, its LF and a block or chunk border can meet.
    std::mt19937 random(7411);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', ' '};
    for (int round = 0; round < 3000; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 80)(random);
        std::string raw;
        for (int i = 0; i < length; ++i)
            raw += alphabet[std::uniform_int_distribution<size_t>(0, std::size(alphabet) - 1)(random)];
        if (round % 10 == 0 && length > 0) raw[std::uniform_int_distribution<size_t>(0, raw.size() - 1)(random)] = '\0';
        const size_t chunk = std::uniform_int_distribution<size_t>(1, 40)(random);
        const Scanned expected = Reference(raw);
        ASSERT_EQ(Scan(raw, chunk), expected) << "round " << round << ", chunk " << chunk;
        ASSERT_EQ(Scan(raw, 0), expected) << "round " << round;
    }
}

TEST(LineBreaks, NormalizingGrowsBufferBeyondItsPage) {
    // Every lone LF becomes two bytes; the text doubles past its first mapping.
    const std::string raw(5000, '\n');
    const Scanned scanned = Scan(raw, 0);
    EXPECT_EQ(scanned.normalized.size(), 10000u);
    EXPECT_EQ(scanned.normalized.find_first_not_of("\r\n"), std::string::npos);
    EXPECT_EQ(scanned.normalized.find("\n\n"), std::string::npos);
    EXPECT_EQ(scanned.lineStarts.size(), 5001u);
}

TEST(LineBreaks, NothingIsScannedAfterNul) {
    LineBreakScanner scanner(kNoLimit);
    EXPECT_EQ(scanner.Scan("ab\0cd", 5), 2u);
    EXPECT_TRUE(scanner.Ended());
    EXPECT_EQ(scanner.Scan("\n\n", 2), 0u);
    scanner.Finish();
    EXPECT_EQ(scanner.NormalizedLength(), 2u);
    EXPECT_EQ(scanner.TakeLineStarts(), Starts{0});
}

// The limit applies to the normalized length, break bytes included.
TEST(LineBreaks, ExceededOnceNormalizedTextIsLongerThanCapacity) {
    struct CapacityCase {
        std::string raw;
        size_t capacity;
        bool exceeded;
    };
    const CapacityCase cases[] = {
        {"abc", 3, false},
        {"abc", 2, true},
        {"a\nb", 4, false},
        {"a\nb", 3, true},
        {"a\r\nb", 4, false},
        {"a\r", 2, true},
        {"a\r", 3, false},
        {"\n\n\n", 5, true},
        {"\n\n\n", 6, false},
        {"", 0, false},
        {std::string("ab\0cdef", 7), 2, false},
    };
    for (const CapacityCase& c : cases) {
        LineBreakScanner scanner(c.capacity);
        scanner.Scan(c.raw.data(), c.raw.size());
        scanner.Finish();
        EXPECT_EQ(scanner.Exceeded(), c.exceeded) << ::testing::PrintToString(c.raw) << ", capacity " << c.capacity;
    }
}

}  // namespace
}  // namespace korvale

// LogText against a naive splitter: the text ends at the first NUL; CR LF, a
// lone CR and a lone LF each end a line; an empty last line is not counted;
// a line is seen as at most 4096 characters. The line-break scanner, fed the
// same text in chunks as a file read delivers it, finds the same lines.
//
// Input: byte 0 bits 1-7 choose how the text is cut into chunks; bit 0 how
// the rest becomes the text. Clear: the bytes as they are. Set: the byte 0xFF
// followed by a count byte c stands for (c + 1) * 24 copies of 'x', so that
// lines around and past 4096 characters are cheap to reach.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "analysis/text/line_breaks.h"
#include "analysis/text/log_text.h"

namespace {

constexpr size_t kExpandedLimit = size_t{64} << 10;

std::string BuildText(const std::uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) return std::string(raw);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Past 64 KiB more runs only slow the search down.
        if (static_cast<unsigned char>(raw[i]) == 0xFF && i + 1 < raw.size() && text.size() < kExpandedLimit) {
            text.append((static_cast<unsigned char>(raw[++i]) + size_t{1}) * 24, 'x');
        } else {
            text += raw[i];
        }
    }
    return text;
}

struct NaiveLog {
    std::vector<std::string> lines;     // whole, uncut
    std::string normalized;             // every break CR LF
    size_t rawLength = 0;               // bytes before the first NUL
    std::vector<std::uint32_t> starts;  // where each line starts in `normalized`, an empty last one too
};

NaiveLog Split(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    NaiveLog log;
    log.rawLength = text.size();
    size_t begin = 0;
    while (true) {
        log.starts.push_back(static_cast<std::uint32_t>(log.normalized.size()));
        const size_t at = text.find_first_of("\r\n", begin);
        const std::string_view line =
            text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin);
        log.lines.emplace_back(line);
        log.normalized += line;
        if (at == std::string_view::npos) break;
        log.normalized += "\r\n";
        begin = at + 1;
        if (text[at] == '\r' && begin < text.size() && text[begin] == '\n') ++begin;
    }
    if (log.lines.back().empty()) log.lines.pop_back();
    return log;
}

// Feeds the text to a LineBreakScanner in chunks, as a file read delivers
// it, and checks what the scanner found.
void CheckChunkedScan(const std::string& text, const NaiveLog& expected, unsigned seed) {
    korvale::LineBreakScanner scanner(korvale::LogText::kCapacity);
    size_t at = 0;
    size_t taken = 0;
    std::uint32_t state = seed * 2654435761u + 1;
    const size_t fixedChunk = 1 + seed % 24;
    while (at < text.size()) {
        state = state * 1103515245u + 12345u;
        // Odd seeds cut into chunks of one size, even ones into ever-changing
        // sizes, empty chunks included.
        const size_t chunk = std::min(text.size() - at, (seed & 1) ? fixedChunk : size_t{(state >> 16) % 41});
        const size_t got = scanner.Scan(text.data() + at, chunk);
        KORVALE_CHECK(got <= chunk, std::to_string(got));
        if (!scanner.Ended()) KORVALE_CHECK(got == chunk, std::to_string(got) + " of " + std::to_string(chunk));
        taken += got;
        at += chunk;
    }
    scanner.Finish();
    KORVALE_CHECK(taken == expected.rawLength, std::to_string(taken));
    KORVALE_CHECK(scanner.Ended() == (text.find('\0') != std::string::npos), "NUL not seen");
    KORVALE_CHECK(!scanner.Exceeded(), "capacity");
    KORVALE_CHECK(scanner.NormalizedLength() == expected.normalized.size(), std::to_string(scanner.NormalizedLength()));
    KORVALE_CHECK(scanner.TakeLineStarts() == expected.starts, "line starts differ, seed " + std::to_string(seed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = BuildText(data, size);
    const NaiveLog expected = Split(text);

    CheckChunkedScan(text, expected, data[0] >> 1);

    korvale::LogText log;
    log.SetLogText(text);
    KORVALE_CHECK(log.Text() == expected.normalized, std::string(log.Text()));
    KORVALE_CHECK(log.LineCount() == static_cast<int>(expected.lines.size()), std::to_string(log.LineCount()));
    for (int i = 0; i < log.LineCount(); ++i) {
        const std::string& whole = expected.lines[static_cast<size_t>(i)];
        const std::string cut = whole.substr(0, korvale::LogText::kLineLimit);
        KORVALE_CHECK(log.LineAt(i) == cut, "line " + std::to_string(i) + ": " + log.LineAt(i));
        KORVALE_CHECK(log.LineView(i) == cut, "line " + std::to_string(i));
        KORVALE_CHECK(log.FullLine(i) == whole, "line " + std::to_string(i));
    }

    // The same text again changes nothing; so does the text already normalized.
    KORVALE_CHECK(!log.SetLogText(text), "second load reported a change");
    KORVALE_CHECK(!log.SetLogText(expected.normalized), "normalized text reported a change");
    KORVALE_CHECK(log.LineCount() == static_cast<int>(expected.lines.size()), std::to_string(log.LineCount()));

    log.ClearLog();
    KORVALE_CHECK(log.LineCount() == 0, std::to_string(log.LineCount()));
    KORVALE_CHECK(log.Text().empty(), std::string(log.Text()));
    return 0;
}

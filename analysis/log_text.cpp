/*
 * Takes in a log's text from a file or from memory, lets a LineBreakScanner find its lines, and
 * swaps text and line index in together. Both ways in end in Replace, so a failure while reading
 * or scanning leaves the held text as it was. The line readers then cut views out of the one
 * buffer by the line starts.
 */
#include "log_text.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "log_file.h"

namespace korvale {
namespace {

void CheckCapacity(const LineBreakScanner& scanner) {
    if (scanner.Exceeded()) ThrowTextExceedsCapacity();
}

// Reads until the end of the file, which may lie past the size it had when
// opened (a recorder still appending), and finds its lines chunk by chunk as
// they arrive. Stops early at a NUL byte, since the text ends there anyway.
ByteBuffer ReadWhole(LogFile& file, LineBreakScanner& scanner) {
    ByteBuffer bytes;
    // The extra byte leaves room for the read that returns 0, so a file that has not grown needs
    // no second allocation.
    bytes.Reserve(std::min(file.SizeAtOpen(), LogText::kCapacity) + 1);
    size_t filled = 0;
    while (!scanner.Ended()) {
        if (filled == bytes.capacity()) bytes.Reserve(filled + std::max(filled / 2, LogFile::kReadChunk));
        const size_t got = file.Read(bytes.data() + filled, std::min(bytes.capacity() - filled, LogFile::kReadChunk));
        if (got == 0) break;
        filled += scanner.Scan(bytes.data() + filled, got);
        // Checked after each chunk, so that a file too large fails before it is read to its end.
        CheckCapacity(scanner);
    }
    scanner.Finish();
    CheckCapacity(scanner);
    bytes.SetSize(filled);
    return bytes;
}

}  // namespace

void ThrowTextExceedsCapacity() { throw EInvalidOperation("Text exceeds memo capacity"); }

bool LogText::LoadLogFile(const std::string& fileName) {
    LogFile file(fileName);
    LineBreakScanner scanner(kCapacity);
    ByteBuffer bytes = ReadWhole(file, scanner);
    return Replace(std::move(bytes), scanner);
}
bool LogText::SetLogText(std::string_view text) {
    LineBreakScanner scanner(kCapacity);
    const size_t length = scanner.Scan(text.data(), text.size());
    scanner.Finish();
    CheckCapacity(scanner);
    // A fresh buffer, so `text` may even be a view of the text held now.
    ByteBuffer bytes;
    bytes.Reserve(length + 1);
    std::memcpy(bytes.data(), text.data(), length);
    bytes.SetSize(length);
    return Replace(std::move(bytes), scanner);
}

bool LogText::Replace(ByteBuffer raw, LineBreakScanner& scanner) {
    // Comes before the comparison: the held text has CR LF breaks, so the same log with bare LF
    // would otherwise count as changed.
    NormalizeLineBreaks(raw, scanner.NormalizedLength());
    if (raw.size() == text_.size() && (raw.size() == 0 || std::memcmp(raw.data(), text_.data(), raw.size()) == 0))
        return false;
    text_ = std::move(raw);
    lineStarts_ = scanner.TakeLineStarts();
    return true;
}

void LogText::ClearLog() {
    text_ = ByteBuffer();
    // One start at 0 remains, since LineCount calls back() on the index; with an empty text it
    // gives 0 lines.
    lineStarts_.assign(1, 0);
}

int LogText::LineCount() const {
    const auto lines = static_cast<int>(lineStarts_.size());
    // A last start at the text's end is an empty line: "a" CR LF has starts 0 and 3 and size 3, so
    // it counts 1.
    return lineStarts_.back() == text_.size() ? lines - 1 : lines;
}

std::string_view LogText::FullLine(int index) const {
    const auto i = static_cast<size_t>(index);
    const size_t begin = lineStarts_[i];
    // The 2 drops the line's CR LF; the last line has no following start and runs to the end of
    // the text.
    const size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] - 2 : text_.size();
    return {text_.data() + begin, end - begin};
}

std::string_view LogText::LineView(int index) const {
    const std::string_view line = FullLine(index);
    return line.substr(0, kLineLimit);
}

std::string LogText::LineAt(int index) const { return std::string(LineView(index)); }

}  // namespace korvale

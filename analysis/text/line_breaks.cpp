#include "analysis/text/line_breaks.h"

#include <new>

#include "analysis/text/byte_buffer.h"

namespace korvale {

void LineBreakScanner::OnBreak(size_t nextLineStart) {
    const size_t start = nextLineStart + finder_.LoneBreaks();
    // Offsets beyond the capacity are never kept: the text is refused then.
    if (start <= capacity_) lineStarts_.push_back(static_cast<std::uint32_t>(start));
}

void LineBreakScanner::Expect(size_t lines) {
    if (lines <= lineStarts_.capacity()) return;
    try {
        lineStarts_.reserve(lines);
    } catch (const std::bad_alloc&) {
        return;  // an estimate too high for this machine: grown in steps, as it needs
    }
    AdviseHugePages(lineStarts_.data(), lineStarts_.capacity() * sizeof(std::uint32_t));
}

size_t LineBreakScanner::Scan(const char* bytes, size_t size) {
    return finder_.Scan(bytes, size, [this](size_t, size_t next) { OnBreak(next); });
}

void LineBreakScanner::Finish() {
    finder_.Finish([this](size_t, size_t next) { OnBreak(next); });
}

void NormalizeLineBreaks(ByteBuffer& text, size_t normalizedLength) {
    if (normalizedLength == text.size()) return;
    text.Reserve(normalizedLength);
    NormalizeLineBreaks(text.data(), text.size(), normalizedLength);
    text.SetSize(normalizedLength);
}

void NormalizeLineBreaks(char* data, size_t rawLength, size_t normalizedLength) {
    // Back to front, so that every byte is read before its place is written.
    size_t write = normalizedLength;
    size_t read = rawLength;
    while (read > 0) {
        const char c = data[--read];
        if (c == '\n') {
            data[--write] = '\n';
            data[--write] = '\r';
            if (read > 0 && data[read - 1] == '\r') --read;
        } else if (c == '\r') {
            data[--write] = '\n';
            data[--write] = '\r';
        } else {
            data[--write] = c;
        }
    }
}

}  // namespace korvale

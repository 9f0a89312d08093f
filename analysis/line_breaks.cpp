#include "line_breaks.h"

#include <cstring>

namespace korvale {

namespace {

// The first `c` at or after `from`, or `end`.
const char* Find(const char* from, const char* end, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace

bool MeasureLineBreaks(std::string_view raw, size_t capacity, LineLayout& layout) {
    layout.lineStarts.assign(1, 0);
    const char* const begin = raw.data();
    const char* const end = begin + raw.size();
    size_t added = 0;  // bytes that normalization inserts before the current position
    const char* cursor = begin;
    // The next CR and LF are each searched for only once the cursor has passed
    // them, so a text with one kind of break is not rescanned for the other.
    const char* nextCr = Find(cursor, end, '\r');
    const char* nextLf = Find(cursor, end, '\n');
    while (true) {
        if (nextCr < cursor) nextCr = Find(cursor, end, '\r');
        if (nextLf < cursor) nextLf = Find(cursor, end, '\n');
        const char* breakAt = nextCr < nextLf ? nextCr : nextLf;
        if (breakAt == end) break;
        const char* next = breakAt + 1;
        if (breakAt == nextCr && next == nextLf) {
            ++next;  // CR LF: already normalized
        } else {
            ++added;  // a lone CR or LF becomes CR LF
        }
        const size_t start = static_cast<size_t>(next - begin) + added;
        if (start > capacity) return false;
        layout.lineStarts.push_back(static_cast<std::uint32_t>(start));
        cursor = next;
    }
    layout.normalizedLength = raw.size() + added;
    return layout.normalizedLength <= capacity;
}

void NormalizeLineBreaks(ByteBuffer& text, size_t normalizedLength) {
    const size_t rawLength = text.size();
    if (normalizedLength == rawLength) return;
    text.Reserve(normalizedLength);
    char* data = text.data();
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
    text.SetSize(normalizedLength);
}

}  // namespace korvale

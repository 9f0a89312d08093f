#pragma once
// Line breaks of a log text: CR LF, a lone CR and a lone LF each end one line,
// and the stored text writes every break as CR LF. The text ends before its
// first NUL byte.

#include <cstdint>
#include <vector>

#include "byte_buffer.h"

namespace korvale {

// Finds the lines of a text as its bytes arrive, chunk after chunk, while they
// are still in the cache: where each line starts once every break is CR LF,
// and how long the text then is.
class LineBreakScanner {
public:
    explicit LineBreakScanner(size_t capacity);

    // Scans the bytes that follow those scanned so far. Returns how many of
    // them belong to the text: fewer than `size` when a NUL ends it.
    size_t Scan(const char* bytes, size_t size);
    // True once a NUL has ended the text; later bytes are not part of it.
    bool Ended() const { return ended_; }
    // True once the normalized text would exceed the capacity.
    bool Exceeded() const { return normalizedLength_ > capacity_; }

    // Completes the scan; call once, after the last chunk.
    void Finish();
    size_t NormalizedLength() const { return normalizedLength_; }
    std::vector<std::uint32_t> TakeLineStarts() { return std::move(lineStarts_); }

private:
    void LineStartsAt(size_t normalizedOffset);

    size_t capacity_;
    size_t scanned_ = 0;           // raw bytes of the text scanned so far
    size_t normalizedLength_ = 0;  // scanned_ plus the bytes normalization inserts
    bool pendingCr_ = false;       // the last byte scanned was a CR whose partner is not seen yet
    bool ended_ = false;
    std::vector<std::uint32_t> lineStarts_{0};
};

// Rewrites the text in place so that every line break is CR LF, growing the
// buffer to `normalizedLength` (from LineBreakScanner) as needed.
void NormalizeLineBreaks(ByteBuffer& text, size_t normalizedLength);

}  // namespace korvale

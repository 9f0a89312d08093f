#pragma once
// Line breaks of a log text: CR LF, a lone CR and a lone LF each end one line,
// and the stored text writes every break as CR LF. The text ends before its
// first NUL byte.

#include <cstdint>
#include <vector>

#include "analysis/text/byte_buffer.h"
#include "analysis/text/byte_scan.h"

namespace korvale {

// Finds the line breaks of a text delivered chunk after chunk, as a file read
// delivers it, while each chunk is still in the cache.
class BreakFinder {
public:
    // Scans the bytes that follow those scanned so far and calls
    // onBreak(breakAt, nextLineStart) for each break, both offsets counted
    // from the first byte ever scanned (a CR LF gives nextLineStart = breakAt + 2).
    // Returns how many of the bytes belong to the text: fewer than `size`
    // when a NUL ends it.
    template <class OnBreak>
    size_t Scan(const char* bytes, size_t size, OnBreak&& onBreak);
    // Reports a CR left waiting at the very end; call once, after the last chunk.
    template <class OnBreak>
    void Finish(OnBreak&& onBreak);

    // True once a NUL has ended the text; later bytes are not part of it.
    bool Ended() const { return ended_; }
    // The bytes of the text scanned so far.
    size_t Scanned() const { return scanned_; }
    // Lone CRs and LFs reported so far: the bytes that writing every break as
    // CR LF adds. Already counted for the break being reported.
    size_t LoneBreaks() const { return loneBreaks_; }
    // The length of the text scanned so far once every break is CR LF.
    size_t NormalizedLength() const { return scanned_ + loneBreaks_; }

private:
    static constexpr size_t kBlock = 64;

    template <class OnBreak>
    void Report(size_t breakAt, size_t nextLineStart, OnBreak& onBreak) {
        if (nextLineStart - breakAt == 1) ++loneBreaks_;
        onBreak(breakAt, nextLineStart);
    }

    static std::uint64_t SpecialBytesOfTail(const char* bytes, size_t count) {
        std::uint64_t mask = 0;
        for (size_t k = 0; k < count; ++k)
            if (bytes[k] == '\r' || bytes[k] == '\n' || bytes[k] == '\0') mask |= std::uint64_t{1} << k;
        return mask;
    }

    size_t scanned_ = 0;
    size_t loneBreaks_ = 0;
    bool pendingCr_ = false;  // the last byte scanned was a CR whose partner is not seen yet
    bool ended_ = false;
};

template <class OnBreak>
size_t BreakFinder::Scan(const char* bytes, size_t size, OnBreak&& onBreak) {
    if (ended_ || size == 0) return 0;
    size_t i = 0;
    if (pendingCr_) {
        pendingCr_ = false;
        if (bytes[0] == '\n') i = 1;  // the LF of a CR LF split between two chunks
        Report(scanned_ - 1, scanned_ + i, onBreak);
    }
    while (i < size) {
        i += FastestByteScanForm().skipOrdinaryBlocks(bytes + i, size - i);
        if (i == size) break;
        const size_t blockStart = i;
        const size_t blockLength = size - i >= kBlock ? kBlock : size - i;
        std::uint64_t mask =
            blockLength == kBlock ? SpecialBytes(bytes + i) : SpecialBytesOfTail(bytes + i, blockLength);
        i = blockStart + blockLength;
        for (size_t consumed = blockStart; mask != 0; mask &= mask - 1) {
            const size_t at = blockStart + static_cast<size_t>(__builtin_ctzll(mask));
            if (at < consumed) continue;  // the LF of a CR LF already taken
            const char c = bytes[at];
            if (c == '\0') {
                ended_ = true;
                scanned_ += at;
                return at;
            }
            size_t after = at + 1;
            if (c == '\r') {
                if (after == size) {
                    pendingCr_ = true;
                    break;
                }
                if (bytes[after] == '\n') ++after;
            }
            Report(scanned_ + at, scanned_ + after, onBreak);
            consumed = after;
            if (after > i) i = after;  // a CR LF straddling two blocks
        }
    }
    scanned_ += size;
    return size;
}

template <class OnBreak>
void BreakFinder::Finish(OnBreak&& onBreak) {
    if (pendingCr_) {
        pendingCr_ = false;
        Report(scanned_ - 1, scanned_, onBreak);  // a lone CR at the very end
    }
}

// Builds the line index of a text as its chunks arrive: where each line
// starts once every break is CR LF, and how long the text then is.
class LineBreakScanner {
public:
    explicit LineBreakScanner(size_t capacity) : capacity_(capacity) {}

    // Scans the next chunk; returns how many of its bytes belong to the text.
    size_t Scan(const char* bytes, size_t size);
    // Completes the scan; call once, after the last chunk.
    void Finish();

    bool Ended() const { return finder_.Ended(); }
    // True once the normalized text would exceed the capacity.
    bool Exceeded() const { return NormalizedLength() > capacity_; }
    size_t NormalizedLength() const { return finder_.NormalizedLength(); }
    std::vector<std::uint32_t> TakeLineStarts() { return std::move(lineStarts_); }
    // The line starts found so far.
    size_t LinesFound() const { return lineStarts_.size(); }
    // Room for about `lines` line starts at once: grown in steps, the index
    // of a large text would fill fresh memory a page fault at a time.
    void Expect(size_t lines);

private:
    void OnBreak(size_t nextLineStart);

    size_t capacity_;
    BreakFinder finder_;
    std::vector<std::uint32_t> lineStarts_{0};
};

// Rewrites the text in place so that every line break is CR LF, growing the
// buffer to `normalizedLength` (from LineBreakScanner) as needed.
void NormalizeLineBreaks(ByteBuffer& text, size_t normalizedLength);
// The same for the `rawLength` bytes at `data`, which must have room for `normalizedLength`.
void NormalizeLineBreaks(char* data, size_t rawLength, size_t normalizedLength);

}  // namespace korvale

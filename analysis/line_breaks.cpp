#include "line_breaks.h"

#include <emmintrin.h>

#include <algorithm>

namespace korvale {

namespace {

// Bit i set where block[i] is CR, LF or NUL: one test for sixteen bytes, so
// the usual run of ordinary characters costs a few instructions per block.
unsigned SpecialBytes(const char* block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                         _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
}

constexpr size_t kBlock = 16;

}  // namespace

LineBreakScanner::LineBreakScanner(size_t capacity) : capacity_(capacity) {}

void LineBreakScanner::LineStartsAt(size_t normalizedOffset) {
    // Offsets beyond the capacity are never kept: the text is refused then.
    if (normalizedOffset <= capacity_) lineStarts_.push_back(static_cast<std::uint32_t>(normalizedOffset));
}

size_t LineBreakScanner::Scan(const char* bytes, size_t size) {
    if (ended_) return 0;
    size_t i = 0;
    if (pendingCr_ && size > 0) {
        pendingCr_ = false;
        if (bytes[0] == '\n') {
            i = 1;  // the LF completing a CR LF split between two chunks
        } else {
            ++normalizedLength_;
        }
        LineStartsAt(scanned_ + i + normalizedLength_ - scanned_);
    }
    // Bytes before `i` are accounted for; `added` is what normalization inserts before them.
    size_t added = normalizedLength_ - scanned_;
    while (i < size) {
        unsigned mask = 0;
        size_t blockStart = i;
        if (size - i >= kBlock) {
            mask = SpecialBytes(bytes + i);
            if (mask == 0) {
                i += kBlock;
                continue;
            }
        } else {
            for (size_t k = i; k < size; ++k) {
                const char c = bytes[k];
                if (c == '\r' || c == '\n' || c == '\0') mask |= 1u << (k - i);
            }
            if (mask == 0) {
                i = size;
                break;
            }
        }
        size_t next = blockStart + kBlock;
        while (mask != 0) {
            const size_t at = blockStart + static_cast<size_t>(__builtin_ctz(mask));
            mask &= mask - 1;
            if (at < i) continue;  // the LF of a CR LF already taken
            const char c = bytes[at];
            if (c == '\0') {
                ended_ = true;
                scanned_ += at;
                normalizedLength_ = scanned_ + added;
                return at;
            }
            size_t after = at + 1;
            if (c == '\r') {
                if (after == size) {
                    pendingCr_ = true;
                    i = after;
                    break;
                }
                if (bytes[after] == '\n')
                    ++after;
                else
                    ++added;
            } else {
                ++added;  // a lone LF
            }
            LineStartsAt(scanned_ + after + added);
            i = after;
        }
        i = std::max(i, std::min(next, size));
    }
    scanned_ += size;
    normalizedLength_ = scanned_ + added;
    return size;
}

void LineBreakScanner::Finish() {
    if (pendingCr_) {
        pendingCr_ = false;
        ++normalizedLength_;  // a lone CR at the very end
        LineStartsAt(normalizedLength_);
    }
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

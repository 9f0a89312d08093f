#pragma once
// The scans over log bytes that a big log spends its time in. Each comes in
// a plain form, built for every processor, and on x86-64 in an SSE2 form,
// which every x86-64 processor has, and an AVX2 form, which most have. A
// vector form runs only where the processor has it; the tests hold each
// against the plain one.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace korvale {

struct ByteScanForm {
    const char* name;
    // How many whole 64-byte blocks at the start of the bytes hold no byte of
    // 13 or below (CR, LF and NUL are, other control characters are rare in a
    // log): a multiple of 64.
    size_t (*skipOrdinaryBlocks)(const char* bytes, size_t size);
    // Where the byte after the index-th comma from `from` lies (index 1 or
    // more), or npos when there are fewer commas.
    size_t (*fieldStart)(const char* bytes, size_t size, size_t index, size_t from);
};

// Every form this processor runs, the plain one first.
std::vector<ByteScanForm> RunnableByteScanForms();
// The fastest of them, chosen once.
const ByteScanForm& FastestByteScanForm();

// Bit i set where block[i] of a 64-byte block is CR, LF or NUL. Inline, as a
// scan for line breaks asks it about every line.
inline std::uint64_t SpecialBytesPlain(const char* block) {
    std::uint64_t mask = 0;
    for (unsigned k = 0; k < 64; ++k) {
        const char c = block[k];
        if (c == '\r' || c == '\n' || c == '\0') mask |= std::uint64_t{1} << k;
    }
    return mask;
}

#if defined(__x86_64__)
inline std::uint64_t SpecialBytesSse2(const char* block) {
    std::uint64_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
            _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(special))) << (16 * k);
    }
    return mask;
}
#endif

inline std::uint64_t SpecialBytes(const char* block) {
#if defined(__x86_64__)
    return SpecialBytesSse2(block);
#else
    return SpecialBytesPlain(block);
#endif
}

// Bit i set where block[i] of a 16-byte block is a comma: the fields of a
// capture's row, read a block at a time.
inline std::uint32_t CommaBytesPlain(const char* block) {
    std::uint32_t mask = 0;
    for (unsigned k = 0; k < 16; ++k)
        if (block[k] == ',') mask |= std::uint32_t{1} << k;
    return mask;
}

#if defined(__x86_64__)
inline std::uint32_t CommaBytesSse2(const char* block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
}
#endif

inline std::uint32_t CommaBytes(const char* block) {
#if defined(__x86_64__)
    return CommaBytesSse2(block);
#else
    return CommaBytesPlain(block);
#endif
}

}  // namespace korvale

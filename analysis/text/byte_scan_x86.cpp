#include <immintrin.h>

#include <string_view>

#include "analysis/text/byte_scan_forms.h"

namespace korvale {
namespace {

constexpr size_t kBlock = 64;

unsigned CommasOf16(const char* bytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(','))));
}

size_t FieldStartInTail(const char* bytes, size_t size, size_t index, size_t i) {
    for (; i < size; ++i)
        if (bytes[i] == ',' && --index == 0) return i + 1;
    return std::string_view::npos;
}

// Each comma is a byte of 0xFF in the comparison, so subtracting the four
// comparisons counts commas per byte position, and a sum of absolute
// differences adds those counts up.
size_t CommaCountOf64(const char* bytes) {
    const __m128i comma = _mm_set1_epi8(',');
    __m128i perByte = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
        perByte = _mm_sub_epi8(perByte, _mm_cmpeq_epi8(block, comma));
    }
    const __m128i sums = _mm_sad_epu8(perByte, _mm_setzero_si128());
    return static_cast<size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}

}  // namespace

// 64-byte blocks that hold fewer commas than are left to pass are skipped by
// their count, the rest looked at 16 bytes at a time.
size_t FieldStartSse2(const char* bytes, size_t size, size_t index, size_t i) {
    while (i + 64 <= size) {
        const size_t commas = CommaCountOf64(bytes + i);
        if (commas >= index) break;
        index -= commas;
        i += 64;
    }
    while (i + 16 <= size) {
        for (unsigned commas = CommasOf16(bytes + i); commas != 0; commas &= commas - 1)
            if (--index == 0) return i + static_cast<size_t>(__builtin_ctz(commas)) + 1;
        i += 16;
    }
    return FieldStartInTail(bytes, size, index, i);
}

// The same, 32 bytes at a time where the processor has AVX2.
__attribute__((target("avx2,popcnt"))) size_t FieldStartAvx2(const char* bytes, size_t size, size_t index, size_t i) {
    const __m256i comma = _mm256_set1_epi8(',');
    while (i + 32 <= size) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        auto commas = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, comma)));
        const auto count = static_cast<size_t>(_mm_popcnt_u32(commas));
        if (count >= index) {
            while (--index > 0) commas &= commas - 1;
            return i + static_cast<size_t>(__builtin_ctz(commas)) + 1;
        }
        index -= count;
        i += 32;
    }
    return FieldStartInTail(bytes, size, index, i);
}

// One unsigned comparison per byte: min(byte, 13) == byte for 13 or below.
size_t SkipOrdinaryBlocksSse2(const char* bytes, size_t size) {
    const __m128i thirteen = _mm_set1_epi8(13);
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        __m128i low = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * k));
            low = _mm_or_si128(low, _mm_cmpeq_epi8(_mm_min_epu8(block, thirteen), block));
        }
        if (_mm_movemask_epi8(low) != 0) break;
    }
    return i;
}

// The same, 32 bytes at a time where the processor has AVX2.
__attribute__((target("avx2"))) size_t SkipOrdinaryBlocksAvx2(const char* bytes, size_t size) {
    const __m256i thirteen = _mm256_set1_epi8(13);
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
        const __m256i low = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(first, thirteen), first),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(second, thirteen), second));
        if (!_mm256_testz_si256(low, low)) break;
    }
    return i;
}

bool HasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return avx2;
}

}  // namespace korvale

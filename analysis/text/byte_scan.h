#pragma once
// The scans over log bytes that a big log spends its time in, each in two
// forms: SSE2, which every x86-64 processor has, and AVX2, which most have;
// the callers pick one with HasAvx2().

#include <cstddef>

namespace korvale {

// True where the processor runs AVX2 (and POPCNT, which comes with it).
bool HasAvx2();

// How many whole 64-byte blocks at the start of the bytes hold no byte of 13
// or below (CR, LF and NUL are, other control characters are rare in a log):
// a multiple of 64.
size_t SkipOrdinaryBlocksSse2(const char* bytes, size_t size);
size_t SkipOrdinaryBlocksAvx2(const char* bytes, size_t size);

// Where the byte after the index-th comma from `from` lies (index 1 or
// more), or npos when there are fewer commas.
size_t FieldStartSse2(const char* bytes, size_t size, size_t index, size_t from);
size_t FieldStartAvx2(const char* bytes, size_t size, size_t index, size_t from);

}  // namespace korvale

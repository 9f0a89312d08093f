#pragma once
// Each form of the byte scans, which byte_scan.cpp gathers; see byte_scan.h
// for what they find.

#include <cstddef>

namespace korvale {

size_t SkipOrdinaryBlocksPlain(const char* bytes, size_t size);
size_t FieldStartPlain(const char* bytes, size_t size, size_t index, size_t from);

#if defined(__x86_64__)
// True where the processor runs AVX2 (and POPCNT, which comes with it).
bool HasAvx2();

size_t SkipOrdinaryBlocksSse2(const char* bytes, size_t size);
size_t SkipOrdinaryBlocksAvx2(const char* bytes, size_t size);
size_t FieldStartSse2(const char* bytes, size_t size, size_t index, size_t from);
size_t FieldStartAvx2(const char* bytes, size_t size, size_t index, size_t from);
#endif

}  // namespace korvale

#pragma once
// Room for bytes that are written before they are read, such as a buffer
// that a file read fills: left uninitialized, as std::make_unique_for_overwrite
// leaves it, which the C++ library of emscripten 3.1.6 (libc++ 14) lacks.

#include <cstddef>
#include <memory>

namespace korvale {

inline std::unique_ptr<char[]> UninitializedBytes(size_t size) { return std::unique_ptr<char[]>(new char[size]); }

}  // namespace korvale

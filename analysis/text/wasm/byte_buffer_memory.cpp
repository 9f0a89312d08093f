// WebAssembly's memory is one linear block with neither mappings to move
// nor huge pages: blocks come from the heap and grow by reallocation.

#include <cstdlib>
#include <new>

#include "analysis/text/byte_buffer.h"

namespace korvale {

void AdviseHugePages(void*, size_t) {}

void ByteBuffer::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    void* grown = std::realloc(data_, bytes);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = bytes;
}

void ByteBuffer::Release() noexcept {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

}  // namespace korvale

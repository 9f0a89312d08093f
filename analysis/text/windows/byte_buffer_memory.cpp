#include "analysis/text/byte_buffer.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace korvale {
namespace {

// VirtualAlloc hands out address space in steps of this size.
constexpr size_t kAllocationGranularity = size_t{64} << 10;

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

// Large pages need a privilege that users rarely hold.
void AdviseHugePages(void*, size_t) {}

void ByteBuffer::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    const size_t wanted = RoundUp(bytes, kAllocationGranularity);
    auto* fresh = static_cast<char*>(VirtualAlloc(nullptr, wanted, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (fresh == nullptr) throw std::bad_alloc();
    if (data_ != nullptr) {
        std::memcpy(fresh, data_, capacity_);
        VirtualFree(data_, 0, MEM_RELEASE);
    }
    data_ = fresh;
    capacity_ = wanted;
}

void ByteBuffer::Release() noexcept {
    if (data_ != nullptr) VirtualFree(data_, 0, MEM_RELEASE);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

}  // namespace korvale

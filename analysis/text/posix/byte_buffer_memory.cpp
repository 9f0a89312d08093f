/*
 * Backs ByteBuffer with anonymous memory mappings, so that a large text can grow by moving pages
 * instead of copying bytes. Reserve rounds a request up to whole pages, maps the first block
 * through MapFresh and lets mremap enlarge it later. Release unmaps capacity_ bytes, so capacity_
 * must hold the rounded size of the mapping.
 */
#include "analysis/text/byte_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace korvale {
namespace {

constexpr size_t kSmallPage = 4096;
constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

// A fresh anonymous mapping of `bytes` bytes, 2 MiB aligned when that large.
char* MapFresh(size_t bytes) {
    const bool huge = bytes >= kHugePage;
    // mmap promises only small-page alignment, so 2 MiB more than needed is mapped and the ends
    // around the aligned block are given back. If the mapping starts 0.5 MiB past a boundary, 1.5
    // MiB go at the front and 0.5 MiB at the tail.
    const size_t slack = huge ? kHugePage : 0;
    void* raw = mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<char*>(raw);
    if (huge) {
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        char* aligned = start + (RoundUp(address, kHugePage) - address);
        if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
        const size_t tail = static_cast<size_t>(start + bytes + slack - (aligned + bytes));
        if (tail > 0) munmap(aligned + bytes, tail);
        madvise(aligned, bytes, MADV_HUGEPAGE);
        start = aligned;
    }
    return start;
}

}  // namespace

void AdviseHugePages(void* data, size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Only huge pages lying wholly inside the block count: the start is rounded up and the end
    // down, and a block without a whole one gets no advice.
    const std::uintptr_t first = RoundUp(start, kHugePage);
    const std::uintptr_t end = (start + bytes) / kHugePage * kHugePage;
    if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void ByteBuffer::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    const size_t wanted = RoundUp(bytes, bytes >= kHugePage ? kHugePage : kSmallPage);
    if (data_ == nullptr) {
        data_ = MapFresh(wanted);
    } else {
        // When this fails the old block stays mapped, and data_ and capacity_ still describe it.
        void* moved = mremap(data_, capacity_, wanted, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<char*>(moved);
        if (wanted >= kHugePage) madvise(data_, wanted, MADV_HUGEPAGE);
    }
    capacity_ = wanted;
}

void ByteBuffer::Release() noexcept {
    if (data_ != nullptr) munmap(data_, capacity_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

}  // namespace korvale

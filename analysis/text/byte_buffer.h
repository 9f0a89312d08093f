#pragma once
// A growable block of bytes for log texts of up to gigabytes.
//
// Fresh memory costs a page fault per 4 KiB page on first touch, which for a
// large log costs more than reading it. On Linux large blocks are therefore
// 2 MiB aligned and marked for transparent huge pages, and they grow with
// mremap, which moves pages instead of copying bytes. On Windows they come
// from VirtualAlloc and grow by copying.

#include <cstddef>

namespace korvale {

// Asks that the untouched memory of a large block, such as a vector's
// reserved room, come in transparent huge pages where the system has them,
// to spare the page faults said above. Leaves blocks under 2 MiB as they are.
void AdviseHugePages(void* data, size_t bytes);

class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }

    // Makes room for at least `bytes` bytes, keeping the contents.
    // Throws std::bad_alloc when the memory cannot be had.
    void Reserve(size_t bytes);
    // Sets the size within the capacity (Reserve first to grow).
    void SetSize(size_t bytes) { size_ = bytes; }

private:
    void Release() noexcept;

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace korvale

// Reading the resource files byte by byte: the tests look at the stored
// headers themselves, not at what an image library makes of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvale_test {

using Bytes = std::vector<std::uint8_t>;

inline std::string resource_path(const std::string& name) { return std::string(KORVALE_RESOURCES_DIR) + "/" + name; }

inline Bytes read_file(const std::string& path) {
    // Binary mode keeps CR LF pairs as stored on platforms that translate line ends, so offsets
    // match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void need(const Bytes& b, std::size_t at, std::size_t n) {
    // Testing at first keeps the subtraction from wrapping, and at + n is never formed, so a huge
    // n cannot slip through. Zero bytes at the very end pass.
    if (at > b.size() || n > b.size() - at)
        throw std::out_of_range("read of " + std::to_string(n) + " bytes at " + std::to_string(at) + " past the end (" +
                                std::to_string(b.size()) + " bytes)");
}

// Byte i lands at bit 8 * i, so 28 01 gives 0x28 + 0x100 = 296. n must not exceed 4, as a shift by
// 32 is undefined.
inline std::uint32_t le(const Bytes& b, std::size_t at, std::size_t n) {
    need(b, at, n);
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint32_t{b[at + i]} << (8 * i);
    return v;
}
inline std::uint16_t le16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(le(b, at, 2)); }
inline std::uint32_t le32(const Bytes& b, std::size_t at) { return le(b, at, 4); }

inline std::uint32_t be32(const Bytes& b, std::size_t at) {
    need(b, at, 4);
    // Widened before shifting, since a byte of 0x80 or more would overflow a signed int at 24
    // bits.
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
           std::uint32_t{b[at + 3]};
}

inline std::string text(const Bytes& b, std::size_t at, std::size_t n) {
    need(b, at, n);
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320, reflected).
inline std::uint32_t crc32(const Bytes& b, std::size_t at, std::size_t n) {
    need(b, at, n);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = at; i < at + n; ++i) {
        crc ^= b[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only then, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // With n of 0 the two inversions cancel and the result is 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace korvale_test

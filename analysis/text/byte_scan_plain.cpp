#include <string_view>

#include "analysis/text/byte_scan_forms.h"

namespace korvale {

// A whole block is looked at before the branch, which lets the compiler
// vectorize the loop where it can.
size_t SkipOrdinaryBlocksPlain(const char* bytes, size_t size) {
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        bool low = false;
        for (size_t k = i; k < i + 64; ++k) low |= static_cast<unsigned char>(bytes[k]) <= 13;
        if (low) break;
    }
    return i;
}

size_t FieldStartPlain(const char* bytes, size_t size, size_t index, size_t from) {
    for (size_t i = from; i < size; ++i)
        if (bytes[i] == ',' && --index == 0) return i + 1;
    return std::string_view::npos;
}

}  // namespace korvale

#pragma once
// Line breaks of a log text: CR LF, a lone CR and a lone LF each end one line,
// and the stored text writes every break as CR LF.

#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_buffer.h"

namespace korvale {

struct LineLayout {
    size_t normalizedLength = 0;  // the length once every break is CR LF
    std::vector<std::uint32_t> lineStarts;  // offsets in the normalized text
};

// The layout of `raw` as it will be once normalized. Stops early and returns
// false when the normalized text would exceed `capacity` bytes.
bool MeasureLineBreaks(std::string_view raw, size_t capacity, LineLayout& layout);

// Rewrites the text in place so that every line break is CR LF, growing the
// buffer to `normalizedLength` (from MeasureLineBreaks) as needed.
void NormalizeLineBreaks(ByteBuffer& text, size_t normalizedLength);

}  // namespace korvale

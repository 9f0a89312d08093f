/*
 * Classifies log lines by their first field and locates fields by counting commas, returning views
 * and offsets into the line instead of copies. FieldStart yields the offset that FieldFrom
 * expects. Every comma separates, as quotes have no special meaning.
 */
#include "log_records.h"

#include <emmintrin.h>

#include <algorithm>

namespace korvale {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bit i is set where bytes[i] is a comma. All 16 bytes are read, so the caller must have that many
// left.
unsigned CommasOf16(const char* bytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(','))));
}

}  // namespace

RecordType RecordTypeOf(std::string_view line) {
    // Nearly every line of a big log is a data row written "80, ...".
    if (line.size() >= 3 && line[0] == '8' && line[1] == '0' && line[2] == ',') return RecordType::DataRow;
    // In a line without a comma, the whole line is the type.
    const std::string_view type = TrimBlanks(line.substr(0, line.find(',')));
    if (type.size() != 2) return RecordType::Other;
    if (type == "80") return RecordType::DataRow;
    if (type == "00") return RecordType::SessionStart;
    if (type == "01") return RecordType::Adapters;
    if (type == "02") return RecordType::ColumnNames;
    if (type == "03") return RecordType::ColumnDetails;
    return RecordType::Other;
}

std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Counts `index` commas onward from `from`, itself a field's start: in "80, a, b", index 2 from 0
// passes the commas at 2 and 5 and returns 6, the blank before b. With too few commas the result
// is npos.
size_t FieldStart(std::string_view line, size_t index, size_t from) {
    if (index == 0) return from;
    // Fields are padded to 20 characters, so a column far to the right lies
    // hundreds of bytes in: look at 16 bytes at a time.
    const char* bytes = line.data();
    size_t i = from;
    while (i + 16 <= line.size()) {
        for (unsigned commas = CommasOf16(bytes + i); commas != 0; commas &= commas - 1)
            if (--index == 0) return i + static_cast<size_t>(__builtin_ctz(commas)) + 1;
        i += 16;
    }
    for (; i < line.size(); ++i)
        if (bytes[i] == ',' && --index == 0) return i + 1;
    return std::string_view::npos;
}

// Rule out npos first: substr throws when start lies beyond the line. A start equal to the line's
// size gives an empty field.
std::string_view FieldFrom(std::string_view line, size_t start) {
    const std::string_view rest = line.substr(start);
    return rest.substr(0, rest.find(','));
}

// An empty line counts as one field.
size_t FieldCount(std::string_view line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

}  // namespace korvale

#include "analysis/text/log_records.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "analysis/text/byte_scan.h"

namespace korvale {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

RecordType RecordTypeOf(std::string_view line) {
    // Nearly every line of a big log is a data row written "80, ...".
    if (line.size() >= 3 && line[0] == '8' && line[1] == '0' && line[2] == ',') return RecordType::DataRow;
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
    // Fields are padded with spaces: the trailing ones are counted eight
    // bytes at a time, the last byte of the text being the word's highest.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
        while (end - begin >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + end - 8, 8);
            const std::uint64_t notSpaces = word ^ kEightSpaces;  // zero bytes where the spaces are
            if (notSpaces != 0) {
                end -= static_cast<size_t>(std::countl_zero(notSpaces)) / 8;
                break;
            }
            end -= 8;
        }
    }
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

size_t FieldStart(std::string_view line, size_t index, size_t from) {
    if (index == 0) return from;
    return FastestByteScanForm().fieldStart(line.data(), line.size(), index, from);
}

std::string_view FieldFrom(std::string_view line, size_t start) {
    const std::string_view rest = line.substr(start);
    return rest.substr(0, rest.find(','));
}

size_t FieldCount(std::string_view line) { return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1; }

}  // namespace korvale

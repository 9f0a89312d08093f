#pragma once
// The records of a monitoring log: each line is a record type, a time stamp
// and fields, all separated by ",". "00" starts a session, "01" names the
// adapters, "02" the columns, "03" gives one column's details and "80" is a
// data row.

#include <cstddef>
#include <string_view>

namespace korvale {

enum class RecordType { SessionStart, Adapters, ColumnNames, ColumnDetails, DataRow, Other };

// The text before the first ",", blanks trimmed, read as a record type.
RecordType RecordTypeOf(std::string_view line);

// The text without the spaces and tabs around it.
std::string_view TrimBlanks(std::string_view text);

// Where field `index` of the line starts (0: the record type, 1: the time
// stamp, 2: the first value), or npos when the line has fewer fields. Only
// the commas before that field are looked at.
size_t FieldStart(std::string_view line, size_t index, size_t from = 0);

// The field that starts at `start`: up to the next "," or the line's end.
std::string_view FieldFrom(std::string_view line, size_t start);

// The number of fields: one more than the number of commas.
size_t FieldCount(std::string_view line);

// A field that holds no value: empty, or "N/A", which recorders write where a
// sensor gave nothing.
inline bool IsNoValue(std::string_view field) { return field.empty() || field == "N/A"; }

}  // namespace korvale

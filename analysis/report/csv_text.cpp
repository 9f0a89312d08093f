/*
 * Returns text unchanged unless a character in it would break the CSV row, and quotes it then.
 */
#include "analysis/report/csv_text.h"

namespace korvale::cli {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // Doubles an inner quote: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace korvale::cli

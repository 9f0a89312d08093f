#pragma once
// Values written as CSV.

#include <string>

namespace korvale::cli {

// A field as it is, or quoted with its quotes doubled where it holds a
// comma, a quote or a line break.
std::string CsvField(const std::string& text);

}  // namespace korvale::cli

/*
 * Rows are kept until Print, because a column's width is known only once every row has been seen.
 * Print first measures all rows, then pads and writes them. It changes nothing, so a table can be
 * printed again or grow in between.
 */
#include "analysis/report/text_table.h"

#include <algorithm>

namespace korvale::cli {
namespace {

// Columns are as wide as their text looks: UTF-8 continuation bytes take no room.
size_t Width(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so a two-byte "é" counts as 1.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void TextTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void TextTable::Print(std::FILE* out) const {
    std::vector<size_t> widths;
    for (const auto& row : rows_) {
        // Rows may differ in length; the widths grow to the longest and never shrink.
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], Width(row[i]));
    }
    for (const auto& row : rows_) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string padding(widths[i] - Width(row[i]), ' ');
            if (i > 0) line += "  ";
            // Columns past the end of the alignment letters are aligned right.
            line += i < alignment_.size() && alignment_[i] == 'l' ? row[i] + padding : padding + row[i];
        }
        // For a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        std::fprintf(out, "%s\n", line.c_str());
    }
}

}  // namespace korvale::cli

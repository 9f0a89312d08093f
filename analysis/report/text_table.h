#pragma once
// A table of text in columns as wide as their widest cell.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace korvale::cli {

class TextTable {
public:
    // One letter a column: 'l' aligns it left (words), 'r' right (numbers).
    explicit TextTable(std::string alignment) : alignment_(std::move(alignment)) {}

    void AddRow(std::vector<std::string> cells);
    // Each row on a line of its own, columns two blanks apart, without the
    // trailing blanks of empty cells at the end of a row.
    void Print(std::FILE* out) const;

private:
    std::string alignment_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace korvale::cli

// Blanks trimmed from a field, against a plain loop, for every mix of
// spaces and tabs around the eight-byte steps that skip the padding.

#include "analysis/text/log_records.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace korvale {
namespace {

std::string_view PlainTrim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

TEST(TrimBlanks, EqualsAPlainLoop) {
    // Cores with a space's neighbours in the byte table, a blank inside, or
    // a byte above 127: none of them padding.
    const std::string cores[] = {"", "1", "61.874", "a b", "!", "\x1f", "\xa0", "N/A", std::string(9, 'x')};
    const std::string pads[] = {"", " ", "\t", " \t ", "\t      "};
    for (const std::string& core : cores)
        for (const std::string& lead : pads)
            for (const std::string& tail : pads)
                for (size_t spaces = 0; spaces <= 17; ++spaces) {
                    const std::string field = lead + core + tail + std::string(spaces, ' ');
                    // Padded on the right of a longer buffer, as in a row.
                    const std::string row = field + ",next";
                    const std::string_view view(row.data(), field.size());
                    const std::string_view trimmed = TrimBlanks(view);
                    EXPECT_EQ(trimmed, PlainTrim(view)) << '"' << field << '"';
                    EXPECT_TRUE(trimmed.empty() || trimmed.data() >= view.data()) << '"' << field << '"';
                }
}

}  // namespace
}  // namespace korvale

#pragma once
// The text of a loaded log and the list of its lines.
//
// The text is held once, as read, with every line break written CR LF and
// cut before its first NUL byte; lines are found through an index of where
// each starts, so no line strings are kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_buffer.h"
#include "line_breaks.h"

namespace korvale {

class LogText {
public:
    // The largest text held, in bytes once every break is CR LF: the most that
    // 32-bit signed counts and offsets can address.
    static constexpr size_t kCapacity = 2147483647;
    // A line is seen as at most this many characters.
    static constexpr int kLineLimit = 4096;

    // Reads the whole file and replaces the text with it. Fails with
    // EFOpenError when the file cannot be opened, EReadError when it cannot
    // be read to its end, and EInvalidOperation beyond the capacity; the text
    // is left as it was on every failure. Returns false when the file's text
    // equals the text held, which is then left untouched.
    bool LoadLogFile(const std::string& fileName);

    // Replaces the text; the same failures and result as LoadLogFile.
    bool SetLogText(std::string_view text);

    void ClearLog();

    // The number of lines, not counting an empty last line.
    int LineCount() const;
    // Line `index` (0 to LineCount() - 1), cut to kLineLimit characters.
    std::string LineAt(int index) const;
    // The same characters as LineAt, without a copy; valid until the text changes.
    std::string_view LineView(int index) const;
    // Line `index` whole, however long, for display.
    std::string_view FullLine(int index) const;

    // The whole text, every break CR LF.
    std::string_view Text() const { return {text_.data(), text_.size()}; }

private:
    bool Replace(ByteBuffer raw, LineBreakScanner& scanner);

    ByteBuffer text_;
    std::vector<std::uint32_t> lineStarts_{0};
};

// The failure of a text beyond LogText::kCapacity.
[[noreturn]] void ThrowTextExceedsCapacity();

}  // namespace korvale

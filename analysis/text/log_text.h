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

#include "analysis/base/work_progress.h"
#include "analysis/text/byte_buffer.h"
#include "analysis/text/line_breaks.h"

namespace korvale {

// Sees the bytes of a file as LogText::LoadLogFile reads them, before their
// line breaks are rewritten, so that other work on them can go on meanwhile.
class ReadWatcher {
public:
    // The next bytes of the text, which stay where they are until Settle.
    virtual void Read(std::string_view bytes) = 0;
    // Called before the bytes given so far move, change or are freed, on
    // failure too: it must be done with them when it returns.
    virtual void Settle() noexcept = 0;

protected:
    ~ReadWatcher() = default;
};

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
    // equals the text held, which is then left untouched. Reports each chunk
    // read to `progress`, which may cancel the load (WorkCancelled), and
    // the bytes of the text as they are read to `watcher`.
    bool LoadLogFile(const std::string& fileName, WorkProgress* progress = nullptr, ReadWatcher* watcher = nullptr);

    // Replaces the text; the same failures and result as LoadLogFile.
    bool SetLogText(std::string_view text);

    void ClearLog();

    // Adds bytes that follow the source of the text, as a recorder appends to
    // a log file: they continue its last line if that has no break yet, a CR
    // that ended the source so far and an LF that begins them are one break,
    // and nothing is added once a NUL has ended the text. Fails with
    // EInvalidOperation beyond the capacity, leaving the text as it was.
    // Returns whether the text changed.
    bool Append(std::string_view bytes);
    // Takes the last line out of the text if no break ends it yet (and no NUL
    // ended the text), and returns it; otherwise returns nothing.
    std::string TakeUnfinishedLastLine();

    // The bytes of the source (file, or text given) that the text holds, up to a NUL that ended it.
    size_t SourceLength() const { return sourceLength_; }
    // True when a NUL ended the text: later bytes of its source are not part of it.
    bool Ended() const { return ended_; }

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
    // Changes with every change of the text, to a number no other text in
    // the process has had: results made from a text carry it, so that they
    // are never taken for those of the text as it is now.
    std::uint64_t Version() const { return version_; }

private:
    bool Replace(ByteBuffer raw, LineBreakScanner& scanner);
    static std::uint64_t NewVersion();

    ByteBuffer text_;
    std::vector<std::uint32_t> lineStarts_{0};
    size_t sourceLength_ = 0;
    bool ended_ = false;
    bool endsInCr_ = false;  // the source's last byte is a CR whose LF may still follow
    std::uint64_t version_ = NewVersion();
};

// The failure of a text beyond LogText::kCapacity.
[[noreturn]] void ThrowTextExceedsCapacity();

}  // namespace korvale

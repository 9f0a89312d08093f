#include "analysis/text/log_text.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "analysis/base/errors.h"
#include "analysis/files/log_file.h"

namespace korvale {
namespace {

void CheckCapacity(const LineBreakScanner& scanner) {
    if (scanner.Exceeded()) ThrowTextExceedsCapacity();
}

// Settles the watcher, if any, however the read ends.
class WatcherSettled {
public:
    explicit WatcherSettled(ReadWatcher* watcher) : watcher_(watcher) {}
    ~WatcherSettled() { Settle(); }
    WatcherSettled(const WatcherSettled&) = delete;
    WatcherSettled& operator=(const WatcherSettled&) = delete;

    void Settle() noexcept {
        if (watcher_) watcher_->Settle();
    }

private:
    ReadWatcher* watcher_;
};

// Reads until the end of the file, which may lie past the size it had when
// opened (a recorder still appending), and finds its lines chunk by chunk as
// they arrive. Stops early at a NUL byte, since the text ends there anyway.
ByteBuffer ReadWhole(LogFile& file, LineBreakScanner& scanner, WorkProgress* progress, ReadWatcher* watcher) {
    ByteBuffer bytes;
    WatcherSettled settled(watcher);
    bytes.Reserve(std::min(file.SizeAtOpen(), LogText::kCapacity) + 1);
    size_t filled = 0;
    while (!scanner.Ended()) {
        if (filled == bytes.capacity()) {
            settled.Settle();
            bytes.Reserve(filled + std::max(filled / 2, LogFile::kReadChunk));
        }
        const size_t got = file.Read(bytes.data() + filled, std::min(bytes.capacity() - filled, LogFile::kReadChunk));
        if (got == 0) break;
        const size_t kept = scanner.Scan(bytes.data() + filled, got);
        CheckCapacity(scanner);
        // The first chunk tells about how many lines the file holds; a tenth
        // more costs nothing until touched.
        if (filled == 0 && kept > 0)
            scanner.Expect(static_cast<size_t>(static_cast<double>(scanner.LinesFound()) / static_cast<double>(kept) *
                                               static_cast<double>(file.SizeAtOpen()) * 1.1));
        if (watcher && kept > 0) watcher->Read({bytes.data() + filled, kept});
        filled += kept;
        ReportTo(progress, static_cast<std::int64_t>(filled), static_cast<std::int64_t>(file.SizeAtOpen()));
    }
    scanner.Finish();
    CheckCapacity(scanner);
    bytes.SetSize(filled);
    return bytes;
}

}  // namespace

void ThrowTextExceedsCapacity() { throw EInvalidOperation("Text exceeds memo capacity"); }

std::uint64_t LogText::NewVersion() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool LogText::LoadLogFile(const std::string& fileName, WorkProgress* progress, ReadWatcher* watcher) {
    LogFile file(fileName);
    LineBreakScanner scanner(kCapacity);
    ByteBuffer bytes = ReadWhole(file, scanner, progress, watcher);
    return Replace(std::move(bytes), scanner);
}
bool LogText::SetLogText(std::string_view text) {
    LineBreakScanner scanner(kCapacity);
    const size_t length = scanner.Scan(text.data(), text.size());
    scanner.Finish();
    CheckCapacity(scanner);
    ByteBuffer bytes;
    bytes.Reserve(length + 1);
    std::memcpy(bytes.data(), text.data(), length);
    bytes.SetSize(length);
    return Replace(std::move(bytes), scanner);
}

bool LogText::Replace(ByteBuffer raw, LineBreakScanner& scanner) {
    sourceLength_ = raw.size();
    ended_ = scanner.Ended();
    endsInCr_ = raw.size() > 0 && raw.data()[raw.size() - 1] == '\r';
    NormalizeLineBreaks(raw, scanner.NormalizedLength());
    if (raw.size() == text_.size() && (raw.size() == 0 || std::memcmp(raw.data(), text_.data(), raw.size()) == 0))
        return false;
    text_ = std::move(raw);
    lineStarts_ = scanner.TakeLineStarts();
    version_ = NewVersion();
    return true;
}

void LogText::ClearLog() {
    text_ = ByteBuffer();
    lineStarts_.assign(1, 0);
    sourceLength_ = 0;
    ended_ = false;
    endsInCr_ = false;
    version_ = NewVersion();
}

bool LogText::Append(std::string_view bytes) {
    if (ended_ || bytes.empty()) return false;
    // The LF of a CR LF whose CR already ended a line.
    const size_t skipped = endsInCr_ && bytes.front() == '\n' ? 1 : 0;
    const std::string_view more = bytes.substr(skipped);
    const size_t start = text_.size();
    LineBreakScanner scanner(kCapacity - start);
    const size_t length = scanner.Scan(more.data(), more.size());
    scanner.Finish();
    CheckCapacity(scanner);
    std::vector<std::uint32_t> starts = scanner.TakeLineStarts();
    // Everything that may fail comes before the first change.
    text_.Reserve(start + scanner.NormalizedLength() + 1);
    lineStarts_.reserve(lineStarts_.size() + starts.size() - 1);
    // The room made may have moved the text, even where nothing is added.
    version_ = NewVersion();
    std::memcpy(text_.data() + start, more.data(), length);
    NormalizeLineBreaks(text_.data() + start, length, scanner.NormalizedLength());
    text_.SetSize(start + scanner.NormalizedLength());
    for (size_t i = 1; i < starts.size(); ++i) lineStarts_.push_back(static_cast<std::uint32_t>(start + starts[i]));
    sourceLength_ += skipped + length;
    ended_ = scanner.Ended();
    if (length > 0)
        endsInCr_ = more[length - 1] == '\r';
    else if (skipped > 0)
        endsInCr_ = false;
    return length > 0;
}

std::string LogText::TakeUnfinishedLastLine() {
    const size_t lastStart = lineStarts_.back();
    if (ended_ || lastStart == text_.size()) return {};
    std::string line(text_.data() + lastStart, text_.size() - lastStart);
    text_.SetSize(lastStart);
    version_ = NewVersion();
    // A line holds no break, so its bytes are the source's bytes.
    sourceLength_ -= line.size();
    endsInCr_ = false;
    return line;
}

int LogText::LineCount() const {
    const auto lines = static_cast<int>(lineStarts_.size());
    return lineStarts_.back() == text_.size() ? lines - 1 : lines;
}

std::string_view LogText::FullLine(int index) const {
    const auto i = static_cast<size_t>(index);
    const size_t begin = lineStarts_[i];
    const size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] - 2 : text_.size();
    return {text_.data() + begin, end - begin};
}

std::string_view LogText::LineView(int index) const {
    const std::string_view line = FullLine(index);
    return line.substr(0, kLineLimit);
}

std::string LogText::LineAt(int index) const { return std::string(LineView(index)); }

}  // namespace korvale

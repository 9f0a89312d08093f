#include "log_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "errors.h"
#include "line_breaks.h"

namespace korvale {
namespace {

// Small enough that a chunk is still in the cache when it is scanned.
constexpr size_t kReadChunk = size_t{1} << 20;

// The system's description of an error, without trailing blanks, control
// characters and full stops, so that it can end a sentence of ours.
std::string ErrorDescription(int error) {
    std::string text = std::strerror(error);
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last <= ' ' || last == '.' || last == 0x7F)
            text.pop_back();
        else
            break;
    }
    return text;
}

std::string FullPath(const std::string& fileName) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ignored);
    return (absolute.empty() ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, int error) {
    throw EFOpenError("Cannot open file \"" + FullPath(fileName) + "\". " + ErrorDescription(error));
}

[[noreturn]] void ThrowReadError(const std::string& fileName, int error) {
    throw EReadError("Cannot read file \"" + FullPath(fileName) + "\". " + ErrorDescription(error));
}

[[noreturn]] void ThrowCapacityError() { throw EInvalidOperation("Text exceeds memo capacity"); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void CheckCapacity(const LineBreakScanner& scanner) {
    if (scanner.Exceeded()) ThrowCapacityError();
}

// Reads until the end of the file, which may lie past the size it had when
// opened (a recorder still appending), and finds its lines chunk by chunk as
// they arrive. Stops early at a NUL byte, since the text ends there anyway.
ByteBuffer ReadWhole(int fd, size_t expectedSize, const std::string& fileName, LineBreakScanner& scanner) {
    ByteBuffer bytes;
    bytes.Reserve(std::min(expectedSize, LogText::kCapacity) + 1);
    size_t filled = 0;
    while (!scanner.Ended()) {
        if (filled == bytes.capacity()) bytes.Reserve(filled + std::max(filled / 2, kReadChunk));
        const size_t want = std::min(bytes.capacity() - filled, kReadChunk);
        const ssize_t got = read(fd, bytes.data() + filled, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(fileName, errno);
        }
        if (got == 0) break;
        filled += scanner.Scan(bytes.data() + filled, static_cast<size_t>(got));
        CheckCapacity(scanner);
    }
    scanner.Finish();
    CheckCapacity(scanner);
    bytes.SetSize(filled);
    return bytes;
}

}  // namespace

bool LogText::LoadLogFile(const std::string& fileName) {
    const FileDescriptor file(open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) ThrowOpenError(fileName, errno);
    struct stat status {};
    if (fstat(file.get(), &status) != 0) ThrowOpenError(fileName, errno);
    if (S_ISDIR(status.st_mode)) ThrowOpenError(fileName, EISDIR);
    LineBreakScanner scanner(kCapacity);
    ByteBuffer bytes = ReadWhole(file.get(), static_cast<size_t>(std::max<off_t>(status.st_size, 0)), fileName, scanner);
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
    NormalizeLineBreaks(raw, scanner.NormalizedLength());
    if (raw.size() == text_.size() && (raw.size() == 0 || std::memcmp(raw.data(), text_.data(), raw.size()) == 0))
        return false;
    text_ = std::move(raw);
    lineStarts_ = scanner.TakeLineStarts();
    return true;
}

void LogText::ClearLog() {
    text_ = ByteBuffer();
    lineStarts_.assign(1, 0);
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

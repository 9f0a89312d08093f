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

constexpr size_t kReadChunk = size_t{4} << 20;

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

// Reads until the end of the file, which may lie past the size it had when
// opened (a recorder still appending), stopping early at a NUL byte since the
// text ends there anyway.
ByteBuffer ReadWhole(int fd, size_t expectedSize, const std::string& fileName) {
    ByteBuffer bytes;
    bytes.Reserve(std::min(expectedSize, LogText::kCapacity) + 1);
    size_t filled = 0;
    while (true) {
        if (filled == bytes.capacity()) {
            if (filled > LogText::kCapacity) ThrowCapacityError();
            bytes.Reserve(filled + std::max(filled / 2, kReadChunk));
        }
        const size_t want = std::min(bytes.capacity() - filled, kReadChunk);
        const ssize_t got = read(fd, bytes.data() + filled, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(fileName, errno);
        }
        if (got == 0) break;
        const void* nul = std::memchr(bytes.data() + filled, '\0', static_cast<size_t>(got));
        if (nul != nullptr) {
            filled = static_cast<size_t>(static_cast<const char*>(nul) - bytes.data());
            break;
        }
        filled += static_cast<size_t>(got);
    }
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
    return Replace(ReadWhole(file.get(), static_cast<size_t>(std::max<off_t>(status.st_size, 0)), fileName));
}

bool LogText::SetLogText(std::string_view text) {
    const size_t length = std::min(text.size(), text.find('\0'));
    ByteBuffer bytes;
    bytes.Reserve(length + 1);
    std::memcpy(bytes.data(), text.data(), length);
    bytes.SetSize(length);
    return Replace(std::move(bytes));
}

bool LogText::Replace(ByteBuffer raw) {
    LineLayout layout;
    if (!MeasureLineBreaks({raw.data(), raw.size()}, kCapacity, layout)) ThrowCapacityError();
    NormalizeLineBreaks(raw, layout.normalizedLength);
    if (raw.size() == text_.size() && (raw.size() == 0 || std::memcmp(raw.data(), text_.data(), raw.size()) == 0))
        return false;
    text_ = std::move(raw);
    lineStarts_ = std::move(layout.lineStarts);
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

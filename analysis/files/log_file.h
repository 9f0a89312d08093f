#pragma once
// A log file opened for reading, with the messages a user reads when opening
// or reading it fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

class LogFile {
public:
    // What a reader asks for at a time: small enough that a chunk is still in
    // the cache when its line breaks are looked for.
    static constexpr size_t kReadChunk = size_t{1} << 20;

    // Fails with EFOpenError: "Cannot open file "<absolute path>". <reason>".
    // On Windows the name is UTF-8, and the file is shared for reading only:
    // a log that another program holds open for writing cannot be opened.
    explicit LogFile(const std::string& fileName);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // The file's size when it was opened; it may grow or shrink since.
    size_t SizeAtOpen() const { return sizeAtOpen_; }

    // Reads up to `capacity` bytes; 0 at the end of the file. Fails with
    // EReadError: "Cannot read file "<absolute path>". <reason>".
    size_t Read(char* into, size_t capacity);
    // The next Read starts `offset` bytes into the file. Fails with EReadError.
    void SeekTo(size_t offset);

    // Up to `capacity` bytes on from where the last call ended, for a reader
    // that goes through the file once: seen in place where the system maps
    // the file into memory (Linux, a regular file, within its size at open),
    // so that they are not copied, and read into `buffer` (of `capacity`
    // bytes) otherwise. Valid until the next call; empty at the end. Fails
    // with EReadError. A file cut short while it is mapped raises SIGBUS on
    // Linux, which a program that reads this way must handle.
    std::string_view ReadView(char* buffer, size_t capacity);

private:
    std::string fileName_;
    // A file descriptor on Linux, a HANDLE on Windows; -1 is "none" on both.
    std::intptr_t handle_ = -1;
    size_t sizeAtOpen_ = 0;
    // ReadView's place in the file and its mapped window, if any.
    size_t viewed_ = 0;
    void* window_ = nullptr;
    size_t windowSize_ = 0;
    bool mappable_ = false;
};

// The absolute path of a file (UTF-8) as the messages show it; the name as
// given where the system cannot make it absolute.
std::string ShownPath(const std::string& fileName);

// Fails with EFOpenError: "Cannot open file "<shownName>". <reason>".
[[noreturn]] void ThrowOpenError(const std::string& shownName, const std::string& reason);
// Fails with EReadError: "Cannot read file "<shownName>". <reason>".
[[noreturn]] void ThrowReadError(const std::string& shownName, const std::string& reason);

// The C library's description of an error number (errno), ready to end a
// sentence of ours.
std::string ErrorDescription(int error);

}  // namespace korvale

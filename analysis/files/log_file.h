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
    // the cache when its line breaks are looked for. Reading into one reused
    // buffer of this size is several times faster than mapping the file,
    // whose first touch of each page costs more than the copy.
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

private:
    std::string fileName_;
    // A file descriptor on Linux, a HANDLE on Windows; -1 is "none" on both.
    std::intptr_t handle_ = -1;
    size_t sizeAtOpen_ = 0;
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

/*
 * Reads a log through a descriptor that the object owns from construction to destruction, and
 * turns failed system calls into exceptions with the shown path and the errno text. Read advances
 * the descriptor's own position, which SeekTo sets.
 */
#include "analysis/files/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace korvale {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

std::string ShownPath(const std::string& fileName) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ignored);
    // Normalizing works on the text alone: in /data, "logs/../a.txt" is shown as "/data/a.txt",
    // with no symbolic link resolved.
    return (absolute.empty() ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
}

LogFile::LogFile(const std::string& fileName) : fileName_(fileName) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here. The
    // error arrives by value, before close can change errno.
    auto fail = [&](int error) {
        if (handle_ >= 0) close(Descriptor(handle_));
        ThrowOpenError(ShownPath(fileName), ErrorDescription(error));
    };
    handle_ = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle_ < 0) fail(errno);
    struct stat status {};
    if (fstat(Descriptor(handle_), &status) != 0) fail(errno);
    // Opening a directory succeeds on Linux, but it holds no text to read.
    if (S_ISDIR(status.st_mode)) fail(EISDIR);
    sizeAtOpen_ = static_cast<size_t>(status.st_size > 0 ? status.st_size : 0);
}

LogFile::~LogFile() { close(Descriptor(handle_)); }

size_t LogFile::Read(char* into, size_t capacity) {
    while (true) {
        const ssize_t got = read(Descriptor(handle_), into, capacity);
        if (got >= 0) return static_cast<size_t>(got);
        // EINTR means a signal came before any byte was read, so the read is simply repeated.
        if (errno != EINTR) ThrowReadError(ShownPath(fileName_), ErrorDescription(errno));
    }
}

void LogFile::SeekTo(size_t offset) {
    if (lseek(Descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        ThrowReadError(ShownPath(fileName_), ErrorDescription(errno));
}

}  // namespace korvale

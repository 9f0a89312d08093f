#include "analysis/files/log_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace korvale {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

std::string ShownPath(const std::string& fileName) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ignored);
    return (absolute.empty() ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
}

LogFile::LogFile(const std::string& fileName) : fileName_(fileName) {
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
    mappable_ = S_ISREG(status.st_mode);
}

LogFile::~LogFile() {
    if (window_ != nullptr) munmap(window_, windowSize_);
    close(Descriptor(handle_));
}

size_t LogFile::Read(char* into, size_t capacity) {
    while (true) {
        const ssize_t got = read(Descriptor(handle_), into, capacity);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) ThrowReadError(ShownPath(fileName_), ErrorDescription(errno));
    }
}

void LogFile::SeekTo(size_t offset) {
    if (lseek(Descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        ThrowReadError(ShownPath(fileName_), ErrorDescription(errno));
}

std::string_view LogFile::ReadView(char* buffer, size_t capacity) {
    if (window_ != nullptr) {
        munmap(window_, windowSize_);
        window_ = nullptr;
    }
    if (mappable_ && viewed_ < sizeAtOpen_) {
        // Mapping saves the copy that reading makes, which is most of the
        // time a scan of a big log takes. Windows start on a page.
        const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t lead = viewed_ % page;
        const size_t length = std::min(capacity, sizeAtOpen_ - viewed_);
        void* window = mmap(nullptr, lead + length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, Descriptor(handle_),
                            static_cast<off_t>(viewed_ - lead));
        if (window != MAP_FAILED) {
            window_ = window;
            windowSize_ = lead + length;
            viewed_ += length;
            return {static_cast<const char*>(window) + lead, length};
        }
        mappable_ = false;  // read the rest
    }
    // What lies past the size at open (a log still being recorded), or all
    // of a file that cannot be mapped.
    while (true) {
        const ssize_t got = pread(Descriptor(handle_), buffer, capacity, static_cast<off_t>(viewed_));
        if (got >= 0) {
            viewed_ += static_cast<size_t>(got);
            return {buffer, static_cast<size_t>(got)};
        }
        if (errno != EINTR) ThrowReadError(ShownPath(fileName_), ErrorDescription(errno));
    }
}

}  // namespace korvale

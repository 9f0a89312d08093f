/*
 * Follows a log by path, keeping a byte offset, the unfinished last line and the device and inode
 * last noted. Restart sets all of these, Look compares them with a fresh stat and changes nothing,
 * and TakeCompleteLines reads on from the offset and moves it.
 */
#include "analysis/files/log_tail.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "analysis/base/uninitialized_bytes.h"
#include "analysis/files/log_file.h"

namespace korvale {

void LogTail::Restart(size_t offset, std::string unfinished) {
    offset_ = offset;
    unfinished_ = std::move(unfinished);
    struct stat status {};
    if (stat(fileName_.c_str(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

LogTail::Change LogTail::Look() const {
    struct stat status {};
    if (stat(fileName_.c_str(), &status) != 0) return Change::kVanished;
    const auto size = static_cast<size_t>(status.st_size > 0 ? status.st_size : 0);
    // Identity counts as well as size: a replacement file longer than offset_ would otherwise pass
    // for growth.
    if (status.st_dev != device_ || status.st_ino != inode_ || size < offset_) return Change::kRewritten;
    return size > offset_ ? Change::kGrown : Change::kNone;
}

std::string LogTail::TakeCompleteLines() {
    LogFile file(fileName_);
    file.SeekTo(offset_);
    // Nothing is taken until the file is read to its end: a failure leaves the tail as it was.
    std::string bytes = unfinished_;
    size_t offset = offset_;
    const auto chunk = UninitializedBytes(LogFile::kReadChunk);
    while (const size_t got = file.Read(chunk.get(), LogFile::kReadChunk)) {
        bytes.append(chunk.get(), got);
        offset += got;
    }
    offset_ = offset;
    const bool nul = std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    const size_t lastBreak = bytes.find_last_of("\r\n");
    // With "ab" held back and "c\r\nde" read, the last break is at 4, so the first 5 bytes are
    // returned and "de" is held back.
    const size_t complete = nul ? bytes.size() : lastBreak == std::string::npos ? 0 : lastBreak + 1;
    unfinished_ = bytes.substr(complete);
    bytes.resize(complete);
    return bytes;
}

}  // namespace korvale

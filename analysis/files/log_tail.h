#pragma once
// The end of a log file that a recorder is still writing: whether the file
// grew, was rewritten or vanished since it was last read, and the whole lines
// appended since, read from where the last read stopped.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace korvale {

class LogTail {
public:
    enum class Change {
        kNone,       // as last read
        kGrown,      // longer: bytes were appended
        kRewritten,  // shorter, or another file in its place: read it whole again
        kVanished,   // no longer there (or no longer reachable)
    };

    explicit LogTail(std::string fileName) : fileName_(std::move(fileName)) {}

    // The reader holds the file's first `offset` bytes, less `unfinished`, its
    // last line whose break has not come yet. Notes which file is there now.
    void Restart(size_t offset, std::string unfinished);

    Change Look() const;

    // Reads from where the last read stopped to the end of the file and
    // returns the held-back line and those bytes up to their last line break;
    // the rest is held back for its break. With a NUL among them everything is
    // returned, since the text ends there anyway. Fails with EFOpenError or EReadError.
    std::string TakeCompleteLines();

    // The line held back, for a reader that stops following.
    const std::string& Unfinished() const { return unfinished_; }
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    size_t offset_ = 0;
    std::string unfinished_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace korvale

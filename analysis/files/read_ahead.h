#pragma once
// A file read through once, in chunks, by a second thread that keeps a few
// chunks ahead of the reader: the copy out of the system's cache then costs
// the reader nothing where a second core is free. Where the build has no
// second thread (second_thread.h), each chunk is read in place when asked for.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "analysis/files/log_file.h"

namespace korvale {

class ReadAhead {
public:
    // Chunks smaller than this are read in place, on the reader's thread:
    // handing them over would cost more than reading them.
    static constexpr size_t kSmallestHandedOver = 4096;

    // Starts reading `file`, which must outlive this, `chunkSize` bytes at a time.
    ReadAhead(LogFile& file, size_t chunkSize);
    // Stops the reading, wherever it is.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next chunk, valid until the next call; empty at the end of the
    // file. A failure of reading is thrown here, after the chunks before it.
    std::string_view Next();

private:
    // The thread, once every chunk is full, waits until half of them are
    // free again: waking it for every chunk would cost more than small
    // chunks take to read.
    static constexpr size_t kChunks = 6;
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        bool filled = false;
        bool last = false;  // the end of the file, or a failure
        std::exception_ptr failure;
    };

    void Fill();

    LogFile& file_;
    size_t chunkSize_;
    Chunk chunks_[kChunks];
    size_t next_ = 0;        // the chunk the reader takes next
    bool holding_ = false;   // the reader holds the chunk before next_
    bool finished_ = false;  // the reader has had the last chunk
    bool stopping_ = false;
    bool fillerWaits_ = false;
    size_t filled_ = 0;  // chunks filled and not yet given back, the one held included
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread filler_;
};

}  // namespace korvale

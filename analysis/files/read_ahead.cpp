/*
 * Passes chunks from a filler thread to the reader through a ring of buffers under one mutex. Fill
 * reads with the lock released and then marks the chunk filled; Next waits for that mark, hands
 * out a view and frees the chunk on the following call. With no filler thread, Next reads into the
 * first buffer itself.
 */
#include "analysis/files/read_ahead.h"

#include "analysis/base/second_thread.h"
#include "analysis/base/uninitialized_bytes.h"

namespace korvale {

ReadAhead::ReadAhead(LogFile& file, size_t chunkSize) : file_(file), chunkSize_(chunkSize) {
    if (chunkSize < kSmallestHandedOver || !kHasSecondThread) {
        chunks_[0].bytes = UninitializedBytes(chunkSize);
        return;
    }
    for (Chunk& chunk : chunks_) chunk.bytes = UninitializedBytes(chunkSize);
    // Started last, since Fill uses the buffers at once.
    filler_ = std::thread([this] { Fill(); });
}

ReadAhead::~ReadAhead() {
    if (!filler_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so that the filler cannot miss it between testing its condition and
        // going to sleep. A read under way still finishes before the join.
        stopping_ = true;
    }
    changed_.notify_all();
    filler_.join();
}

void ReadAhead::Fill() {
    for (size_t at = 0;; at = (at + 1) % kChunks) {
        Chunk& chunk = chunks_[at];
        {
            std::unique_lock lock(mutex_);
            fillerWaits_ = true;
            changed_.wait(lock, [&] { return stopping_ || !chunk.filled; });
            fillerWaits_ = false;
            if (stopping_) return;
        }
        // The chunk is the filler's alone until it is marked filled.
        size_t size = 0;
        std::exception_ptr failure;
        try {
            size = file_.Read(chunk.bytes.get(), chunkSize_);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            chunk.size = size;
            chunk.failure = failure;
            // A failed read leaves size at 0, so failure and end of file both end the ring here.
            chunk.last = size == 0;
            chunk.filled = true;
            ++filled_;
        }
        changed_.notify_all();
        if (size == 0) return;
    }
}

std::string_view ReadAhead::Next() {
    if (!filler_.joinable()) {
        if (finished_) return {};
        finished_ = true;  // until the read is known to have succeeded
        const size_t got = file_.Read(chunks_[0].bytes.get(), chunkSize_);
        finished_ = got == 0;
        return {chunks_[0].bytes.get(), got};
    }
    std::unique_lock lock(mutex_);
    if (holding_) {
        // The chunk handed out last is free to be filled again.
        chunks_[(next_ + kChunks - 1) % kChunks].filled = false;
        holding_ = false;
        // With all 6 chunks full, giving back the first two wakes nobody; the third brings filled_
        // to 3 and wakes the filler.
        if (--filled_ <= kChunks / 2 && fillerWaits_) changed_.notify_all();
    }
    if (finished_) return {};
    Chunk& chunk = chunks_[next_];
    changed_.wait(lock, [&] { return chunk.filled; });
    if (chunk.last) {
        // Set before the rethrow, so that a later call returns empty instead of waiting for a
        // thread that has ended.
        finished_ = true;
        if (chunk.failure) std::rethrow_exception(chunk.failure);
        return {};
    }
    next_ = (next_ + 1) % kChunks;
    holding_ = true;
    return {chunk.bytes.get(), chunk.size};
}

}  // namespace korvale

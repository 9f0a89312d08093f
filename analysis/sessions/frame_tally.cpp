/*
 * Counts frames by duration and finds the duration at which the slowest frames together fill a
 * given share of all frame time. Add puts each duration either in a dense block of 1024 counters
 * or, from kLongFrom up, in a sparse map, and keeps total_ in step with both. TimeAtShare walks
 * the two from the longest duration down, and Merge replays another tally through Add.
 */
#include "analysis/sessions/frame_tally.h"

#include <utility>

namespace korvale {

FrameTally::FrameTally() = default;
FrameTally::~FrameTally() = default;

// The blocks move with their map, so the one added to last stays where it is.
FrameTally::FrameTally(FrameTally&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      long_(std::move(other.long_)),
      total_(std::exchange(other.total_, 0)),
      lastIndex_(other.lastIndex_),
      last_(std::exchange(other.last_, nullptr)) {}

FrameTally& FrameTally::operator=(FrameTally&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    long_ = std::move(other.long_);
    total_ = std::exchange(other.total_, 0);
    lastIndex_ = other.lastIndex_;
    // The source must lose its pointer: left set, its next Add of the same index would write into
    // a block this tally now owns.
    last_ = std::exchange(other.last_, nullptr);
    return *this;
}

void FrameTally::Add(std::int64_t micros, std::int64_t count) {
    if (count == 0) return;
    total_ += __int128{micros} * count;
    if (micros >= kLongFrom) {
        long_[micros] += count;
        return;
    }
    // For 16700 microseconds the index is 16 (16 * 1024 = 16384) and the counter within the block
    // is 316.
    const std::int64_t index = micros >> kBlockBits;
    if (last_ == nullptr || lastIndex_ != index) {
        auto& block = blocks_[index];
        if (!block) block = std::make_unique<Block>();
        lastIndex_ = index;
        last_ = block.get();
    }
    (*last_)[static_cast<size_t>(micros & (kBlockSize - 1))] += count;
}

void FrameTally::Merge(const FrameTally& other) {
    for (const auto& [index, block] : other.blocks_)
        for (std::int64_t i = 0; i < kBlockSize; ++i)
            if (const std::int64_t count = (*block)[static_cast<size_t>(i)]; count != 0)
                Add(index * kBlockSize + i, count);
    for (const auto& [micros, count] : other.long_) Add(micros, count);
}

std::optional<std::int64_t> FrameTally::TimeAtShare(std::int64_t divisor) const {
    if (total_ == 0) return std::nullopt;
    __int128 sum = 0;
    // Whether the frames of `micros`, added to those slower, reach the share.
    auto reaches = [&](std::int64_t micros, std::int64_t count) {
        const __int128 time = __int128{micros} * count;
        // Tests sum + time >= total_ / divisor multiplied out, so no division rounds. With one
        // frame of 100, 99 of 10 and divisor 2, total_ is 1090: 200 falls short, then 1980 >= 890
        // returns 10.
        if (time * divisor >= total_ - sum * divisor) return true;
        sum += time;
        return false;
    };
    for (auto it = long_.rbegin(); it != long_.rend(); ++it)
        if (reaches(it->first, it->second)) return it->first;
    // Block durations all lie below kLongFrom, so visiting them after long_ keeps the order
    // descending.
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
        for (std::int64_t i = kBlockSize - 1; i >= 0; --i) {
            const std::int64_t micros = it->first * kBlockSize + i;
            if (const std::int64_t count = (*it->second)[static_cast<size_t>(i)]; count != 0 && reaches(micros, count))
                return micros;
        }
    return std::nullopt;
}

}  // namespace korvale

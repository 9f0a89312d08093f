#pragma once
// How many frames took each duration, in whole microseconds: what the
// estimated lows need, in memory that grows with the span of the durations
// rather than with the frames. Frame times cluster within a few tens of
// milliseconds, so most are counted in blocks of consecutive microseconds;
// the rare longer ones are kept apart.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace korvale {

class FrameTally {
public:
    FrameTally();
    FrameTally(FrameTally&&) noexcept;
    FrameTally& operator=(FrameTally&&) noexcept;
    ~FrameTally();

    void Add(std::int64_t micros, std::int64_t count);
    void Merge(const FrameTally& other);

    // The duration reached when the slowest frames, added up, first make at
    // least 1/divisor of all the frames' time; absent where that time is 0.
    std::optional<std::int64_t> TimeAtShare(std::int64_t divisor) const;

private:
    static constexpr int kBlockBits = 10;
    static constexpr std::int64_t kBlockSize = std::int64_t{1} << kBlockBits;
    // Durations from here on (about 16 s) are kept apart.
    static constexpr std::int64_t kLongFrom = std::int64_t{1} << 24;
    using Block = std::array<std::int64_t, kBlockSize>;

    std::map<std::int64_t, std::unique_ptr<Block>> blocks_;  // by micros >> kBlockBits
    std::map<std::int64_t, std::int64_t> long_;              // by micros
    __int128 total_ = 0;                                     // the microseconds of all frames
    // The block added to last: frames come grouped by the row they were
    // estimated from, so the next one mostly falls in it.
    std::int64_t lastIndex_ = 0;
    Block* last_ = nullptr;
};

}  // namespace korvale

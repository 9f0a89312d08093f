#pragma once
// How often each distinct frame time occurs, keyed by its text as the file
// writes it: exact percentiles and lows then need memory that grows with the
// distinct frame times, never with the frames. Each distinct text is read as
// a number once.
//
// Plain decimals ("7.0931") are counted in blocks of consecutive digit
// strings of the same number of decimals, as a frame time moves little from
// one frame to the next: counting one then touches memory already in the
// cache. Any other text goes to a table keyed by the text.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

// A frame time in ms and how many frames have it.
struct CountedFrameTime {
    Extended ms = 0;
    std::int64_t frames = 0;
};

class FrameTimeTally {
public:
    // A distinct text with what it reads as.
    struct Entry {
        std::uint32_t textStart = 0;
        std::uint32_t textSize = 0;
        bool hasValue = false;  // reads as a number above 0
        Extended ms = 0;
        std::int64_t frames = 0;
    };

    FrameTimeTally();
    FrameTimeTally(FrameTimeTally&&) noexcept;
    FrameTimeTally& operator=(FrameTimeTally&&) noexcept;
    ~FrameTimeTally();

    // Counts one frame of the text. A text "a,b" stands for the sum of its
    // two parts (a frame time the file splits in two columns).
    void Count(std::string_view text);
    // The entry of a text, read at once and added with no frames where it is
    // new; it stays valid until the next call.
    Entry& Intern(std::string_view text);

    // The frame times above 0 in increasing order, equal values written
    // differently counted together, and the frames without one.
    std::vector<CountedFrameTime> Sorted() const;
    std::int64_t FramesWithoutValue() const;

private:
    static constexpr int kBlockBits = 10;
    static constexpr std::int64_t kBlockSize = std::int64_t{1} << kBlockBits;
    // Counts of 16 bits keep the blocks a frame rate wanders over small
    // enough to stay in the cache; a count that would overflow moves to the table.
    using Block = std::array<std::uint16_t, kBlockSize>;
    // Decimals, and the digits >> kBlockBits.
    using BlockKey = std::pair<int, std::int64_t>;
    // Beyond this many blocks (4 MiB) new digit strings go to the table:
    // frame times scattered that far apart are few in each block.
    static constexpr size_t kMostBlocks = 2048;

    void Grow();
    void CountInBlock(int decimals, std::int64_t digits);

    // The blocks of frame times below 2^22 digits (419 ms with four
    // decimals) are found by their index directly, for each number of
    // decimals up to kDirectDecimals; a frame rate wanders over dozens of them.
    static constexpr int kDirectDecimals = 6;
    static constexpr std::int64_t kDirectBlocks = std::int64_t{1} << (22 - kBlockBits);

    std::map<BlockKey, std::unique_ptr<Block>> blocks_;
    std::array<std::vector<Block*>, kDirectDecimals + 1> direct_;

    std::string texts_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1, 0 for free
};

// Two sorted tallies as one.
std::vector<CountedFrameTime> MergeSorted(const std::vector<CountedFrameTime>& a,
                                          const std::vector<CountedFrameTime>& b);

}  // namespace korvale

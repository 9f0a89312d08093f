#pragma once
// How often each distinct frame time occurs, keyed by its text as the file
// writes it: exact percentiles and lows then need memory that grows with the
// distinct frame times, never with the frames. A text is read as a number
// once, when it is first seen.

#include <cstdint>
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

    // The entry of a text, added with no frames where it is new; it stays
    // valid until the next call. A text "a,b" stands for the sum of its two
    // parts (a frame time the file splits in two columns).
    Entry& Intern(std::string_view text);

    // The frame times above 0 in increasing order, equal values written
    // differently counted together, and the frames without one.
    std::vector<CountedFrameTime> Sorted() const;
    std::int64_t FramesWithoutValue() const;

private:
    void Grow();

    std::string texts_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1, 0 for free
};

// Two sorted tallies as one.
std::vector<CountedFrameTime> MergeSorted(const std::vector<CountedFrameTime>& a,
                                          const std::vector<CountedFrameTime>& b);

}  // namespace korvale

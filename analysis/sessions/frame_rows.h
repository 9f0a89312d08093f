#pragma once
// How many rows of a session hold each pair of frame rate and frame time.
// A row's frames depend on the session's row interval, which is known only
// once its last row is read: until then the rows are counted by their pair,
// in memory that grows with the distinct pairs rather than with the rows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvale {

class FrameRows {
public:
    struct Entry {
        std::int64_t fpsMilli = 0;     // the frame rate in thousandths of a frame per second, above 0
        std::int64_t frameMicros = 0;  // the frame time in microseconds, 0 for a row without one
        std::int64_t count = 0;
    };

    void Add(std::int64_t fpsMilli, std::int64_t frameMicros);
    // Every pair with its count, in no particular order.
    std::vector<Entry> Entries() const;

private:
    void Insert(const Entry& entry);
    void Grow();

    std::vector<Entry> slots_;  // open addressing; fpsMilli 0 marks a free slot
    size_t used_ = 0;
};

}  // namespace korvale

#pragma once
// How many rows of a session hold each pair of frame rate and frame time.
// A row's frames depend on the session's row interval, which is known only
// once its last row is read: until then the rows are counted by their pair,
// in memory that grows with the distinct pairs rather than with the rows.
//
// A pair is packed into 8 bytes and appended, which costs a row next to
// nothing; now and then the appended pairs are sorted and counted into the
// pairs counted before, so that a pair seen again takes no more room.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace korvale {

class FrameRows {
public:
    // `fpsMilli`: the frame rate in thousandths of a frame per second, above
    // 0; `frameMicros`: the frame time in microseconds, 0 for a row without one.
    void Add(std::int64_t fpsMilli, std::int64_t frameMicros);

    // Calls visit(fpsMilli, frameMicros, count) for every pair, in no
    // particular order. Counts the pairs appended so far first.
    template <class Visit>
    void ForEach(Visit visit) {
        CountRecent();
        for (const auto& [key, count] : counted_)
            visit(static_cast<std::int64_t>(key >> 32), static_cast<std::int64_t>(key & 0xFFFFFFFFu), count);
        for (const auto& [pair, count] : wide_) visit(pair.first, pair.second, count);
    }

    // Forgets every pair but keeps the memory: the next session's rows then
    // reuse pages already touched, where fresh ones would each cost a fault.
    void Clear();

private:
    using Counted = std::vector<std::pair<std::uint64_t, std::int64_t>>;  // by packed pair, ascending

    // Sorts the appended pairs and counts them into counted_.
    void CountRecent();

    std::vector<std::uint64_t> recent_;
    std::vector<std::uint64_t> scratch_;
    Counted counted_;
    Counted merged_;  // the next counted_, kept so that its memory is reused
    // Pairs whose values do not fit in 32 bits each, which no real log has.
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> wide_;
};

}  // namespace korvale

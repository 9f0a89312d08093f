#include "analysis/sessions/frame_rows.h"

#include <algorithm>
#include <array>
#include <limits>

namespace korvale {
namespace {

constexpr std::int64_t kLargestPacked = std::numeric_limits<std::uint32_t>::max();
// Appended pairs are counted once there are this many, or as many as are counted.
constexpr size_t kFewestRecent = size_t{1} << 20;

// Sorts by one byte at a time from the lowest, passing over the bytes in
// which all keys agree (most of them): far quicker than comparing.
// `sorted` is room to work in, kept between calls.
void RadixSort(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& sorted) {
    sorted.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 257> start{};
        for (const std::uint64_t key : keys) ++start[((key >> shift) & 0xFF) + 1];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
        for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        for (const std::uint64_t key : keys) sorted[start[(key >> shift) & 0xFF]++] = key;
        keys.swap(sorted);
    }
}

}  // namespace

void FrameRows::Add(std::int64_t fpsMilli, std::int64_t frameMicros) {
    if (fpsMilli > kLargestPacked || frameMicros > kLargestPacked) {
        ++wide_[{fpsMilli, frameMicros}];
        return;
    }
    recent_.push_back(static_cast<std::uint64_t>(fpsMilli) << 32 | static_cast<std::uint64_t>(frameMicros));
    if (recent_.size() >= std::max(kFewestRecent, counted_.size())) {
        CountedWith(counted_, recent_, scratch_, merged_);
        counted_.swap(merged_);
        recent_.clear();
    }
}

void FrameRows::CountedWith(const Counted& counted, std::vector<std::uint64_t>& recent,
                            std::vector<std::uint64_t>& scratch, Counted& merged) {
    RadixSort(recent, scratch);
    merged.clear();
    auto next = counted.begin();
    for (size_t i = 0; i < recent.size();) {
        const std::uint64_t key = recent[i];
        std::int64_t count = 0;
        for (; i < recent.size() && recent[i] == key; ++i) ++count;
        for (; next != counted.end() && next->first < key; ++next) merged.push_back(*next);
        if (next != counted.end() && next->first == key) count += (next++)->second;
        merged.emplace_back(key, count);
    }
    merged.insert(merged.end(), next, counted.end());
}

}  // namespace korvale

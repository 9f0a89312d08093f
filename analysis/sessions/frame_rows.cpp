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
    if (recent_.size() >= std::max(kFewestRecent, counted_.size())) CountRecent();
}

void FrameRows::CountRecent() {
    if (recent_.empty()) return;
    RadixSort(recent_, scratch_);
    merged_.clear();
    auto next = counted_.cbegin();
    for (size_t i = 0; i < recent_.size();) {
        const std::uint64_t key = recent_[i];
        std::int64_t count = 0;
        for (; i < recent_.size() && recent_[i] == key; ++i) ++count;
        for (; next != counted_.cend() && next->first < key; ++next) merged_.push_back(*next);
        if (next != counted_.cend() && next->first == key) count += (next++)->second;
        merged_.emplace_back(key, count);
    }
    merged_.insert(merged_.end(), next, counted_.cend());
    counted_.swap(merged_);
    recent_.clear();
}

void FrameRows::Clear() {
    recent_.clear();
    counted_.clear();
    wide_.clear();
}

}  // namespace korvale

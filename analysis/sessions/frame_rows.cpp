#include "analysis/sessions/frame_rows.h"

#include <algorithm>

namespace korvale {
namespace {

size_t Hash(std::int64_t fpsMilli, std::int64_t frameMicros) {
    std::uint64_t h =
        static_cast<std::uint64_t>(fpsMilli) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(frameMicros);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

}  // namespace

void FrameRows::Add(std::int64_t fpsMilli, std::int64_t frameMicros) { Insert({fpsMilli, frameMicros, 1}); }

void FrameRows::Insert(const Entry& entry) {
    // Kept at most half full, so a probe ends after a step or two.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(entry.fpsMilli, entry.frameMicros) & mask;; i = (i + 1) & mask) {
        Entry& slot = slots_[i];
        if (slot.fpsMilli == 0) {
            slot = entry;
            ++used_;
            return;
        }
        if (slot.fpsMilli == entry.fpsMilli && slot.frameMicros == entry.frameMicros) {
            slot.count += entry.count;
            return;
        }
    }
}

void FrameRows::Grow() {
    std::vector<Entry> old(std::max<size_t>(64, 2 * slots_.size()));
    std::swap(old, slots_);
    used_ = 0;
    for (const Entry& slot : old)
        if (slot.fpsMilli != 0) Insert(slot);
}

std::vector<FrameRows::Entry> FrameRows::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(used_);
    for (const Entry& slot : slots_)
        if (slot.fpsMilli != 0) entries.push_back(slot);
    return entries;
}

}  // namespace korvale

/*
 * Sums the cells of rows in groups of equal frame rate, each group owning one slot in three flat
 * arrays. When the groups outgrow their number, the higher half is let go, its slots are put up
 * for reuse and a cutoff is set. Rows at or above the cutoff are refused from then on, so each
 * group still held has all its rows. AtMost adds up the groups below a threshold, or gives nothing
 * where some of them are gone.
 */
#include "analysis/sensors/dip_buckets.h"

#include <algorithm>

namespace korvale {

namespace {

size_t MostGroups(size_t width, size_t cellBudget) {
    // A budget of 1000 cells at width 4 allows 250 groups. A width of 0 counts as 1 to avoid
    // dividing by it, and at least 2 groups are allowed so that halving leaves one.
    return std::max<size_t>(cellBudget / std::max<size_t>(width, 1), 2);
}

}  // namespace

DipBuckets::DipBuckets(size_t width, size_t cellBudget)
    : cellBudget_(cellBudget), width_(width), maxGroups_(MostGroups(width, cellBudget)) {
    Reserve();
}

void DipBuckets::Clear(size_t width) {
    width_ = width;
    maxGroups_ = MostGroups(width, cellBudget_);
    slots_.clear();
    rows_.clear();
    sums_.clear();
    counts_.clear();
    free_.clear();
    cutoff_.reset();
    Reserve();
}

void DipBuckets::Reserve() {
    // Room for every group at once: grown by doubling, the sums would be
    // copied, and held twice, on their way to the budget. Pages that no
    // group reaches are never touched.
    rows_.reserve(maxGroups_ + 1);
    // One group more than allowed, because Add puts the new group in before it checks the number.
    sums_.reserve((maxGroups_ + 1) * width_);
    counts_.reserve((maxGroups_ + 1) * width_);
}

void DipBuckets::Add(Extended frameRate, const std::vector<std::optional<Extended>>& cells) {
    if (!Keeps(frameRate)) return;
    // The 0 only holds the place; a new group gets its slot just below.
    auto [at, added] = slots_.try_emplace(frameRate, 0);
    if (added) {
        if (free_.empty()) {
            at->second = rows_.size();
            rows_.push_back(0);
            sums_.resize(sums_.size() + width_, 0);
            counts_.resize(counts_.size() + width_, 0);
        } else {
            // Cleared here rather than when let go: most are never reused.
            at->second = free_.back();
            free_.pop_back();
            rows_[at->second] = 0;
            std::fill_n(sums_.begin() + static_cast<std::ptrdiff_t>(at->second * width_), width_, Extended{0});
            std::fill_n(counts_.begin() + static_cast<std::ptrdiff_t>(at->second * width_), width_, 0);
        }
    }
    const size_t slot = at->second;
    ++rows_[slot];
    // A shorter row leaves the remaining cells of its group as they are.
    const size_t cellCount = std::min(cells.size(), width_);
    for (size_t i = 0; i < cellCount; ++i) {
        if (!cells[i]) continue;
        sums_[slot * width_ + i] += *cells[i];
        ++counts_[slot * width_ + i];
    }
    if (slots_.size() > maxGroups_) LetGoOfTheHigherHalf();
}

void DipBuckets::LetGoOfTheHigherHalf() {
    std::vector<Extended> rates;
    rates.reserve(slots_.size());
    for (const auto& [rate, slot] : slots_) rates.push_back(rate);
    // Of the rates 10, 20, 30, 40 and 50 the middle one is 30: it becomes the cutoff, and only 10
    // and 20 stay. The rates are distinct, so each pass lets at least one group go, and a later
    // cutoff is lower than the one before.
    const auto middle = rates.begin() + static_cast<std::ptrdiff_t>(rates.size() / 2);
    std::nth_element(rates.begin(), middle, rates.end());
    cutoff_ = *middle;
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->first < *cutoff_) {
            ++it;
            continue;
        }
        free_.push_back(it->second);
        it = slots_.erase(it);
    }
}

std::optional<DipSums> DipBuckets::AtMost(Extended threshold) const {
    // The cutoff's own group was let go too, so a threshold equal to it would already miss rows.
    if (cutoff_ && threshold >= *cutoff_) return std::nullopt;
    // Group by group from the lowest frame rate, as the sums are defined.
    std::vector<std::pair<Extended, size_t>> groups;
    for (const auto& [rate, slot] : slots_)
        if (rate <= threshold) groups.emplace_back(rate, slot);
    // The map's order is not fixed and floating-point sums depend on the order of adding; sorting
    // makes the result repeatable.
    std::sort(groups.begin(), groups.end());
    DipSums dips;
    dips.sums.assign(width_, 0);
    dips.counts.assign(width_, 0);
    for (const auto& [rate, slot] : groups) {
        dips.rows += rows_[slot];
        for (size_t i = 0; i < width_; ++i) {
            dips.sums[i] += sums_[slot * width_ + i];
            dips.counts[i] += counts_[slot * width_ + i];
        }
    }
    return dips;
}

}  // namespace korvale

#pragma once
// The running count, sum, minimum and maximum of a run of samples: the rules
// both analyses share, so that the same samples give bit-identical results.

#include <algorithm>
#include <cstdint>

#include "analysis/numbers/extended.h"

namespace korvale {

class SampleTotals {
public:
    // Adds a finite sample; false when the sum leaves the extended range
    // (the totals are then no longer meaningful).
    bool Add(Extended sample) {
        ++count_;
        // As std::max and std::min decide, but storing only a new extreme:
        // storing an extended number costs more than the comparison.
        if (maximum_ < sample) maximum_ = sample;
        if (sample < minimum_) minimum_ = sample;
        sum_ += sample;
        // Finite samples give an infinite sum only by overflowing.
        return !sum_.IsInf();
    }

    // Adds the samples of other totals, as though they came after these
    // ones summed apart; false when the sum leaves the extended range.
    bool Merge(const SampleTotals& other) {
        count_ += other.count_;
        maximum_ = std::max(maximum_, other.maximum_);
        minimum_ = std::min(minimum_, other.minimum_);
        sum_ += other.sum_;
        return !sum_.IsInf();
    }

    std::int64_t Count() const { return count_; }
    Extended Sum() const { return sum_; }
    // With one sample or more: the sum over the count, the smallest and the largest.
    Extended Average() const { return sum_ / static_cast<Extended>(count_); }
    Extended Minimum() const { return minimum_; }
    Extended Maximum() const { return maximum_; }

private:
    std::int64_t count_ = 0;
    Extended sum_ = 0;
    Extended minimum_ = Extended::Infinity();
    Extended maximum_ = -Extended::Infinity();
};

}  // namespace korvale

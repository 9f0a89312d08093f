#include "sample_totals.h"

#include <algorithm>
#include <cmath>

namespace korvale {

bool SampleTotals::Add(Extended sample) {
    ++count_;
    maximum_ = std::max(maximum_, sample);
    minimum_ = std::min(minimum_, sample);
    sum_ += sample;
    // Finite samples give an infinite sum only by overflowing.
    return !std::isinf(sum_);
}

}  // namespace korvale

/*
 * Maps the progress of one step onto its part of the whole and keeps it in an atomic for other
 * threads to read.
 */
#include "analysis/base/work_progress.h"

#include <algorithm>

namespace korvale {

void WorkProgress::Part(int from, int to) {
    from_ = std::clamp(from, 0, kWhole);
    to_ = std::clamp(to, from_, kWhole);
    done_.store(from_, std::memory_order_relaxed);
}

void WorkProgress::Report(std::int64_t done, std::int64_t total) {
    if (Cancelled()) throw WorkCancelled{};
    // After Part(200, 600), 50 of 100 gives 50 * 400 / 100 = 200, stored as 400; a total of zero
    // stays at 200.
    const std::int64_t share = total > 0 ? std::clamp<std::int64_t>(done, 0, total) * (to_ - from_) / total : 0;
    done_.store(from_ + static_cast<int>(share), std::memory_order_relaxed);
    if (reportHookForTest_) reportHookForTest_();
}

}  // namespace korvale

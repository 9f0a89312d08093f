#include "analysis/sessions/smoothness_tally.h"

#include <cmath>

#include "analysis/sessions/frame_estimate.h"

namespace korvale {
namespace {

constexpr std::int64_t kLargest = 1'000'000'000'000'000;
// A hitch: frame time x frame rate over 2.5, here in microseconds by thousandths.
constexpr __int128 kHitchProduct = 2'500'000'000;

}  // namespace

std::int64_t InThousandths(Extended value) {
    // Compared first, so that nothing overflows and raises a flag that the
    // next conversion reads.
    if (!(value > 0)) return 0;
    if (!(value < kLargest / 1000)) return kLargest;
    // Through double, which holds it exactly: converting an extended number
    // to an integer directly changes the x87 rounding mode twice.
    return static_cast<std::int64_t>(static_cast<double>((value * 1000).RoundToEven()));
}

void SmoothnessTally::Row(const SmoothRow& row, const std::vector<Extended>& below) {
    if (row.fps) {
        if (rowsBelow_.size() < below.size()) rowsBelow_.resize(below.size());
        for (size_t i = 0; i < below.size(); ++i) rowsBelow_[i] += *row.fps < below[i];
    }
    if (!row.frameTimeColumn || row.fpsMilli == 0) return;  // no frames drawn, or none estimated
    rows_.Add(row.fpsMilli, row.frameMicros);
    if (row.frameMicros == 0) return;
    ++rowsWithBoth_;
    hitchRows_ += IsHitch(row.fpsMilli, row.frameMicros);
}

bool IsHitch(std::int64_t fpsMilli, std::int64_t frameMicros) {
    return __int128{frameMicros} * fpsMilli > kHitchProduct;
}

void SmoothnessTally::Finish(std::int64_t intervalMicros) {
    frames_ = EstimateFrames(rows_, intervalMicros);
    rows_.Clear();
}

void SmoothnessTally::Restart() {
    FrameRows rows = std::move(rows_);
    *this = SmoothnessTally();
    rows_ = std::move(rows);
}

void SmoothnessTally::UnreadableFrameTime(std::int64_t line) {
    if (unreadable_++ == 0) firstUnreadableLine_ = line;
}

}  // namespace korvale

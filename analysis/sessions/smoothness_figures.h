#pragma once
// The figures of smoothness of a session, or of sessions pooled, from what
// their rows gave.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/sessions/frame_tally.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/smoothness_tally.h"

namespace korvale {

// What a session's figures are made of, and what pooling adds up.
struct SmoothnessSums {
    std::optional<ChosenColumn> frameTimeColumn;
    bool frameTimes = false;  // a frame-time column was read
    FrameTally frames;
    std::int64_t rowsWithBoth = 0;
    std::int64_t hitchRows = 0;
    std::int64_t unreadable = 0;
    std::int64_t firstUnreadableLine = 0;
    std::vector<std::int64_t> rowsBelow;
    std::vector<Extended> secondsBelow;
};

// Call inside ExtendedPrecision.
// `intervalMicros` is the one the tally was finished with; `frameTimes` says
// whether a frame-time column was read. The frame-time column is left to the caller.
SmoothnessSums SessionSums(const SmoothnessTally& tally, bool frameTimes, std::int64_t intervalMicros,
                           size_t thresholds);
// Adds a session's sums, whose frame-time column is `frameTimeColumn`; the
// pooled column stays where every session read the same one.
void Pool(SmoothnessSums& pooled, const SmoothnessSums& session, const std::optional<ChosenColumn>& frameTimeColumn,
          bool first);

// Call inside ExtendedPrecision.
Smoothness FiguresOf(const SmoothnessSums& sums, const SmoothnessOptions& options, std::int64_t samples,
                     char separator);

}  // namespace korvale

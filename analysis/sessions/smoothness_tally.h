#pragma once
// What a session's rows, after the drops, give for the figures of
// smoothness, counted row by row: the rows by frame rate and frame time, the
// hitch rows, the rows below each frame rate and the frame times that did
// not read.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/sessions/frame_rows.h"
#include "analysis/sessions/frame_tally.h"

namespace korvale {

// One row's frame rate and frame time as the tally takes them.
struct SmoothRow {
    std::optional<Extended> fps;   // the frame-rate sample
    std::int64_t fpsMilli = 0;     // the sample in thousandths, 0 where there is none or it is 0 or less
    std::int64_t frameMicros = 0;  // the frame-time sample in microseconds, 0 where there is none
    bool frameTimeColumn = false;  // the session has one: only then are frames estimated
};

class SmoothnessTally {
public:
    // `below` holds the frame rates, as values, to count the rows below.
    void Row(const SmoothRow& row, const std::vector<Extended>& below);
    void UnreadableFrameTime(std::int64_t line);
    // After the session's last row, when its row interval is known: the rows
    // give way to their estimated frames.
    void Finish(std::int64_t intervalMicros);
    // Ready for the next session, keeping the memory of the rows.
    void Restart();

    const FrameTally& Frames() const { return frames_; }
    std::int64_t RowsWithBoth() const { return rowsWithBoth_; }
    std::int64_t HitchRows() const { return hitchRows_; }
    // Of each frame rate given to Row().
    std::int64_t RowsBelow(size_t i) const { return i < rowsBelow_.size() ? rowsBelow_[i] : 0; }
    std::int64_t Unreadable() const { return unreadable_; }
    std::int64_t FirstUnreadableLine() const { return firstUnreadableLine_; }

private:
    FrameRows rows_;
    FrameTally frames_;
    std::int64_t rowsWithBoth_ = 0;
    std::int64_t hitchRows_ = 0;
    std::vector<std::int64_t> rowsBelow_;
    std::int64_t unreadable_ = 0;
    std::int64_t firstUnreadableLine_ = 0;
};

// A sample in thousandths (frame rate) or microseconds (frame time in ms),
// rounded to nearest, 0 for a value of 0 or less and at most 10^15. Call
// inside ExtendedPrecision.
std::int64_t InThousandths(Extended value);

// A row holds a hitch where its frame time is over 2.5 times its mean frame
// time (1000 / its frame rate); both in the units of SmoothRow.
bool IsHitch(std::int64_t fpsMilli, std::int64_t frameMicros);

}  // namespace korvale

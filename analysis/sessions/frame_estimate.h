#pragma once
// Single frames estimated from a session's rows: the rows tell only a frame
// rate and one frame time per polling interval, so each row's frames are
// modelled (see docs/smoothness.md), at most two durations a row.

#include <cstdint>
#include <optional>

#include "analysis/sessions/frame_rows.h"
#include "analysis/sessions/frame_tally.h"

namespace korvale {

// The time one row stands for, in microseconds: the session's duration over
// its rows less one, or one second where the time stamps cannot tell.
std::int64_t RowIntervalMicros(std::optional<std::int64_t> durationSeconds, std::int64_t rows);

// The frames of the rows. A row draws n = floor(fps x interval + 0.5)
// frames, at least 1, at most a million and at most one a microsecond; one
// takes the frame time (at most the interval) and the rest share what is
// left of the interval, or all share it without a frame time.
FrameTally EstimateFrames(FrameRows& rows, std::int64_t intervalMicros);

}  // namespace korvale

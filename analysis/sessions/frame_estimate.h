#pragma once
// Single frames estimated from a session's rows, and their lows: the rows
// tell only a frame rate and one frame time per polling interval, so each
// row's frames are modelled (see docs/smoothness.md) and tallied as runs of
// equal duration, at most two per distinct row.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/sessions/frame_rows.h"

namespace korvale {

// Wide enough for any count or sum of microseconds that a log can give.
using FrameCount = __int128;

struct FrameRun {
    std::int64_t micros = 0;  // each frame's duration
    FrameCount count = 0;
};

// The time one row stands for, in microseconds: the session's duration over
// its rows less one, or one second where the time stamps cannot tell.
std::int64_t RowIntervalMicros(std::optional<std::int64_t> durationSeconds, std::int64_t rows);

// The frames of the rows, slowest first, equal durations joined. A row draws
// n = floor(fps x interval + 0.5) frames, at least 1 and at most one per
// microsecond; one takes the frame time (at most the interval) and the rest
// share what is left of the interval, or all share it without a frame time.
std::vector<FrameRun> EstimateFrames(const FrameRows& rows, std::int64_t intervalMicros);

// Two runs of frames, each slowest first, as one.
std::vector<FrameRun> MergeFrames(const std::vector<FrameRun>& a, const std::vector<FrameRun>& b);

// The duration reached when the slowest frames, added up, first make at
// least 1/divisor of all the frames' time; absent without frames.
std::optional<std::int64_t> FrameTimeAtShare(const std::vector<FrameRun>& frames, std::int64_t divisor);

}  // namespace korvale

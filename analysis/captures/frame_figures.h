#pragma once
// The exact figures of a capture's frames (docs/captures.md gives each one's
// definition), from its frame times tallied.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/captures/frame_time_tally.h"
#include "analysis/numbers/extended.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// What the figures take beyond the frames.
struct FrameFigureOptions {
    // Frame rates to sum the time below, in thousandths of a frame per second.
    std::vector<std::int64_t> belowMilli = {30'000, 60'000};
    // The user's percentiles of the frame rate, in thousandths of a percent.
    std::vector<std::int64_t> percentMilli;
    char separator = '.';
};

// A percentile of the frame rate, and the frame time it comes from.
struct FramePercentile {
    std::int64_t percentMilli = 0;
    std::optional<Figure> fps;
    std::optional<Figure> ms;
};

// The frames slower than a frame rate.
struct FramesBelow {
    std::int64_t fpsMilli = 0;
    std::int64_t frames = 0;
    Extended seconds = 0;
    std::optional<Extended> timeShare;  // of the duration, absent without frames
};

// The frame figures are absent without frames.
struct FrameFigures {
    std::int64_t frames = 0;
    std::int64_t framesWithoutValue = 0;
    Extended durationSeconds = 0;
    std::optional<Figure> average;  // 1000 x frames / the sum of their frame times
    std::optional<Figure> minimum;
    std::optional<Figure> maximum;
    std::optional<Figure> median;
    FramePercentile p1;  // 1 and 0.1 percent
    FramePercentile p01;
    std::optional<Figure> low1;  // 1000 / the average of the slowest hundredth (thousandth)
    std::optional<Figure> low01;
    std::int64_t stutterFrames = 0;
    std::optional<Extended> stutterShare;
    std::optional<Extended> stutterTimeShare;
    std::vector<FramesBelow> below;
    std::vector<FramePercentile> percentiles;
};

// What a run's figures and a pool of runs are made of.
struct FrameSums {
    std::vector<CountedFrameTime> times;  // sorted, as FrameTimeTally::Sorted gives them
    std::int64_t framesWithoutValue = 0;
    // Frames over 2.5 times their own run's average frame time, and their time.
    std::int64_t stutterFrames = 0;
    Extended stutterMs = 0;
};

// A run's sums: its stutter counted against its own average. Call inside ExtendedArithmetic.
FrameSums RunSums(std::vector<CountedFrameTime> times, std::int64_t framesWithoutValue);
// Adds a run's sums to a pool's.
void Pool(FrameSums& pooled, const FrameSums& run);

// Call inside ExtendedArithmetic.
FrameFigures FiguresOf(const FrameSums& sums, const FrameFigureOptions& options);

}  // namespace korvale

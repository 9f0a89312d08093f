/*
 * Computes frame rates, lows, percentiles and stutter from frame times held as pairs of a time and
 * its count. RunSums makes one run's sums, Pool adds such sums together, and FiguresOf turns
 * either into figures. Stutter is settled in RunSums and afterwards only carried along, while the
 * frame rates are worked out from the tallied times in FiguresOf. Ranks and extremes rely on the
 * times being sorted from the fastest up.
 */
#include "analysis/captures/frame_figures.h"

#include <algorithm>

#include "analysis/numbers/format_extended.h"

namespace korvale {
namespace {

constexpr Extended kMsPerSecond = 1000;
constexpr Extended kStutterFactor = 2.5L;
constexpr __int128 kWholePercentMilli = 100'000;

Figure FigureOf(Extended value, char separator) { return {value, FormatExtended(value, separator)}; }

struct Totals {
    std::int64_t frames = 0;
    Extended ms = 0;  // summed from the fastest frame up
};

Totals TotalsOf(const std::vector<CountedFrameTime>& times) {
    Totals totals;
    for (const CountedFrameTime& time : times) {
        totals.frames += time.frames;
        totals.ms += time.ms * static_cast<Extended>(time.frames);
    }
    return totals;
}

// The frame time of the k-th fastest frame, k from 1 to the frames.
Extended AtRank(const std::vector<CountedFrameTime>& times, std::int64_t rank) {
    std::int64_t seen = 0;
    for (const CountedFrameTime& time : times) {
        seen += time.frames;
        if (seen >= rank) return time.ms;
    }
    // Not reached while the rank is within the frames; the list must not be empty.
    return times.back().ms;
}

// ceil(frames x percent / 100) with the percent in thousandths, from 1 to frames.
std::int64_t PercentRank(std::int64_t frames, __int128 percentMilli) {
    // Adding one less than the divisor rounds up: 250 frames at 99'000 give 24'849'999 / 100'000 =
    // 248, for 247.5. The product can exceed 64 bits, hence the wider type.
    const __int128 rank = (__int128{frames} * percentMilli + kWholePercentMilli - 1) / kWholePercentMilli;
    return static_cast<std::int64_t>(std::clamp<__int128>(rank, 1, frames));
}

// A frame-rate percentile: the frame rate that all but `percentMilli` of the
// frames reach, from the frame time at rank ceil((100 - percent) / 100 x frames).
FramePercentile PercentileOf(const std::vector<CountedFrameTime>& times, std::int64_t frames, std::int64_t percentMilli,
                             char separator) {
    FramePercentile percentile;
    percentile.percentMilli = percentMilli;
    // Only the rank uses the clamped percent; the result keeps the one asked for. With 1'000 and
    // 250 frames the rank is 248, and 20 ms there gives 50 frames per second.
    const std::int64_t clamped = std::clamp<std::int64_t>(percentMilli, 0, kWholePercentMilli);
    const Extended ms = AtRank(times, PercentRank(frames, kWholePercentMilli - clamped));
    percentile.fps = FigureOf(kMsPerSecond / ms, separator);
    percentile.ms = FigureOf(ms, separator);
    return percentile;
}

// 1000 / the average of the slowest ceil(frames / divisor) frame times.
Figure LowOf(const std::vector<CountedFrameTime>& times, std::int64_t frames, std::int64_t divisor, char separator) {
    const std::int64_t slowest = (frames + divisor - 1) / divisor;
    std::int64_t taken = 0;
    Extended ms = 0;
    for (auto time = times.rbegin(); time != times.rend() && taken < slowest; ++time) {
        // The last entry reached may be taken in part. Of 250 frames the slowest 3 count for a
        // divisor of 100: with one of 40 ms and five of 30 ms at the end, that is 40 + 2 x 30 =
        // 100 ms, so 3000 / 100 = 30.
        const std::int64_t take = std::min(time->frames, slowest - taken);
        ms += time->ms * static_cast<Extended>(take);
        taken += take;
    }
    return FigureOf(kMsPerSecond * static_cast<Extended>(taken) / ms, separator);
}

}  // namespace

FrameSums RunSums(std::vector<CountedFrameTime> times, std::int64_t framesWithoutValue) {
    FrameSums sums;
    sums.framesWithoutValue = framesWithoutValue;
    const Totals totals = TotalsOf(times);
    if (totals.frames > 0) {
        // Nine frames of 10 ms and one of 60 ms average 15 ms, so the limit is 37.5 ms and the one
        // slow frame counts.
        const Extended limit = kStutterFactor * totals.ms / static_cast<Extended>(totals.frames);
        for (const CountedFrameTime& time : times) {
            if (!(time.ms > limit)) continue;
            sums.stutterFrames += time.frames;
            sums.stutterMs += time.ms * static_cast<Extended>(time.frames);
        }
    }
    // Moved last, since the loop above still reads the times.
    sums.times = std::move(times);
    return sums;
}

void Pool(FrameSums& pooled, const FrameSums& run) {
    pooled.times = MergeSorted(pooled.times, run.times);
    pooled.framesWithoutValue += run.framesWithoutValue;
    // Added, not counted anew: against the pool's average, ordinary frames of a slow run could
    // count as stutter beside a fast one.
    pooled.stutterFrames += run.stutterFrames;
    pooled.stutterMs += run.stutterMs;
}

FrameFigures FiguresOf(const FrameSums& sums, const FrameFigureOptions& options) {
    FrameFigures figures;
    const char separator = options.separator;
    const Totals totals = TotalsOf(sums.times);
    figures.frames = totals.frames;
    figures.framesWithoutValue = sums.framesWithoutValue;
    figures.durationSeconds = totals.ms / kMsPerSecond;
    for (const std::int64_t fpsMilli : options.belowMilli) {
        FramesBelow below;
        below.fpsMilli = fpsMilli;
        Extended ms = 0;
        // Slower than the frame rate: a frame time over 1000 / fps ms.
        const Extended slowest = kMsPerSecond * kMsPerSecond / static_cast<Extended>(fpsMilli);
        for (const CountedFrameTime& time : sums.times) {
            if (!(time.ms > slowest)) continue;
            below.frames += time.frames;
            ms += time.ms * static_cast<Extended>(time.frames);
        }
        below.seconds = ms / kMsPerSecond;
        if (totals.frames > 0) below.timeShare = ms / totals.ms;
        figures.below.push_back(below);
    }
    // Returns before the divisions by the total time and the reads of the first and last entries;
    // the user's percentiles are still listed, without figures.
    if (totals.frames == 0) {
        for (const std::int64_t percentMilli : options.percentMilli)
            figures.percentiles.push_back({percentMilli, {}, {}});
        return figures;
    }
    const std::vector<CountedFrameTime>& times = sums.times;
    const std::int64_t n = totals.frames;
    figures.average = FigureOf(kMsPerSecond * static_cast<Extended>(n) / totals.ms, separator);
    figures.minimum = FigureOf(kMsPerSecond / times.back().ms, separator);
    figures.maximum = FigureOf(kMsPerSecond / times.front().ms, separator);
    // With an even count this is the faster of the two middle frames, not their mean: rank 2 of 4.
    figures.median = FigureOf(kMsPerSecond / AtRank(times, (n + 1) / 2), separator);
    figures.p1 = PercentileOf(times, n, 1'000, separator);
    figures.p01 = PercentileOf(times, n, 100, separator);
    figures.low1 = LowOf(times, n, 100, separator);
    figures.low01 = LowOf(times, n, 1000, separator);
    figures.stutterFrames = sums.stutterFrames;
    figures.stutterShare = static_cast<Extended>(sums.stutterFrames) / static_cast<Extended>(n);
    figures.stutterTimeShare = sums.stutterMs / totals.ms;
    for (const std::int64_t percentMilli : options.percentMilli)
        figures.percentiles.push_back(PercentileOf(times, n, percentMilli, separator));
    return figures;
}

}  // namespace korvale

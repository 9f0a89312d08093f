#include "analysis/sessions/frame_estimate.h"

#include <algorithm>
#include <iterator>

namespace korvale {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr FrameCount kMilliMicrosPerFrame = FrameCount{1'000} * kMicrosPerSecond;

// Sorts slowest first and joins equal durations.
std::vector<FrameRun> Joined(std::vector<FrameRun> runs) {
    std::sort(runs.begin(), runs.end(), [](const FrameRun& a, const FrameRun& b) { return a.micros > b.micros; });
    std::vector<FrameRun> joined;
    for (const FrameRun& run : runs) {
        if (run.count == 0) continue;
        if (!joined.empty() && joined.back().micros == run.micros)
            joined.back().count += run.count;
        else
            joined.push_back(run);
    }
    return joined;
}

}  // namespace

std::int64_t RowIntervalMicros(std::optional<std::int64_t> durationSeconds, std::int64_t rows) {
    if (!durationSeconds || *durationSeconds <= 0 || rows < 2) return kMicrosPerSecond;
    const FrameCount gaps = rows - 1;
    const FrameCount micros = (FrameCount{*durationSeconds} * kMicrosPerSecond + gaps / 2) / gaps;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(micros));
}

std::vector<FrameRun> EstimateFrames(const FrameRows& rows, std::int64_t intervalMicros) {
    std::vector<FrameRun> runs;
    for (const FrameRows::Entry& row : rows.Entries()) {
        // fps x interval in thousandths of a frame by microseconds, rounded half up.
        const FrameCount drawn =
            (FrameCount{row.fpsMilli} * intervalMicros + kMilliMicrosPerFrame / 2) / kMilliMicrosPerFrame;
        const std::int64_t frames = static_cast<std::int64_t>(std::clamp<FrameCount>(drawn, 1, intervalMicros));
        if (row.frameMicros == 0) {
            runs.push_back({(intervalMicros + frames / 2) / frames, FrameCount{frames} * row.count});
            continue;
        }
        const std::int64_t logged = std::min(row.frameMicros, intervalMicros);
        runs.push_back({logged, row.count});
        if (frames > 1) {
            const std::int64_t others = frames - 1;
            runs.push_back({(intervalMicros - logged + others / 2) / others, FrameCount{others} * row.count});
        }
    }
    return Joined(std::move(runs));
}

std::vector<FrameRun> MergeFrames(const std::vector<FrameRun>& a, const std::vector<FrameRun>& b) {
    std::vector<FrameRun> all;
    all.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all),
               [](const FrameRun& x, const FrameRun& y) { return x.micros > y.micros; });
    return Joined(std::move(all));
}

std::optional<std::int64_t> FrameTimeAtShare(const std::vector<FrameRun>& frames, std::int64_t divisor) {
    FrameCount total = 0;
    for (const FrameRun& run : frames) total += run.count * run.micros;
    if (total == 0) return std::nullopt;
    FrameCount sum = 0;
    for (const FrameRun& run : frames) {
        // Within a run, the frames needed are added one by one.
        const FrameCount wanted = total - sum * divisor;
        if (run.micros * run.count * divisor >= wanted) return run.micros;
        sum += run.count * run.micros;
    }
    return frames.back().micros;
}

}  // namespace korvale

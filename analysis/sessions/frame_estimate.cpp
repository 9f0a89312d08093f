#include "analysis/sessions/frame_estimate.h"

#include <algorithm>

namespace korvale {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr __int128 kMilliMicrosPerFrame = __int128{1'000} * kMicrosPerSecond;
// More frames than any display draws in a row, so that no count overflows.
constexpr std::int64_t kMostFrames = 1'000'000;

}  // namespace

std::int64_t RowIntervalMicros(std::optional<std::int64_t> durationSeconds, std::int64_t rows) {
    if (!durationSeconds || *durationSeconds <= 0 || rows < 2) return kMicrosPerSecond;
    const __int128 gaps = rows - 1;
    const __int128 micros = (__int128{*durationSeconds} * kMicrosPerSecond + gaps / 2) / gaps;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(micros));
}

FrameTally EstimateFrames(FrameRows& rows, std::int64_t intervalMicros) {
    FrameTally frames;
    rows.ForEach([&](std::int64_t fpsMilli, std::int64_t frameMicros, std::int64_t count) {
        // fps x interval in thousandths of a frame by microseconds, rounded half up.
        const __int128 drawn = (__int128{fpsMilli} * intervalMicros + kMilliMicrosPerFrame / 2) / kMilliMicrosPerFrame;
        const auto n = static_cast<std::int64_t>(std::clamp<__int128>(drawn, 1, std::min(intervalMicros, kMostFrames)));
        if (frameMicros == 0) {
            frames.Add((intervalMicros + n / 2) / n, n * count);
            return;
        }
        const std::int64_t logged = std::min(frameMicros, intervalMicros);
        frames.Add(logged, count);
        if (n > 1) frames.Add((intervalMicros - logged + (n - 1) / 2) / (n - 1), (n - 1) * count);
    });
    return frames;
}

}  // namespace korvale

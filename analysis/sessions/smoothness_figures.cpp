/*
 * Turns the row counts of a session, or of several pooled, into the figures of smoothness.
 * SessionSums takes over what a finished tally counted, Pool adds such sums together, and
 * FiguresOf derives lows and shares from either. Ratios are left to that last step, so pooled
 * figures come from the summed rows and frames, not from averages of each session's figures. The
 * tally must be finished first, as its frames are estimated only then.
 */
#include "analysis/sessions/smoothness_figures.h"

#include "analysis/numbers/format_extended.h"

namespace korvale {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// 1000 / the frame time in ms, rounded half up to a tenth: an estimate has no
// more to tell.
std::optional<Figure> LowOf(const FrameTally& frames, std::int64_t divisor, char separator) {
    const std::optional<std::int64_t> micros = frames.TimeAtShare(divisor);
    if (!micros) return std::nullopt;
    // Divides to twice the tenths, so that adding 1 before halving rounds in whole numbers: 16,667
    // microseconds give 1199, then 600 tenths, or 60.
    const std::int64_t tenths = (2 * 10 * kMicrosPerSecond / *micros + 1) / 2;
    const Extended value = static_cast<Extended>(tenths) / 10;
    return Figure{value, FormatExtended(value, separator)};
}

}  // namespace

SmoothnessSums SessionSums(const SmoothnessTally& tally, bool frameTimes, std::int64_t intervalMicros,
                           size_t thresholds) {
    SmoothnessSums sums;
    sums.frameTimes = frameTimes;
    if (sums.frameTimes) sums.frames.Merge(tally.Frames());
    sums.rowsWithBoth = tally.RowsWithBoth();
    sums.hitchRows = tally.HitchRows();
    sums.unreadable = tally.Unreadable();
    sums.firstUnreadableLine = tally.FirstUnreadableLine();
    for (size_t i = 0; i < thresholds; ++i) {
        sums.rowsBelow.push_back(tally.RowsBelow(i));
        // Worked out per session, since pooled row counts no longer tell each one's interval; 128
        // bits keep the product from overflowing. 3 rows of 500,000 microseconds give 1.5 seconds.
        const __int128 micros = __int128{tally.RowsBelow(i)} * intervalMicros;
        sums.secondsBelow.push_back(static_cast<Extended>(micros) / kMicrosPerSecond);
    }
    return sums;
}

void Pool(SmoothnessSums& pooled, const SmoothnessSums& session, const std::optional<ChosenColumn>& frameTimeColumn,
          bool first) {
    // Once two columns differ the pooled one stays empty, as only the first session sets it.
    if (first)
        pooled.frameTimeColumn = frameTimeColumn;
    else if (pooled.frameTimeColumn && frameTimeColumn && *pooled.frameTimeColumn != *frameTimeColumn)
        pooled.frameTimeColumn.reset();
    pooled.frameTimes |= session.frameTimes;
    pooled.frames.Merge(session.frames);
    pooled.rowsWithBoth += session.rowsWithBoth;
    pooled.hitchRows += session.hitchRows;
    // Must come before the count is added: the line is taken only while no earlier session had an
    // unreadable frame time.
    if (pooled.unreadable == 0) pooled.firstUnreadableLine = session.firstUnreadableLine;
    pooled.unreadable += session.unreadable;
    pooled.rowsBelow.resize(session.rowsBelow.size());
    pooled.secondsBelow.resize(session.secondsBelow.size());
    for (size_t i = 0; i < session.rowsBelow.size(); ++i) {
        pooled.rowsBelow[i] += session.rowsBelow[i];
        pooled.secondsBelow[i] += session.secondsBelow[i];
    }
}

Smoothness FiguresOf(const SmoothnessSums& sums, const SmoothnessOptions& options, std::int64_t samples,
                     char separator) {
    Smoothness figures;
    figures.frameTimeColumn = sums.frameTimeColumn;
    if (sums.frameTimes) {
        figures.estLow1 = LowOf(sums.frames, 100, separator);
        figures.estLow01 = LowOf(sums.frames, 1000, separator);
        figures.rowsWithBoth = sums.rowsWithBoth;
        figures.hitchRows = sums.hitchRows;
        if (sums.rowsWithBoth > 0)
            figures.hitchShare = static_cast<Extended>(sums.hitchRows) / static_cast<Extended>(sums.rowsWithBoth);
    }
    figures.unreadableFrameTimes = sums.unreadable;
    figures.firstUnreadableLine = sums.firstUnreadableLine;
    for (size_t i = 0; i < options.belowMilli.size(); ++i) {
        TimeBelow below;
        below.fpsMilli = options.belowMilli[i];
        // Sums that nothing was pooled into have empty lists, which count as 0.
        below.rows = i < sums.rowsBelow.size() ? sums.rowsBelow[i] : 0;
        below.seconds = i < sums.secondsBelow.size() ? sums.secondsBelow[i] : 0;
        if (samples > 0) below.share = static_cast<Extended>(below.rows) / static_cast<Extended>(samples);
        figures.below.push_back(below);
    }
    return figures;
}

}  // namespace korvale

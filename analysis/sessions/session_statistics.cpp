/*
 * Sums up a run of samples: the extremes and average come from the totals, the median, lows and
 * percentiles by nearest rank from the tally. Both must have taken in the same samples, as the
 * check for none asks only the totals.
 */
#include "analysis/sessions/session_statistics.h"

#include <algorithm>

#include "analysis/numbers/format_extended.h"

namespace korvale {
namespace {

// ceil(count / divisor), at least 1 for a count of 1 or more.
std::int64_t NearestRank(std::int64_t count, std::int64_t divisor) { return (count + divisor - 1) / divisor; }

// ceil(count x percent / 100) with the percent in thousandths, from 1 to count.
std::int64_t PercentRank(std::int64_t count, std::int64_t percentMilli) {
    constexpr __int128 kWhole = 100'000;
    // Wide, as the product could pass 64 bits. 250 samples at 2500 (2.5%) give 724999 / 100000,
    // rank 7.
    const __int128 rank = (__int128{count} * percentMilli + kWhole - 1) / kWhole;
    // A percent of 0 would give rank 0, which no sample has.
    return static_cast<std::int64_t>(std::clamp<__int128>(rank, 1, count));
}

}  // namespace

Statistics Summarize(const SampleTotals& totals, const ValueTally& tally, const SmoothnessOptions& smoothness,
                     char separator) {
    Statistics statistics;
    statistics.samples = totals.Count();
    if (totals.Count() == 0) return statistics;
    statistics.minimum = FigureOf(totals.Minimum(), separator);
    statistics.average = FigureOf(totals.Average(), separator);
    statistics.maximum = FigureOf(totals.Maximum(), separator);
    const std::int64_t n = tally.Count();
    std::vector<std::int64_t> ranks = {NearestRank(n, 1000), NearestRank(n, 100), NearestRank(n, 2)};
    for (const std::int64_t percent : smoothness.percentMilli) ranks.push_back(PercentRank(n, percent));
    // The sorted copy goes to the tally; `ranks` keeps the order the figures are read in. 250
    // samples give ranks 1, 3 and 125.
    std::vector<std::int64_t> order = ranks;
    std::sort(order.begin(), order.end());
    const std::vector<Extended> ranked = tally.Ranked(order);
    auto at = [&](size_t i) {
        // Equal ranks, such as both lows of 50 samples, find the same first entry.
        return FigureOf(
            ranked[static_cast<size_t>(std::lower_bound(order.begin(), order.end(), ranks[i]) - order.begin())],
            separator);
    };
    statistics.low01 = at(0);
    statistics.low1 = at(1);
    statistics.median = at(2);
    for (size_t i = 0; i < smoothness.percentMilli.size(); ++i)
        statistics.percentiles.push_back({smoothness.percentMilli[i], at(3 + i)});
    return statistics;
}

}  // namespace korvale

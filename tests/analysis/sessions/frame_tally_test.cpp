// The tallies behind the estimated lows: rows counted by their pair of frame
// rate and frame time across the batches in which they are sorted, and frames
// counted by duration, short and long.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/sessions/frame_rows.h"
#include "analysis/sessions/frame_tally.h"

namespace korvale {
namespace {

using Pair = std::pair<std::int64_t, std::int64_t>;

std::map<Pair, std::int64_t> Counts(FrameRows& rows) {
    std::map<Pair, std::int64_t> counts;
    std::int64_t twice = 0;
    rows.ForEach([&](std::int64_t fps, std::int64_t frame, std::int64_t count) {
        twice += counts.count({fps, frame});
        counts[{fps, frame}] += count;
    });
    EXPECT_EQ(twice, 0) << "pairs given twice";
    return counts;
}

TEST(FrameRows, CountsEveryPairAcrossTheSortedBatches) {
    // Enough rows for several batches, pairs seen again in later ones, and
    // values too wide to pack.
    FrameRows rows;
    std::map<Pair, std::int64_t> expected;
    std::uint64_t state = 7;
    for (int i = 0; i < 3'000'000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto fps = static_cast<std::int64_t>(1 + (state >> 40) % 50);
        const auto frame = static_cast<std::int64_t>((state >> 20) % 30);
        rows.Add(fps, frame);
        ++expected[{fps, frame}];
    }
    for (const Pair& wide : {Pair{std::int64_t{1} << 40, 5}, Pair{60'000, std::int64_t{1} << 33}, Pair{60'000, 5}}) {
        rows.Add(wide.first, wide.second);
        rows.Add(wide.first, wide.second);
        expected[wide] += 2;
    }
    EXPECT_EQ(Counts(rows), expected);
    EXPECT_EQ(Counts(rows), expected) << "counted a second time";

    // Cleared for the next session: only the pairs added since count.
    rows.Clear();
    rows.Add(60'000, 5);
    rows.Add(std::int64_t{1} << 40, 5);
    EXPECT_EQ(Counts(rows), (std::map<Pair, std::int64_t>{{{60'000, 5}, 1}, {{std::int64_t{1} << 40, 5}, 1}}));
}

// The duration at the share, worked out over a plain list of frames.
std::optional<std::int64_t> Reference(std::vector<std::int64_t> frames, std::int64_t divisor) {
    std::sort(frames.rbegin(), frames.rend());
    __int128 total = 0;
    for (const std::int64_t f : frames) total += f;
    __int128 sum = 0;
    for (const std::int64_t f : frames)
        if (total > 0 && (sum += f) * divisor >= total) return f;
    return std::nullopt;
}

TEST(FrameTally, TimeAtShareEqualsTheSortedList) {
    struct Case {
        const char* what;
        std::vector<Pair> frames;  // duration in microseconds, count
    };
    const Case cases[] = {
        {"none", {}},
        {"only instant frames", {{0, 5}}},
        {"one long frame among many short", {{16'667, 5'000}, {250'000, 1}, {0, 3}}},
        {"frames of over 16 s beside short ones", {{20'000'000, 1}, {16'777'216, 2}, {16'777'215, 3}, {1'000, 90'000}}},
        {"the share reached inside a run", {{40'000, 30}, {10'000, 1'000}}},
        {"every block boundary", {{1'023, 7}, {1'024, 7}, {2'047, 7}, {2'048, 7}}},
    };
    for (const Case& c : cases) {
        FrameTally tally;
        FrameTally merged;
        std::vector<std::int64_t> list;
        for (const auto& [micros, count] : c.frames) {
            tally.Add(micros, count);
            FrameTally one;
            one.Add(micros, count);
            merged.Merge(one);
            list.insert(list.end(), static_cast<size_t>(count), micros);
        }
        for (const std::int64_t divisor : {1, 100, 1000}) {
            EXPECT_EQ(tally.TimeAtShare(divisor), Reference(list, divisor)) << c.what << ", 1/" << divisor;
            EXPECT_EQ(merged.TimeAtShare(divisor), Reference(list, divisor)) << c.what << " merged, 1/" << divisor;
        }
    }
}

}  // namespace
}  // namespace korvale

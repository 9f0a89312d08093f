#pragma once
// The sums of each column over the rows of a session grouped by their frame
// rate, so that the sums over the rows at or below a threshold known only at
// the session's end come out exact in one pass. Only the lowest frame rates
// are kept once the groups outgrow their budget; a threshold above what was
// kept then gives no sums.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <optional>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

struct DipSums {
    std::int64_t rows = 0;
    std::vector<Extended> sums;        // per cell, over the rows where it has a value
    std::vector<std::int64_t> counts;  // those rows
};

class DipBuckets {
public:
    // `width` cells a row; at most about `cellBudget` cells kept.
    DipBuckets(size_t width, size_t cellBudget);

    // Empty again, for rows of `width` cells, keeping the memory: the next
    // session's groups then reuse pages already touched, where fresh ones
    // would each cost a fault.
    void Clear(size_t width);

    // Whether a row of this frame rate would still be kept: the caller can
    // spare gathering the cells of one that would not.
    bool Keeps(Extended frameRate) const { return !cutoff_ || frameRate < *cutoff_; }
    // A row's cells (absent where it has no value); those past the width are
    // not kept.
    void Add(Extended frameRate, const std::vector<std::optional<Extended>>& cells);
    // Over the rows whose frame rate is at most `threshold`, summed group by
    // group from the lowest; absent where groups at or below it were let go.
    std::optional<DipSums> AtMost(Extended threshold) const;

private:
    void Reserve();
    void LetGoOfTheHigherHalf();

    size_t cellBudget_;
    size_t width_;
    size_t maxGroups_;
    // Frame rate -> group, hashed: sorted only to let go and to sum.
    std::unordered_map<Extended, size_t> slots_;
    std::vector<std::int64_t> rows_;    // per group
    std::vector<Extended> sums_;        // per group and cell
    std::vector<std::int32_t> counts_;  // per group and cell
    std::vector<size_t> free_;
    std::optional<Extended> cutoff_;  // rows at or above it are no longer kept
};

}  // namespace korvale

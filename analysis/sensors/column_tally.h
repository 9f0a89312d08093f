#pragma once
// The running figures of one column of a session's rows: the samples' count,
// sum, extremes and tally, the values that do not read, and whether every
// sample is a flag (0 or 1).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/numbers/sample_totals.h"
#include "analysis/sessions/value_tally.h"

namespace korvale {

// One field of a row: a sample, nothing (N/A, empty) or a text that does not read.
struct Cell {
    enum class Kind { None, Sample, Unreadable };
    Kind kind = Kind::None;
    Extended value = 0;
    bool inThousandths = false;
    std::int64_t thousandths = 0;
};

// Reads the field with "." as the separator, as the frame rate is read. The
// floating-point flags are clear on return.
Cell ReadCell(std::string_view field);

class ColumnTally {
public:
    void Add(const Cell& cell, std::int64_t line);
    void Merge(const ColumnTally& other);
    // Works out the median, then lets go of the tally, which only a merge
    // into the pooled figures would still need.
    void KeepMedianOnly();

    const SampleTotals& Totals() const { return totals_; }
    // The ceil(n/2)-th smallest sample, absent without samples; counts the
    // values still pending first.
    std::optional<Extended> Median();
    bool Overflowed() const { return overflow_; }
    std::int64_t Unreadable() const { return unreadable_; }
    std::int64_t FirstUnreadableLine() const { return firstUnreadableLine_; }
    // Every sample 0 or 1, and how many were 1.
    bool FlagsOnly() const { return flagsOnly_; }
    std::int64_t Ones() const { return ones_; }

private:
    // Wide columns such as clocks scatter their values over many blocks of
    // the tally: counted a batch at a time, each block is reached once a
    // batch rather than once a value.
    static constexpr size_t kBatch = 1024;
    void CountPending();

    SampleTotals totals_;
    NarrowValueTally tally_;
    std::vector<std::int64_t> pending_;  // thousandths not yet counted in the tally
    std::vector<std::int64_t> scratch_;
    std::optional<Extended> median_;  // once the tally is let go
    bool overflow_ = false;
    std::int64_t unreadable_ = 0;
    std::int64_t firstUnreadableLine_ = 0;
    bool flagsOnly_ = true;
    std::int64_t ones_ = 0;
};

}  // namespace korvale

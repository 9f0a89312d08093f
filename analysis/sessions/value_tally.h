#pragma once
// How often each distinct sample value occurs: what the percentiles of a run
// of samples need, in memory that grows with the number of distinct values
// rather than with the number of samples.
//
// Logged values carry at most three decimals and move little from one row to
// the next, so most are counted in blocks of consecutive thousandths, where
// adding one touches memory that is already in the cache; any other value
// goes to a table keyed by its bits, and so does a count that would outgrow
// its Counter in a block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

// `Counter` is the unsigned type that holds a value's count in a block.
template <class Counter>
class BasicValueTally {
public:
    BasicValueTally();
    BasicValueTally(BasicValueTally&&) noexcept;
    BasicValueTally& operator=(BasicValueTally&&) noexcept;
    ~BasicValueTally();

    // Each computes inside ExtendedPrecision: a value is placed by
    // computing with it, and a count too large for its block spills over as
    // its value.
    void Add(Extended value);
    // `count` times the value n / 1000, placed without computing unless its
    // count spills.
    void AddThousandths(std::int64_t n, std::int64_t count = 1);
    // Each of the values n / 1000 once, as by AddThousandths, but grouped by
    // block first: values scattered over many blocks then reach each block
    // once a call rather than once a value. Reorders `values`; `scratch` is
    // room to work in.
    void AddManyThousandths(std::vector<std::int64_t>& values, std::vector<std::int64_t>& scratch);
    void Merge(const BasicValueTally& other);

    std::int64_t Count() const { return count_; }

    // The k-th smallest value (nearest rank, k from 1 to Count()) for each of
    // the ranks, which must be given in increasing order.
    std::vector<Extended> Ranked(const std::vector<std::int64_t>& ranks) const;

private:
    static constexpr int kBlockBits = 12;
    static constexpr std::int64_t kBlockSize = std::int64_t{1} << kBlockBits;
    using Block = std::array<Counter, kBlockSize>;

    class OtherValues;

    // Counts `count` more of the value n / 1000.
    void CountThousandths(std::int64_t n, Counter count);

    struct RecentBlock {
        std::int64_t index = 0;
        Block* block = nullptr;
    };

    std::map<std::int64_t, std::unique_ptr<Block>> blocks_;  // by n >> kBlockBits
    std::array<RecentBlock, 16> recent_{};
    std::unique_ptr<OtherValues> others_;
    std::int64_t count_ = 0;
};

// The tally the analyses use. Counters of 16 bits keep the blocks that a
// frame rate wandering over 210,000 values touches half as large, so more
// of them stay in the cache; a value seen more often spills its count over
// every 65,535 rows. The template is instantiated for std::uint16_t and for
// std::uint8_t alone: the second lets tests reach a spill in a few hundred
// values.
using ValueTally = BasicValueTally<std::uint16_t>;
// The sensors' columns: many of them, each with many values counted a few
// times, so blocks of a byte a count keep memory and cache half the size.
using NarrowValueTally = BasicValueTally<std::uint8_t>;

// The text of a sample as a whole number n of thousandths, and its value,
// without the general conversion: "[+|-]digits[.digits]" with at most 9
// digits before the point and 3 after it (at least one digit in all). The
// value is n / 1000 rounded to extended (-0 for a negative zero), which is
// what the conversion gives, since both divide the same whole number by a
// power of ten once, inside ExtendedPrecision. False for any other
// text.
bool ReadThousandths(std::string_view text, std::int64_t& n, Extended& value);

}  // namespace korvale

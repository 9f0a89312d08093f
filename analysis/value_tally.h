#pragma once
// How often each distinct sample value occurs: what the percentiles of a run
// of samples need, in memory that grows with the number of distinct values
// (a few thousand in a real log, whose values carry three decimals) rather
// than with the number of samples.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "extended.h"

namespace korvale {

class ValueTally {
public:
    void Add(Extended value);
    void Merge(const ValueTally& other);

    std::int64_t Count() const { return count_; }

    // The k-th smallest value (nearest rank, k from 1 to Count()) for each of
    // the ranks, which must be given in increasing order.
    std::vector<Extended> Ranked(const std::vector<std::int64_t>& ranks) const;

private:
    struct Slot {
        std::uint64_t significand = 0;
        std::uint32_t signAndExponent = 0;  // the 16 bits of sign and exponent; kEmpty when unused
        std::int64_t count = 0;
    };
    static constexpr std::uint32_t kEmpty = 0x10000;

    void Insert(std::uint64_t significand, std::uint32_t signAndExponent, std::int64_t count);
    void Grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::int64_t count_ = 0;
};

}  // namespace korvale

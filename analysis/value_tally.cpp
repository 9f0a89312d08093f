/*
 * Counts equal values in an open-addressing hash table keyed by the bits of the number, and
 * answers rank queries by sorting the distinct values. Add and Merge both go through Insert, which
 * makes room with Grow before it probes. Tallies filled separately can thus be merged and ranked
 * as one.
 */
#include "value_tally.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvale {
namespace {

// The 80 bits of an extended number: a 64-bit significand, then 16 bits of
// sign and exponent. The 6 bytes of padding after them are not part of it.
void SplitBits(Extended value, std::uint64_t& significand, std::uint32_t& signAndExponent) {
    // Keys are compared bit by bit, so values that compare equal must be given the same bits
    // first.
    if (value == 0) value = 0;  // -0 and +0 are one value
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof value);
    std::memcpy(&significand, bytes, 8);
    std::uint16_t high;
    std::memcpy(&high, bytes + 8, 2);
    signAndExponent = high;
}

Extended JoinBits(std::uint64_t significand, std::uint32_t signAndExponent) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    const auto high = static_cast<std::uint16_t>(signAndExponent);
    std::memcpy(bytes + 8, &high, 2);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

size_t SlotOf(std::uint64_t significand, std::uint32_t signAndExponent, size_t mask) {
    // Masking keeps only the low bits, so the high bits of the significand and the exponent are
    // folded down and mixed first; otherwise values differing only there would share a slot.
    std::uint64_t h = significand ^ (std::uint64_t{signAndExponent} << 47);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h) & mask;
}

}  // namespace

void ValueTally::Add(Extended value) {
    std::uint64_t significand;
    std::uint32_t signAndExponent;
    SplitBits(value, significand, signAndExponent);
    Insert(significand, signAndExponent, 1);
    ++count_;
}

void ValueTally::Merge(const ValueTally& other) {
    for (const Slot& slot : other.slots_)
        if (slot.signAndExponent != kEmpty) Insert(slot.significand, slot.signAndExponent, slot.count);
    // Insert leaves count_ alone, so the total is added here once.
    count_ += other.count_;
}

void ValueTally::Insert(std::uint64_t significand, std::uint32_t signAndExponent, std::int64_t count) {
    // Kept at most half full, so a probe ends after a step or two.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    // The size is a power of two (64, then doubled), so the mask wraps the probe around. The free
    // slots left by the check above guarantee that the loop ends.
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(significand, signAndExponent, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.signAndExponent == kEmpty) {
            slot = {significand, signAndExponent, count};
            ++used_;
            return;
        }
        if (slot.significand == significand && slot.signAndExponent == signAndExponent) {
            slot.count += count;
            return;
        }
    }
}

void ValueTally::Grow() {
    // The first table has 64 slots; with 32 in use the next Insert doubles it, as 2 * 33 > 64.
    // Slots depend on the mask, so the entries are inserted anew, and that cannot call Grow again
    // because the new table has room for them all.
    std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()), Slot{0, kEmpty, 0});
    std::swap(old, slots_);
    used_ = 0;
    for (const Slot& slot : old)
        if (slot.signAndExponent != kEmpty) Insert(slot.significand, slot.signAndExponent, slot.count);
}

std::vector<Extended> ValueTally::Ranked(const std::vector<std::int64_t>& ranks) const {
    std::vector<std::pair<Extended, std::int64_t>> values;
    values.reserve(used_);
    for (const Slot& slot : slots_)
        if (slot.signAndExponent != kEmpty) values.emplace_back(JoinBits(slot.significand, slot.signAndExponent), slot.count);
    std::sort(values.begin(), values.end());
    std::vector<Extended> found;
    found.reserve(ranks.size());
    std::int64_t seen = 0;
    size_t next = 0;
    for (const auto& [value, count] : values) {
        seen += count;
        // One value may answer several ranks: with 5 counted three times and 7 twice, ranks 1, 3
        // and 4 give 5, 5 and 7. A rank beyond Count() gets no entry, so the result is then
        // shorter than ranks.
        while (next < ranks.size() && ranks[next] <= seen) {
            found.push_back(value);
            ++next;
        }
    }
    return found;
}

}  // namespace korvale

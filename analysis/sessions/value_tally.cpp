#include "analysis/sessions/value_tally.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace korvale {
namespace {

constexpr Extended kThousand = 1000;
// Beyond this many thousandths a value is counted among the others: the
// blocks are for frame rates and the like, not for every number there is.
constexpr Extended kLargestThousandths = Extended(std::int64_t{1} << 40);
const Extended kLargestValue = kLargestThousandths / kThousand;

// The value as a whole number of thousandths, where n / 1000 gives back
// exactly its bits: true for every text of up to three decimals, whose
// conversion divides the same whole number by the same power of ten.
bool AsThousandths(Extended value, std::int64_t& n) {
    // Checked first, so that the whole number fits its integer.
    if (!(value.Abs() < kLargestValue)) return false;
    const Extended scaled = (value * kThousand).RoundToEven();
    if (scaled / kThousand != value) return false;
    // Through double, which holds it exactly: converting an extended number
    // to an integer directly changes the x87 rounding mode twice.
    n = static_cast<std::int64_t>(static_cast<double>(scaled));
    return true;
}

}  // namespace

// Any other value, keyed by its 80 bits (the 6 bytes of padding after them
// are not part of it), in an open-addressing table.
template <class Counter>
class BasicValueTally<Counter>::OtherValues {
public:
    void Add(Extended value, std::int64_t count) {
        if (value == 0) value = 0;  // -0 and +0 are one value
        Insert({value.Significand(), value.SignAndExponent(), true, count});
    }

    void Merge(const OtherValues& other) {
        for (const Slot& slot : other.slots_)
            if (slot.used) Insert(slot);
    }

    // The values with their counts, smallest first.
    std::vector<std::pair<Extended, std::int64_t>> Sorted() const {
        std::vector<std::pair<Extended, std::int64_t>> values;
        values.reserve(used_);
        for (const Slot& slot : slots_) {
            if (!slot.used) continue;
            values.emplace_back(Extended::FromBits(slot.signAndExponent, slot.significand), slot.count);
        }
        std::sort(values.begin(), values.end());
        return values;
    }

private:
    struct Slot {
        std::uint64_t significand = 0;
        std::uint16_t signAndExponent = 0;
        bool used = false;
        std::int64_t count = 0;
    };

    static size_t Hash(const Slot& slot) { return HashOfBits(slot.signAndExponent, slot.significand); }

    void Insert(const Slot& entry) {
        // Kept at most half full, so a probe ends after a step or two.
        if (2 * (used_ + 1) > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(entry) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = entry;
                ++used_;
                return;
            }
            if (slot.significand == entry.significand && slot.signAndExponent == entry.signAndExponent) {
                slot.count += entry.count;
                return;
            }
        }
    }

    void Grow() {
        std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()));
        std::swap(old, slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.used) Insert(slot);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

template <class Counter>
BasicValueTally<Counter>::BasicValueTally() : others_(std::make_unique<OtherValues>()) {}
template <class Counter>
BasicValueTally<Counter>::BasicValueTally(BasicValueTally&&) noexcept = default;
template <class Counter>
BasicValueTally<Counter>& BasicValueTally<Counter>::operator=(BasicValueTally&&) noexcept = default;
template <class Counter>
BasicValueTally<Counter>::~BasicValueTally() = default;

template <class Counter>
void BasicValueTally<Counter>::Add(Extended value) {
    std::int64_t n;
    if (AsThousandths(value, n)) return AddThousandths(n);
    ++count_;
    others_->Add(value, 1);
}

template <class Counter>
void BasicValueTally<Counter>::AddThousandths(std::int64_t n, std::int64_t count) {
    count_ += count;
    if (count > std::numeric_limits<Counter>::max())
        others_->Add(static_cast<Extended>(n) / kThousand, count);
    else
        CountThousandths(n, static_cast<Counter>(count));
}

template <class Counter>
void BasicValueTally<Counter>::AddManyThousandths(std::vector<std::int64_t>& values,
                                                  std::vector<std::int64_t>& scratch) {
    if (values.empty()) return;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const std::int64_t first = *lowest >> kBlockBits;
    // Values of a sensor move little between rows: a batch spans a few
    // hundred blocks at most, and one counting pass groups it by them.
    constexpr std::uint64_t kGroups = 256;
    if (static_cast<std::uint64_t>((*highest >> kBlockBits) - first) < kGroups) {
        std::array<size_t, kGroups + 1> start{};
        for (const std::int64_t n : values) ++start[static_cast<size_t>((n >> kBlockBits) - first) + 1];
        for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        scratch.resize(values.size());
        for (const std::int64_t n : values) scratch[start[static_cast<size_t>((n >> kBlockBits) - first)]++] = n;
        values.swap(scratch);
    } else {
        std::sort(values.begin(), values.end());
    }
    // Equal values side by side are counted at once, as a steady sensor gives.
    for (size_t i = 0, run = 0; i < values.size(); i += run) {
        for (run = 1; i + run < values.size() && values[i + run] == values[i];) ++run;
        AddThousandths(values[i], static_cast<std::int64_t>(run));
    }
}

template <class Counter>
void BasicValueTally<Counter>::CountThousandths(std::int64_t n, Counter count) {
    const std::int64_t index = n >> kBlockBits;  // rounds toward minus infinity
    // A frame rate that stutters jumps between a few blocks and back: keep
    // the recent ones at hand rather than look them up in the map.
    RecentBlock& recent = recent_[static_cast<size_t>(index) % recent_.size()];
    if (recent.block == nullptr || recent.index != index) {
        auto& block = blocks_[index];
        if (!block) block = std::make_unique<Block>();
        recent = {index, block.get()};
    }
    Counter& slot = (*recent.block)[static_cast<size_t>(n & (kBlockSize - 1))];
    if (slot > std::numeric_limits<Counter>::max() - count) {
        // The block's count moves to the others, so that a value seen very
        // often still counts in its block: Ranked adds both up.
        others_->Add(static_cast<Extended>(n) / kThousand, slot);
        slot = count;
    } else {
        slot += count;
    }
}

template <class Counter>
void BasicValueTally<Counter>::Merge(const BasicValueTally& other) {
    for (const auto& [index, block] : other.blocks_)
        for (std::int64_t i = 0; i < kBlockSize; ++i)
            if (const Counter count = (*block)[static_cast<size_t>(i)]; count != 0)
                CountThousandths(index * kBlockSize + i, count);
    others_->Merge(*other.others_);
    count_ += other.count_;
}

template <class Counter>
std::vector<Extended> BasicValueTally<Counter>::Ranked(const std::vector<std::int64_t>& ranks) const {
    std::vector<Extended> found;
    found.reserve(ranks.size());
    std::int64_t seen = 0;
    size_t next = 0;
    auto take = [&](Extended value, std::int64_t count) {
        seen += count;
        while (next < ranks.size() && ranks[next] <= seen) {
            found.push_back(value);
            ++next;
        }
    };
    // Both runs in increasing order, merged: the blocks by n, the others sorted.
    const std::vector<std::pair<Extended, std::int64_t>> others = others_->Sorted();
    size_t other = 0;
    for (const auto& [index, block] : blocks_) {
        for (std::int64_t i = 0; i < kBlockSize && next < ranks.size(); ++i) {
            const Counter count = (*block)[static_cast<size_t>(i)];
            if (count == 0) continue;
            const Extended value = static_cast<Extended>(index * kBlockSize + i) / kThousand;
            while (other < others.size() && others[other].first < value) {
                take(others[other].first, others[other].second);
                ++other;
            }
            take(value, count);
        }
    }
    for (; other < others.size(); ++other) take(others[other].first, others[other].second);
    return found;
}

// The two counters the header names: the analyses', and the tests' narrow one.
template class BasicValueTally<std::uint16_t>;
template class BasicValueTally<std::uint8_t>;

bool ReadThousandths(std::string_view text, std::int64_t& n, Extended& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t whole = 0;
    int integerDigits = 0;
    // Past 9 + 3 digits the text is left to the general conversion, before
    // the number could outgrow its integer.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++integerDigits) {
        if (integerDigits == 9) return false;
        whole = whole * 10 + (text[i] - '0');
    }
    int fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            if (fractionDigits == 3) return false;
            whole = whole * 10 + (text[i] - '0');
        }
    if (i != text.size() || integerDigits + fractionDigits == 0) return false;
    for (; fractionDigits < 3; ++fractionDigits) whole *= 10;
    n = negative ? -whole : whole;
    value = negative && n == 0 ? -Extended(0) : static_cast<Extended>(n) / kThousand;
    return true;
}

}  // namespace korvale

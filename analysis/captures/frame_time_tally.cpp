/*
 * Counts how often each frame time occurs without storing the frames one by one. Count sends a
 * plain positive decimal to a block, an array of small counters indexed by the decimal's digits,
 * and any other text to a hash table of distinct texts, which also takes what the blocks cannot
 * hold. Sorted brings both together and merges equal times. A value may therefore be in both
 * places at once, and reading one of them alone can give too few frames.
 */
#include "analysis/captures/frame_time_tally.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "analysis/numbers/parse_extended.h"

namespace korvale {
namespace {

// The number a frame-time text stands for, false where it reads as none or
// as 0 or less (a dropped frame read through a display column).
bool ReadFrameTime(std::string_view text, Extended& ms) {
    const size_t comma = text.find(',');
    ExtendedArithmetic arithmetic;
    if (comma == std::string_view::npos) {
        if (!TryParseExtendedIn(arithmetic, text, '.', ms)) return false;
    } else {
        Extended first = 0;
        Extended second = 0;
        if (!TryParseExtendedIn(arithmetic, text.substr(0, comma), '.', first) ||
            !TryParseExtendedIn(arithmetic, text.substr(comma + 1), '.', second))
            return false;
        ms = first + second;
        if (ExtendedArithmetic::OverflowOrInvalidRaised()) return false;
    }
    return ms > 0;
}

// The digits of a plain decimal ("7.0931": 70931, 4 decimals), false for
// any other text and for digits too many to hold.
bool ReadPlainDecimal(std::string_view text, std::int64_t& digits, int& decimals) {
    // Any 18 digits fit in a signed 64-bit number; leading zeros count towards the limit too.
    constexpr size_t kMostDigits = 18;
    digits = 0;
    decimals = -1;
    size_t count = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++count > kMostDigits) return false;
            digits = digits * 10 + (c - '0');
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (decimals < 0) decimals = 0;
    // Zeros that end the decimals change neither the value nor its text's
    // meaning: "16.47540000000000" is counted with "16.4754".
    for (; decimals > 0 && digits % 10 == 0; --decimals) digits /= 10;
    return count > 0;
}

// The text of digits with decimals, as ReadPlainDecimal read it.
std::string DecimalText(std::int64_t digits, int decimals) {
    std::string text = std::to_string(digits);
    if (decimals == 0) return text;
    // Small values lack their leading zeros: 71 with 4 decimals is padded to 00071, and the point
    // then makes it 0.0071.
    if (text.size() <= static_cast<size_t>(decimals))
        text.insert(0, static_cast<size_t>(decimals) + 1 - text.size(), '0');
    text.insert(text.size() - static_cast<size_t>(decimals), 1, '.');
    return text;
}

}  // namespace

FrameTimeTally::FrameTimeTally() = default;
// Moving keeps the pointers in direct_ valid, as the blocks lie in their own allocations and only
// their owners in blocks_ move.
FrameTimeTally::FrameTimeTally(FrameTimeTally&&) noexcept = default;
FrameTimeTally& FrameTimeTally::operator=(FrameTimeTally&&) noexcept = default;
FrameTimeTally::~FrameTimeTally() = default;

void FrameTimeTally::Count(std::string_view text) {
    std::int64_t digits;
    int decimals;
    // A frame time of 0 is no value: the table knows it as such.
    if (ReadPlainDecimal(text, digits, decimals) && digits > 0) return CountInBlock(decimals, digits);
    Entry& entry = Intern(text);
    ++entry.frames;
}

void FrameTimeTally::CountInBlock(int decimals, std::int64_t digits) {
    // The high bits of the digits choose the block and the low ones the counter, so kBlockSize
    // must be 2 to the power of kBlockBits; Sorted rebuilds the digits from the two.
    const BlockKey key{decimals, digits >> kBlockBits};
    Block* block = nullptr;
    const bool direct = decimals <= kDirectDecimals && key.second < kDirectBlocks;
    if (direct) {
        std::vector<Block*>& blocks = direct_[static_cast<size_t>(decimals)];
        if (!blocks.empty()) block = blocks[static_cast<size_t>(key.second)];
    }
    if (block == nullptr) {
        auto found = blocks_.find(key);
        if (found == blocks_.end()) {
            // Once the limit is reached, blocks already made go on counting, and values outside
            // them are counted by their text.
            if (blocks_.size() >= kMostBlocks) {
                ++Intern(DecimalText(digits, decimals)).frames;
                return;
            }
            found = blocks_.emplace(key, std::make_unique<Block>()).first;
            found->second->fill(0);
        }
        block = found->second.get();
        if (direct) {
            std::vector<Block*>& blocks = direct_[static_cast<size_t>(decimals)];
            // Gives the vector its full size at the first block with these decimals, the other
            // entries null; later it changes nothing.
            blocks.resize(static_cast<size_t>(kDirectBlocks));
            blocks[static_cast<size_t>(key.second)] = block;
        }
    }
    std::uint16_t& count = (*block)[static_cast<size_t>(digits & (kBlockSize - 1))];
    if (++count == std::numeric_limits<std::uint16_t>::max()) {
        // A count about to overflow moves to the table, which Sorted adds in.
        Intern(DecimalText(digits, decimals)).frames += count;
        count = 0;
    }
}

// Open addressing with linear probing: a slot holds an entry's position plus 1, and 0 means free.
// Growing before the table is over half full keeps free slots, so the search ends. The reference
// returned holds only until the next new text, which may move the entries.
FrameTimeTally::Entry& FrameTimeTally::Intern(std::string_view text) {
    if (2 * (entries_.size() + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0) {
            Entry entry;
            // A position rather than a pointer, since texts_ may move as it grows.
            entry.textStart = static_cast<std::uint32_t>(texts_.size());
            entry.textSize = static_cast<std::uint32_t>(text.size());
            entry.hasValue = ReadFrameTime(text, entry.ms);
            texts_.append(text);
            entries_.push_back(entry);
            slots_[i] = static_cast<std::uint32_t>(entries_.size());
            return entries_.back();
        }
        Entry& entry = entries_[slot - 1];
        if (std::string_view(texts_.data() + entry.textStart, entry.textSize) == text) return entry;
    }
}

void FrameTimeTally::Grow() {
    // Sizes go 64, 128, 256 and so on, powers of two, so that the size less 1 works as a mask.
    slots_.assign(std::max<size_t>(64, 2 * slots_.size()), 0);
    const size_t mask = slots_.size() - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
        const std::string_view text(texts_.data() + entries_[e].textStart, entries_[e].textSize);
        size_t i = std::hash<std::string_view>()(text) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(e + 1);
    }
}

std::vector<CountedFrameTime> FrameTimeTally::Sorted() const {
    std::vector<CountedFrameTime> sorted;
    for (const auto& [key, block] : blocks_) {
        for (std::int64_t i = 0; i < kBlockSize; ++i) {
            const std::uint16_t count = (*block)[static_cast<size_t>(i)];
            if (count == 0) continue;
            Extended ms = 0;
            // Goes through the same parser as the table's texts, so that one value from both
            // places compares equal below.
            ReadFrameTime(DecimalText(key.second * kBlockSize + i, key.first), ms);
            sorted.push_back({ms, count});
        }
    }
    for (const Entry& entry : entries_)
        if (entry.hasValue && entry.frames > 0) sorted.push_back({entry.ms, entry.frames});
    std::sort(sorted.begin(), sorted.end(),
              [](const CountedFrameTime& a, const CountedFrameTime& b) { return a.ms < b.ms; });
    // A value counted 65'536 times in a block has 65'535 moved to the table and 1 left; they
    // become one entry here, and the times are strictly ascending afterwards.
    std::vector<CountedFrameTime> merged;
    for (const CountedFrameTime& time : sorted) {
        if (!merged.empty() && merged.back().ms == time.ms)
            merged.back().frames += time.frames;
        else
            merged.push_back(time);
    }
    return merged;
}

std::int64_t FrameTimeTally::FramesWithoutValue() const {
    std::int64_t frames = 0;
    // The blocks need no look: Count lets only digits above 0 into them.
    for (const Entry& entry : entries_)
        if (!entry.hasValue) frames += entry.frames;
    return frames;
}

// Both lists must be strictly ascending, and the result is too: {10, 2}, {20, 1} with {20, 3}
// gives {10, 2}, {20, 4}.
std::vector<CountedFrameTime> MergeSorted(const std::vector<CountedFrameTime>& a,
                                          const std::vector<CountedFrameTime>& b) {
    std::vector<CountedFrameTime> merged;
    merged.reserve(a.size() + b.size());
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].ms < b[j].ms)) {
            merged.push_back(a[i++]);
        } else if (i == a.size() || b[j].ms < a[i].ms) {
            merged.push_back(b[j++]);
        } else {
            merged.push_back({a[i].ms, a[i].frames + b[j].frames});
            ++i;
            ++j;
        }
    }
    return merged;
}

}  // namespace korvale

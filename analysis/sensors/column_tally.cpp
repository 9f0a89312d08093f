/*
 * Reads fields into cells and gathers a column's cells into running figures. Totals and flags are
 * updated at once, but values in thousandths wait in a batch before they reach the tally. Whatever
 * ranks the tally must therefore count the pending ones first, as Median does.
 */
#include "analysis/sensors/column_tally.h"

#include "analysis/numbers/parse_extended.h"
#include "analysis/text/log_records.h"

namespace korvale {

Cell ReadCell(std::string_view field) {
    Cell cell;
    const std::string_view text = TrimBlanks(field);
    if (IsNoValue(text)) return cell;
    cell.kind = Cell::Kind::Sample;
    cell.inThousandths = ReadThousandths(text, cell.thousandths, cell.value);
    if (cell.inThousandths) return cell;
    if (!TryParseExtended(text, '.', cell.value)) cell.kind = Cell::Kind::Unreadable;
    return cell;
}

void ColumnTally::Add(const Cell& cell, std::int64_t line) {
    if (cell.kind == Cell::Kind::None) return;
    if (cell.kind == Cell::Kind::Unreadable) {
        // Only the first unreadable value sets the line; later ones just raise the count.
        if (unreadable_++ == 0) firstUnreadableLine_ = line;
        return;
    }
    overflow_ |= !totals_.Add(cell.value);
    // n thousandths read as 1 or 0 exactly when n is 1000 or 0.
    const bool one = cell.inThousandths ? cell.thousandths == 1000 : cell.value == 1;
    const bool zero = cell.inThousandths ? cell.thousandths == 0 : cell.value == 0;
    ones_ += one;
    flagsOnly_ &= one || zero;
    if (!cell.inThousandths) return tally_.Add(cell.value);
    if (pending_.empty()) pending_.reserve(kBatch);
    pending_.push_back(cell.thousandths);
    if (pending_.size() == kBatch) CountPending();
}

void ColumnTally::CountPending() {
    tally_.AddManyThousandths(pending_, scratch_);
    pending_.clear();
}

void ColumnTally::Merge(const ColumnTally& other) {
    overflow_ |= other.overflow_ || !totals_.Merge(other.totals_);
    tally_.Merge(other.tally_);
    // The other column is const and cannot count its own batch, so its pending values are added
    // one by one.
    for (const std::int64_t n : other.pending_) tally_.AddThousandths(n);
    // Must come before the counts are added: 0 here still means that this column had no unreadable
    // value of its own.
    if (unreadable_ == 0) firstUnreadableLine_ = other.firstUnreadableLine_;
    unreadable_ += other.unreadable_;
    flagsOnly_ &= other.flagsOnly_;
    ones_ += other.ones_;
}

std::optional<Extended> ColumnTally::Median() {
    if (median_ || totals_.Count() == 0) return median_;
    CountPending();
    // The rank is rounded up: the 3rd of 5 samples, the 2nd of 4, so the median is a sample and
    // not an average of two.
    return tally_.Ranked({(tally_.Count() + 1) / 2}).front();
}

void ColumnTally::KeepMedianOnly() {
    // Has to come before the tally is emptied; from then on Median returns this kept value.
    median_ = Median();
    tally_ = NarrowValueTally();
    pending_ = {};
    scratch_ = {};
}

}  // namespace korvale

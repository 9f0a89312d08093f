#include "analysis/sensors/column_tally.h"

#include <cfenv>

#include "analysis/numbers/parse_extended.h"
#include "analysis/text/log_records.h"

namespace korvale {

Cell ReadCell(const ExtendedArithmetic& arithmetic, std::string_view field) {
    Cell cell;
    const std::string_view text = TrimBlanks(field);
    if (text.empty() || text == "N/A") return cell;
    cell.kind = Cell::Kind::Sample;
    cell.inThousandths = ReadThousandths(arithmetic, text, cell.thousandths, cell.value);
    if (cell.inThousandths) return cell;
    std::feclearexcept(FE_ALL_EXCEPT);  // the conversion must start with clear flags
    if (!TryParseExtendedIn(arithmetic, text, '.', cell.value)) cell.kind = Cell::Kind::Unreadable;
    std::feclearexcept(FE_ALL_EXCEPT);
    return cell;
}

void ColumnTally::Add(const ExtendedArithmetic& arithmetic, const Cell& cell, std::int64_t line) {
    if (cell.kind == Cell::Kind::None) return;
    if (cell.kind == Cell::Kind::Unreadable) {
        if (unreadable_++ == 0) firstUnreadableLine_ = line;
        return;
    }
    overflow_ |= !totals_.Add(arithmetic, cell.value);
    if (cell.inThousandths)
        tally_.AddThousandths(arithmetic, cell.thousandths);
    else
        tally_.Add(arithmetic, cell.value);
    if (cell.value == 1)
        ++ones_;
    else if (cell.value != 0)
        flagsOnly_ = false;
}

void ColumnTally::Merge(const ExtendedArithmetic& arithmetic, const ColumnTally& other) {
    overflow_ |= other.overflow_ || !totals_.Merge(arithmetic, other.totals_);
    tally_.Merge(arithmetic, other.tally_);
    if (unreadable_ == 0) firstUnreadableLine_ = other.firstUnreadableLine_;
    unreadable_ += other.unreadable_;
    flagsOnly_ &= other.flagsOnly_;
    ones_ += other.ones_;
}

std::optional<Extended> ColumnTally::Median(const ExtendedArithmetic& arithmetic) const {
    if (median_ || totals_.Count() == 0) return median_;
    return tally_.Ranked(arithmetic, {(tally_.Count() + 1) / 2}).front();
}

void ColumnTally::KeepMedianOnly(const ExtendedArithmetic& arithmetic) {
    median_ = Median(arithmetic);
    tally_ = ValueTally();
}

}  // namespace korvale

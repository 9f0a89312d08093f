/*
 * Checks the page's options in turn and converts them into the analysis' own. The first one that
 * does not read sets `error` and ends the reading with nothing returned; on success `error` is
 * left as it was.
 */
#include "web/native/page_options.h"

#include "analysis/sessions/thousandths_list.h"

namespace korvale::web {

std::optional<SessionOptions> ReadPageOptions(const PageOptions& page, std::string& error) {
    SessionOptions options;
    if (page.dropFirst < 0 || page.dropLast < 0) {
        error = "the drops must be 0 or more";
        return std::nullopt;
    }
    options.dropFirst = page.dropFirst;
    options.dropLast = page.dropLast;
    options.dropFirstUnit = page.dropFirstSeconds ? DropUnit::Seconds : DropUnit::Rows;
    options.dropLastUnit = page.dropLastSeconds ? DropUnit::Seconds : DropUnit::Rows;
    // An empty field counts as auto.
    options.column = ColumnRequest::FromText(page.column.empty() ? "auto" : page.column);
    // Only a request by number has a range to check: columns count from 1, so 0 is refused.
    if (options.column.kind == ColumnRequest::Kind::Number && options.column.number <= 0) {
        error = "the column must be auto, a column's name or its number from 1";
        return std::nullopt;
    }
    if (!ReadThousandthsList(page.below, kLargestFrameRateMilli, options.smoothness.belowMilli)) {
        error = std::string("time below: ") + kFrameRateListWanted;
        return std::nullopt;
    }
    // Percentiles may be left out: an empty field skips the reader and leaves percentMilli at its
    // default, whereas `below` is handed to the reader even when empty.
    if (!page.percentiles.empty() &&
        !ReadThousandthsList(page.percentiles, kWholePercentMilli, options.smoothness.percentMilli)) {
        error = std::string("percentiles: ") + kPercentListWanted;
        return std::nullopt;
    }
    options.decimalSeparator = page.decimalSeparator;
    return options;
}

}  // namespace korvale::web

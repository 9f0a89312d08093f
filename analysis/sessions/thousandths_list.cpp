/*
 * Reads comma-separated decimals into whole thousandths and writes them back exactly, the list
 * staying untouched until each item has passed.
 */
#include "analysis/sessions/thousandths_list.h"

#include <algorithm>

#include "analysis/sessions/value_tally.h"
#include "analysis/text/log_records.h"

namespace korvale {

bool ReadThousandthsList(std::string_view text, std::int64_t largest, std::vector<std::int64_t>& list) {
    std::vector<std::int64_t> read;
    size_t start = 0;
    while (true) {
        // Without a further comma the item runs to the end of the text, so "30," still reads an
        // empty last item and is refused.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view item = TrimBlanks(text.substr(start, end - start));
        std::int64_t milli = 0;
        Extended unused;
        // ReadThousandths takes a sign, so "+60" has to be refused here.
        if (item.starts_with('+') || item.starts_with('-') || !ReadThousandths(item, milli, unused) || milli <= 0 ||
            milli > largest)
            return false;
        read.push_back(milli);
        if (end == text.size()) break;
        start = end + 1;
    }
    list = std::move(read);
    return true;
}

std::string ThousandthsText(std::int64_t milli, char separator) {
    std::string text = std::to_string(milli / 1000);
    std::int64_t fraction = milli % 1000;
    if (fraction == 0) return text;
    text += separator;
    // Stops once nothing is left, which drops trailing zeros but keeps leading ones: 59940 gives
    // "59.94" and 50 gives "0.05".
    for (std::int64_t digit = 100; fraction != 0; digit /= 10) {
        text += static_cast<char>('0' + fraction / digit);
        fraction %= digit;
    }
    return text;
}

std::string ThousandthsListText(const std::vector<std::int64_t>& list) {
    std::string text;
    for (const std::int64_t milli : list) text += (text.empty() ? "" : ", ") + ThousandthsText(milli, '.');
    return text;
}

}  // namespace korvale

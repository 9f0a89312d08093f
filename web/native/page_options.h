#pragma once
// The options of the page's Options tab, as the page hands them over, read
// into the analysis' own.

#include <optional>
#include <string>

#include "analysis/sessions/session_model.h"

namespace korvale::web {

struct PageOptions {
    std::int64_t dropFirst = 0;
    std::int64_t dropLast = 0;
    bool dropFirstSeconds = false;  // else rows
    bool dropLastSeconds = false;
    std::string column = "auto";  // auto, a column's name or its number
    std::string below = "30,60";  // frame rates, with "." as korvale-cli takes them
    std::string percentiles;      // percents beyond the median, e.g. "5,1"
    char decimalSeparator = '.';  // the page's language's, for every text shown
};

// The analysis' options, or nothing with `error` saying which option does not read.
std::optional<SessionOptions> ReadPageOptions(const PageOptions& page, std::string& error);

}  // namespace korvale::web

#pragma once
// The time stamps of log lines: "dd-mm-yyyy HH:MM:SS".

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvale {

// Seconds since 1 January 1970 for a text that is exactly "dd-mm-yyyy HH:MM:SS"
// (two-digit fields, a four-digit year, one blank, a valid date and time);
// nothing for any other text.
std::optional<std::int64_t> ReadTimeStamp(std::string_view text);

}  // namespace korvale

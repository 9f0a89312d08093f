#pragma once
// The time stamps of log lines: "dd-mm-yyyy HH:MM:SS".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvale {

// Seconds since 1 January 1970 for a text that is exactly "dd-mm-yyyy HH:MM:SS"
// (two-digit fields, a four-digit year, one blank, a valid date and time);
// nothing for any other text.
std::optional<std::int64_t> ReadTimeStamp(std::string_view text);

// ReadTimeStamp over the stamps of consecutive rows, which come a second or
// less apart: a stamp is read in full only when its minute differs from the
// last one read so.
class TimeStampReader {
public:
    std::optional<std::int64_t> Read(std::string_view text);

private:
    std::string minuteText_;          // "dd-mm-yyyy HH:MM:" of the last stamp read in full
    std::int64_t minuteSeconds_ = 0;  // and its seconds since 1970 at ":00"
};

}  // namespace korvale

/*
 * Turns the text of a time stamp into seconds since 1970 by calendar arithmetic, with no time zone
 * applied. ReadTimeStamp checks shape, digits and ranges before DaysFromEpoch counts the days.
 * TimeStampReader remembers the last minute read in full and adds just the seconds for stamps that
 * share it.
 */
#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

// The number the digits of text[at, at + count) form, or -1 for a non-digit.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1970 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromEpoch(std::int64_t year, int month, int day) {
    // Years run from March here, so the leap day comes last and needs no case of its own; January
    // and February belong to the year before.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Five months from March on have 153 days, which gives the days before a month: for April (153
    // * 1 + 2) / 5 is 31.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days. 1 March 2000 is day 0 of era 5, so it gives 5 * 146097 -
    // 719468 = 11017.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<std::int64_t> ReadTimeStamp(std::string_view text) {
    constexpr std::string_view kShape = "dd-mm-yyyy HH:MM:SS";
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char expected = kShape[i];
        if ((expected == '-' || expected == ' ' || expected == ':') && text[i] != expected) return std::nullopt;
    }
    const int day = Digits(text, 0, 2);
    const int month = Digits(text, 3, 2);
    const int year = Digits(text, 6, 4);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // A non-digit gave -1, which the lower bounds turn away. The month must be known to be in
    // range before DaysInMonth uses it as an index.
    if (day < 1 || month < 1 || month > 12 || year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    if (day > DaysInMonth(year, month)) return std::nullopt;
    return DaysFromEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<std::int64_t> TimeStampReader::Read(std::string_view stamp) {
    constexpr std::size_t kMinuteLength = 17;  // "dd-mm-yyyy HH:MM:"
    // Seconds that are not 00 to 59 fall through to ReadTimeStamp, so the short way accepts no
    // text that the full one refuses.
    if (stamp.size() == kMinuteLength + 2 && !minuteText_.empty() && stamp.substr(0, kMinuteLength) == minuteText_) {
        const char tens = stamp[kMinuteLength], ones = stamp[kMinuteLength + 1];
        if (tens >= '0' && tens <= '5' && ones >= '0' && ones <= '9')
            return minuteSeconds_ + (tens - '0') * 10 + (ones - '0');
    }
    const std::optional<std::int64_t> seconds = ReadTimeStamp(stamp);
    if (seconds) {
        minuteText_.assign(stamp.substr(0, kMinuteLength));
        // The stamp has just been accepted, so its last two characters are digits. A refused stamp
        // leaves the remembered minute as it was.
        minuteSeconds_ = *seconds - ((stamp[kMinuteLength] - '0') * 10 + (stamp[kMinuteLength + 1] - '0'));
    }
    return seconds;
}

}  // namespace korvale

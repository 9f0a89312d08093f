#include "session_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace graph {

namespace {

// Digits only, exactly `count` of them.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<std::int64_t> ParseTimeStamp(std::string_view text) {
    // dd-mm-yyyy HH:MM:SS
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    return DaysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

void SessionSeries::Reserve(std::size_t rows) {
    values_.reserve(rows);
    seconds_.reserve(rows);
}

void SessionSeries::Restart() {
    values_.clear();
    seconds_.clear();
    sessions_.clear();
}

void SessionSeries::Row(int sessionIndex, std::int64_t /*row*/, std::optional<korvale::Extended> value, bool dropped,
                        std::string_view timeStamp) {
    if (sessions_.empty() || sessions_.back().sessionIndex != sessionIndex) {
        Range range;
        range.sessionIndex = sessionIndex;
        range.begin = range.end = range.keptBegin = range.keptEnd = values_.size();
        sessions_.push_back(range);
    }
    Range& session = sessions_.back();
    const std::size_t index = values_.size();
    const float stored = value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
    values_.push_back(stored);
    if (stored > session.maximum) session.maximum = stored;
    // A row whose stamp does not read stays at the time of the row before.
    float seconds = index > session.begin ? seconds_.back() : 0.0f;
    if (const auto stamp = ParseTimeStamp(timeStamp)) {
        if (!session.stamped) {
            session.firstStamp = *stamp;
            session.stamped = true;
        }
        seconds = std::max(seconds, static_cast<float>(*stamp - session.firstStamp));
    }
    seconds_.push_back(seconds);
    session.end = index + 1;
    // The drops leave out rows at the start and at the end only, so the kept
    // rows are one run.
    if (!dropped) {
        if (session.keptEnd == session.keptBegin) session.keptBegin = index;
        session.keptEnd = index + 1;
    } else if (session.keptEnd == session.keptBegin) {
        session.keptBegin = session.keptEnd = index + 1;
    }
}

void SessionSeries::Finish() {
    for (const Range& session : sessions_) {
        std::size_t run = session.begin;
        while (run < session.end) {
            std::size_t next = run + 1;
            while (next < session.end && seconds_[next] == seconds_[run]) ++next;
            const float count = static_cast<float>(next - run);
            for (std::size_t i = run + 1; i < next; ++i)
                seconds_[i] = seconds_[run] + static_cast<float>(i - run) / count;
            run = next;
        }
    }
}

SeriesView SessionSeries::Session(std::size_t index) const {
    const Range& session = sessions_.at(index);
    const std::size_t count = session.end - session.begin;
    return {std::span<const float>(values_).subspan(session.begin, count),
            std::span<const float>(seconds_).subspan(session.begin, count), session.keptBegin - session.begin,
            session.keptEnd - session.begin, session.maximum};
}

std::size_t SessionSeries::ByteSize() const {
    return (values_.capacity() + seconds_.capacity()) * sizeof(float) + sessions_.capacity() * sizeof(Range);
}

}  // namespace graph

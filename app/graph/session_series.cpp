#include "app/graph/session_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/text/byte_buffer.h"

namespace graph {

void SessionSeries::Reserve(std::size_t rows) {
    values_.reserve(rows);
    seconds_.reserve(rows);
    // A page fault for each 4 KiB of a gigabyte log's rows costs more than drawing them.
    korvale::AdviseHugePages(values_.data(), values_.capacity() * sizeof(float));
    korvale::AdviseHugePages(seconds_.data(), seconds_.capacity() * sizeof(float));
}

void SessionSeries::Restart() {
    values_.clear();
    seconds_.clear();
    hitches_.clear();
    sessions_.clear();
}

void SessionSeries::Hitch(std::size_t sessionIndex, std::int64_t row) {
    // Right after the row's Row(), so its session is there.
    Range& session = sessions_[sessionIndex];
    if (session.hitchBegin == session.hitchEnd) session.hitchBegin = hitches_.size();
    hitches_.push_back(static_cast<std::size_t>(row));
    session.hitchEnd = hitches_.size();
}

void SessionSeries::Row(std::size_t sessionIndex, std::int64_t /*row*/, std::optional<korvale::Extended> value,
                        std::string_view timeStamp) {
    // Sessions arrive in order, each with all its rows.
    while (sessions_.size() <= sessionIndex) {
        Range range;
        range.begin = range.end = values_.size();
        sessions_.push_back(range);
    }
    Range& session = sessions_[sessionIndex];
    const std::size_t index = values_.size();
    // Values beyond the float range are stored at its edge, without the
    // overflow a plain conversion would raise: the graph's scale stays finite.
    const korvale::Extended kWidest(static_cast<double>(std::numeric_limits<float>::max()));
    const float stored =
        value ? static_cast<float>(std::clamp(*value, -kWidest, kWidest)) : std::numeric_limits<float>::quiet_NaN();
    values_.push_back(stored);
    if (value) {
        session.minimum = std::min(session.minimum, stored);
        session.maximum = std::max(session.maximum, stored);
    }
    // A row whose stamp does not read stays at the time of the row before.
    float seconds = index > session.begin ? seconds_.back() : 0.0f;
    if (const auto stamp = stamps_.Read(timeStamp)) {
        if (!session.stamped) {
            session.firstStamp = *stamp;
            session.stamped = true;
        }
        seconds = std::max(seconds, static_cast<float>(*stamp - session.firstStamp));
    }
    seconds_.push_back(seconds);
    session.end = index + 1;
}

void SessionSeries::Finish(const korvale::SessionResults& results) {
    for (std::size_t i = 0; i < sessions_.size(); ++i) {
        Range& session = sessions_[i];
        const std::int64_t dropFirst = i < results.size() ? results[i].droppedFirst : 0;
        const std::int64_t dropLast = i < results.size() ? results[i].droppedLast : 0;
        // The drops leave out rows at the start and at the end only, so the
        // kept rows are one run.
        const auto rows = static_cast<std::int64_t>(session.end - session.begin);
        session.keptBegin = session.begin + static_cast<std::size_t>(std::clamp<std::int64_t>(dropFirst, 0, rows));
        session.keptEnd = std::max(session.keptBegin,
                                   session.end - static_cast<std::size_t>(std::clamp<std::int64_t>(dropLast, 0, rows)));
        std::size_t run = session.begin;
        while (run < session.end) {
            std::size_t next = run + 1;
            while (next < session.end && seconds_[next] == seconds_[run]) ++next;
            const float count = static_cast<float>(next - run);
            for (std::size_t row = run + 1; row < next; ++row)
                seconds_[row] = seconds_[run] + static_cast<float>(row - run) / count;
            run = next;
        }
    }
}

SeriesView SessionSeries::Session(std::size_t index) const {
    const Range& session = sessions_.at(index);
    const std::size_t count = session.end - session.begin;
    return {std::span<const float>(values_).subspan(session.begin, count),
            std::span<const float>(seconds_).subspan(session.begin, count),
            session.keptBegin - session.begin,
            session.keptEnd - session.begin,
            session.minimum,
            session.maximum,
            std::span<const std::size_t>(hitches_).subspan(session.hitchBegin, session.hitchEnd - session.hitchBegin)};
}

std::size_t SessionSeries::ByteSize() const {
    return (values_.capacity() + seconds_.capacity()) * sizeof(float) + hitches_.capacity() * sizeof(std::size_t) +
           sessions_.capacity() * sizeof(Range);
}

}  // namespace graph

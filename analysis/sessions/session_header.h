#pragma once
// The header of a recording session: its column names ("02") and units
// ("03"), which session borrows whose header, and the column chosen from it.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale {

struct SessionHeader {
    std::optional<std::vector<std::string>> names;  // of the last "02" line, UTF-8, blanks trimmed
    std::map<std::int64_t, std::string> units;      // of the "03" lines by index from 0, the last for each
    // Of the last line before the first data row that names columns without
    // a record number, as a log edited for a spreadsheet does.
    std::optional<std::vector<std::string>> namesLine;
    bool operator==(const SessionHeader&) const = default;
};

// The headers of a log's sessions in file order. A header equal to the one
// before it is held once for both, so that a log of many sessions, each
// with the same header, holds that header once.
class SessionHeaders {
public:
    size_t size() const { return headers_.size(); }
    const SessionHeader& operator[](size_t index) const { return *headers_[index]; }
    // The header of the latest session, still being read: its own, even
    // where it was shared with an earlier session until now.
    SessionHeader& Latest();
    const SessionHeader& Latest() const { return *headers_.back(); }
    // The latest session takes `header`, an earlier session's, as its own.
    void ShareLatest(std::shared_ptr<SessionHeader> header) { headers_.back() = std::move(header); }
    std::shared_ptr<SessionHeader> LatestShared() const { return headers_.back(); }
    // Starts the next session's header; the latest one is complete.
    void StartNext();
    // The session nearest after `index`, else nearest before it, whose names
    // count `count`; none where no other session's do.
    std::optional<size_t> NearestNamed(size_t index, size_t count) const;

private:
    std::vector<std::shared_ptr<SessionHeader>> headers_;
    // The complete sessions (all but the latest) that have names, by how many
    // they name, in file order: in a log of thousands of sessions without
    // names, each finds its lender without going over all the others.
    std::map<size_t, std::vector<size_t>> named_;
};

// Take a "02" or "03" line into the header; `utf8` for a log that began with
// a byte-order mark, otherwise the bytes are Windows-1252.
void ReadColumnNames(std::string_view line, bool utf8, SessionHeader& header);
void ReadColumnDetails(std::string_view line, bool utf8, SessionHeader& header);

// The names of a line of another record type, where neither its record type
// nor any field after the time stamp reads as a number; else none.
std::optional<std::vector<std::string>> NamesOfLine(std::string_view line, bool utf8);
// At the session's first data row: the names line names the columns where
// no "02" line has and it names `valueCount` of them.
void AdoptNamesLine(SessionHeaders& headers, size_t valueCount);

// The header whose names and units session `index` uses: its own where it has
// a "02" line; else that of the nearest later session, then of the nearest
// earlier one, whose "02" line names `valueCount` columns (inferred); else its
// own, without names.
struct HeaderInUse {
    const SessionHeader* header;
    bool inferred;
};
HeaderInUse HeaderOfSession(const SessionHeaders& headers, size_t index, size_t valueCount);

// The recorder's own figures, in the order of RecordedFigures.
constexpr size_t kRecordedFigureCount = 5;

// What the analysis reads from each data row of a session: columns from 1,
// 0 for none.
struct SessionPlan {
    int column = 0;
    int frameTime = 0;
    std::array<int, kRecordedFigureCount> recorded{};
    bool operator==(const SessionPlan&) const = default;
};

ChosenColumn ChooseColumn(const HeaderInUse& header, const ColumnRequest& request);
// `auto` takes the column named "Frametime", else the first with the unit
// "ms", else none (ColumnHow::Missing).
ChosenColumn ChooseFrameTimeColumn(const HeaderInUse& header, const ColumnRequest& request);
// Without `frameTime` no frame time is read.
SessionPlan PlanOf(const ChosenColumn& chosen, const std::optional<ChosenColumn>& frameTime, const HeaderInUse& header);

// Every column of the header: as many as it names, else `valueCount`.
LogColumns ColumnsOf(const SessionHeader& header, size_t valueCount);

}  // namespace korvale

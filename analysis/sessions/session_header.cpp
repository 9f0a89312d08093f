/*
 * Turns header lines into column names and units, and decides from them which columns of a session
 * to read. The Read functions fill the header that SessionHeaders::Latest gives; StartNext closes
 * it and opens an empty one. HeaderOfSession then takes a session's own header or borrows a named
 * one of the same width, Choose searches it, and PlanOf reduces the result to column numbers.
 * Column numbers count from 1 with 0 for none, while the keys of units count from 0.
 */
#include "analysis/sessions/session_header.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis/numbers/parse_extended.h"
#include "analysis/text/log_records.h"
#include "analysis/text/text_encoding.h"

namespace korvale {
namespace {

constexpr std::string_view kFrameRate = "Framerate";
constexpr std::string_view kFrameRateUnit = "FPS";
constexpr std::string_view kFrameTime = "Frametime";
constexpr std::string_view kFrameTimeUnit = "ms";
// PlanOf stores the column of each name at the same position in plan.recorded, so the order here
// matters.
constexpr std::array<std::string_view, kRecordedFigureCount> kRecordedNames = {
    "Framerate Min", "Framerate Avg", "Framerate Max", "Framerate 1% Low", "Framerate 0.1% Low"};
// An index beyond any real column count; larger ones cannot name a column.
constexpr std::int64_t kLargestIndex = 1'000'000'000;

// Names and units are kept as UTF-8 whatever the log's encoding, so the comparisons by name and
// unit need only one form.
std::string Decoded(std::string_view bytes, bool utf8) { return utf8 ? std::string(bytes) : Windows1252ToUtf8(bytes); }

// The fields after the time stamp, blanks trimmed.
std::vector<std::string_view> ValueFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = FieldStart(line, 2);
    while (start != std::string_view::npos) {
        const std::string_view field = FieldFrom(line, start);
        fields.push_back(TrimBlanks(field));
        // A field that ends before the line does was ended by a comma, so a comma at the very end
        // still opens one more, empty field. Dropping it would make the count of names one too
        // small.
        start = start + field.size() < line.size() ? start + field.size() + 1 : std::string_view::npos;
    }
    return fields;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never passes 10,000,000,009 and cannot overflow. The
        // limit also lets index + 1 fit an int when a unit's key becomes a column number.
        if (value > kLargestIndex) return std::nullopt;
    }
    return value;
}

// Position from 1 of the first column named `name`, 0 when none is.
int ColumnNamed(const SessionHeader& header, std::string_view name) {
    if (!header.names) return 0;
    for (size_t i = 0; i < header.names->size(); ++i)
        if ((*header.names)[i] == name) return static_cast<int>(i + 1);
    return 0;
}

int FirstColumnWithUnit(const SessionHeader& header, std::string_view unit) {
    // A unit stored under key 4 belongs to column 5.
    for (const auto& [index, text] : header.units)
        if (text == unit) return static_cast<int>(index + 1);
    return 0;
}

bool ReadsAsNumber(std::string_view text) {
    Extended value;
    return TryParseExtended(text, '.', value);
}

// Name and unit are looked up separately: a number past the names, or a header without any, leaves
// the name empty but may still find a unit.
LogColumn ColumnAt(const SessionHeader& header, int number) {
    LogColumn column{number, {}, {}};
    if (header.names && number >= 1 && static_cast<size_t>(number) <= header.names->size())
        column.name = (*header.names)[static_cast<size_t>(number - 1)];
    if (const auto unit = header.units.find(number - 1); unit != header.units.end()) column.unit = unit->second;
    return column;
}

}  // namespace

// A later names line replaces the earlier names as a whole, whereas ReadColumnDetails adds one
// column's unit per line.
void ReadColumnNames(std::string_view line, bool utf8, SessionHeader& header) {
    std::vector<std::string> names;
    for (const std::string_view field : ValueFields(line)) names.push_back(Decoded(field, utf8));
    header.names = std::move(names);
}

void ReadColumnDetails(std::string_view line, bool utf8, SessionHeader& header) {
    const std::vector<std::string_view> fields = ValueFields(line);
    if (fields.empty()) return;
    const std::optional<std::int64_t> index = WholeNumber(fields[0]);
    if (!index) return;
    // The first value is the column's index from 0 and the second its unit, so values 4 and FPS
    // set the unit of column 5. A repeated index overwrites the earlier unit, and a line without a
    // second value stores an empty one.
    header.units[*index] = fields.size() > 1 ? Decoded(fields[1], utf8) : std::string();
}

// Gives the names only where neither the line's first field nor any value field reads as a number;
// a single numeric value marks the line as something other than names.
std::optional<std::vector<std::string>> NamesOfLine(std::string_view line, bool utf8) {
    if (ReadsAsNumber(TrimBlanks(line.substr(0, line.find(','))))) return std::nullopt;
    const std::vector<std::string_view> fields = ValueFields(line);
    if (fields.empty()) return std::nullopt;
    for (const std::string_view field : fields)
        if (ReadsAsNumber(field)) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string_view field : fields) names.push_back(Decoded(field, utf8));
    return names;
}

void AdoptNamesLine(SessionHeaders& headers, size_t valueCount) {
    // Looks through the const overload first, because the other Latest copies a shared header,
    // which is worth doing only when the names are really adopted.
    const SessionHeader& header = std::as_const(headers).Latest();
    if (!header.names && header.namesLine && header.namesLine->size() == valueCount)
        headers.Latest().names = header.namesLine;
}

SessionHeader& SessionHeaders::Latest() {
    std::shared_ptr<SessionHeader>& latest = headers_.back();
    // Copy on write: a header that something else also holds is copied before the caller can
    // change it, so the change reaches the latest session alone. Fetch the reference anew for each
    // change, since the header may have become shared in between.
    if (latest.use_count() > 1) latest = std::make_shared<SessionHeader>(*latest);
    return *latest;
}

void SessionHeaders::StartNext() {
    const size_t count = headers_.size();
    // The header just completed is final here, so one equal to its predecessor can share that
    // object. Comparing the pointers first skips the comparison of contents where they are shared
    // already.
    if (count >= 2 && headers_[count - 1] != headers_[count - 2] && *headers_[count - 1] == *headers_[count - 2])
        headers_[count - 1] = headers_[count - 2];
    // Indexes are appended in rising order, which the binary searches in NearestNamed rely on.
    if (count >= 1 && headers_.back()->names) named_[headers_.back()->names->size()].push_back(count - 1);
    headers_.push_back(std::make_shared<SessionHeader>());
}

// Prefers the nearest later session whose header has `count` names, then falls back to the nearest
// earlier one. With sessions 1 and 6 listed, index 3 gives 6; index 8 gives the latest session if
// it is later and fits, else 6. The session itself is never returned.
std::optional<size_t> SessionHeaders::NearestNamed(size_t index, size_t count) const {
    const auto found = named_.find(count);
    const std::vector<size_t>* named = found == named_.end() ? nullptr : &found->second;
    if (named) {
        const auto later = std::upper_bound(named->begin(), named->end(), index);
        if (later != named->end()) return *later;
    }
    // The latest session comes after every complete one.
    const size_t latest = headers_.size() - 1;
    // The latest header is not in named_ until StartNext closes it, so it is checked apart.
    if (latest > index && headers_[latest]->names && headers_[latest]->names->size() == count) return latest;
    if (named) {
        const auto notBefore = std::lower_bound(named->begin(), named->end(), index);
        if (notBefore != named->begin()) return *std::prev(notBefore);
    }
    return std::nullopt;
}

// A session's own names win even where their count differs from valueCount. A borrowed header
// supplies its units as well as its names, and without a lender the session's own header can still
// be searched by unit.
HeaderInUse HeaderOfSession(const SessionHeaders& headers, size_t index, size_t valueCount) {
    if (headers[index].names) return {&headers[index], false};
    if (const std::optional<size_t> lender = headers.NearestNamed(index, valueCount)) return {&headers[*lender], true};
    return {&headers[index], false};
}

namespace {

// What `auto` looks for: a name, else a unit, else (with `first`) column 1.
struct AutoChoice {
    std::string_view name;
    std::string_view unit;
    bool first;
};

ChosenColumn Choose(const HeaderInUse& header, const ColumnRequest& request, const AutoChoice& automatic) {
    const SessionHeader& h = *header.header;
    ChosenColumn chosen;
    chosen.inferred = header.inferred;
    int number = 0;
    switch (request.kind) {
        case ColumnRequest::Kind::Number:
            number = request.number;
            chosen.how = ColumnHow::Number;
            // A column given by number does not depend on the names, so borrowed ones do not make
            // the choice inferred. The number is not checked against the header here.
            chosen.inferred = false;
            break;
        case ColumnRequest::Kind::Name:
            number = ColumnNamed(h, request.name);
            chosen.how = number != 0 ? ColumnHow::Name : ColumnHow::Missing;
            break;
        case ColumnRequest::Kind::Auto:
            if ((number = ColumnNamed(h, automatic.name)) != 0) {
                chosen.how = ColumnHow::Name;
            } else if ((number = FirstColumnWithUnit(h, automatic.unit)) != 0) {
                chosen.how = ColumnHow::Unit;
            } else if (!automatic.first) {
                chosen.how = ColumnHow::Missing;
            } else {
                number = 1;
                chosen.how = ColumnHow::First;
            }
            break;
    }
    if (chosen.how == ColumnHow::Missing) chosen.inferred = false;
    // A missing column keeps number 0 and the requested name, which NoSampleReason puts in its
    // message.
    chosen.column = number != 0 ? ColumnAt(h, number) : LogColumn{0, request.name, {}};
    return chosen;
}

}  // namespace

ChosenColumn ChooseColumn(const HeaderInUse& header, const ColumnRequest& request) {
    return Choose(header, request, {kFrameRate, kFrameRateUnit, true});
}

ChosenColumn ChooseFrameTimeColumn(const HeaderInUse& header, const ColumnRequest& request) {
    return Choose(header, request, {kFrameTime, kFrameTimeUnit, false});
}

SessionPlan PlanOf(const ChosenColumn& chosen, const std::optional<ChosenColumn>& frameTime,
                   const HeaderInUse& header) {
    SessionPlan plan;
    plan.column = chosen.column.number;
    if (frameTime) plan.frameTime = frameTime->column.number;
    // A recorded figure without a column of that exact name gets 0. Session analysis compares
    // whole plans to decide on a second pass, so these numbers count there too.
    for (size_t i = 0; i < kRecordedFigureCount; ++i) plan.recorded[i] = ColumnNamed(*header.header, kRecordedNames[i]);
    return plan;
}

LogColumns ColumnsOf(const SessionHeader& header, size_t valueCount) {
    // The names set the number of columns where there are any: 12 names over rows of 10 values
    // list 12 columns.
    const size_t count = header.names ? header.names->size() : valueCount;
    std::vector<LogColumn> columns;
    columns.reserve(count);
    for (size_t i = 1; i <= count; ++i) columns.push_back(ColumnAt(header, static_cast<int>(i)));
    return LogColumns(std::move(columns));
}

}  // namespace korvale

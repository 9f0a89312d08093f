#pragma once
// The values that the session analysis takes and gives: what to read, and
// the sessions found with their statistics.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

// Which column of the data rows holds the frame rate.
struct ColumnRequest {
    enum class Kind { Auto, Number, Name };
    Kind kind = Kind::Auto;
    int number = 0;    // Kind::Number: the column's position, from 1
    std::string name;  // Kind::Name: compared exactly with the header's names

    // "auto"; digits only (a number; 0, as are digits too many for an int,
    // which the caller refuses); anything else is a name.
    static ColumnRequest FromText(std::string_view text);
};

// The figures of smoothness beside the statistics: see docs/smoothness.md.
struct SmoothnessOptions {
    // The frame-time column; absent for none.
    std::optional<ColumnRequest> frameTime = ColumnRequest{};
    // Frame rates to count the time below, in thousandths of a frame per second.
    std::vector<std::int64_t> belowMilli = {30'000, 60'000};
    // Percentiles of the rows beyond the median, in thousandths of a percent.
    std::vector<std::int64_t> percentMilli;
};

// What the drop counts count: data rows, or seconds of the session's time
// stamps (see docs/analysis.md, "Samples and drops").
enum class DropUnit { Rows, Seconds };

struct SessionOptions {
    ColumnRequest column;
    // Data rows, or seconds, of each session left out at its start and at its end.
    std::int64_t dropFirst = 0;
    std::int64_t dropLast = 0;
    // The decimal separator of the figures' texts. Logs write "." whatever
    // the locale, so the rows are read with "." all the same.
    char decimalSeparator = '.';
    SmoothnessOptions smoothness{};
    DropUnit dropFirstUnit = DropUnit::Rows;
    DropUnit dropLastUnit = DropUnit::Rows;
    // A sensor's column read as a frame rate's (for a graph lane or a
    // comparison): a value that does not read counts as no value, as the
    // sensors analysis counts it, rather than stopping the analysis.
    bool unreadableIsNoValue = false;
};

// `frameRate` with `column`, a sensor's, read in its place (for a graph lane,
// a limit flag or a comparison): the same drops and separator, a value that
// does not read passed over, and no figures of smoothness, which only the
// frame rate has.
SessionOptions SensorColumnOptions(const SessionOptions& frameRate, const ColumnRequest& column);

// A drop in seconds leaves out at most this many rows for each of its
// seconds, so that a clock that stands still cannot make the walk hold a
// whole session back.
constexpr std::int64_t kMostDroppedRowsASecond = 1000;

enum class ColumnHow { Name, Unit, First, Number, Missing };

// One value column of a session: its position from 1, and its name and unit
// (UTF-8, blanks trimmed, empty where the header gives none).
struct LogColumn {
    int number = 0;
    std::string name;
    std::string unit;
    friend bool operator==(const LogColumn&, const LogColumn&) = default;
};

// Every column of a session's header. Sessions with the same header share
// one list: a log of thousands of short sessions would otherwise hold the
// names of every column thousands of times.
class LogColumns {
public:
    LogColumns() = default;
    explicit LogColumns(std::vector<LogColumn> columns)
        : columns_(std::make_shared<const std::vector<LogColumn>>(std::move(columns))) {}

    const std::vector<LogColumn>& All() const {
        static const std::vector<LogColumn> kNone;
        return columns_ ? *columns_ : kNone;
    }
    auto begin() const { return All().begin(); }
    auto end() const { return All().end(); }
    size_t size() const { return All().size(); }
    const LogColumn& operator[](size_t index) const { return All()[index]; }

private:
    std::shared_ptr<const std::vector<LogColumn>> columns_;
};

struct ChosenColumn {
    LogColumn column;  // number 0 when missing
    ColumnHow how = ColumnHow::First;
    bool inferred = false;  // chosen with names borrowed from another session's header
    friend bool operator==(const ChosenColumn&, const ChosenColumn&) = default;
};

// How a column came to be chosen, in the words of each place that says it.
struct ColumnHowWords {
    const char* key;     // for scripts: "name", "unit", "first", "number", "missing"
    const char* phrase;  // in a line of text: "by name"
    const char* note;    // in the window's note: "found by name"
};
const ColumnHowWords& WordsFor(ColumnHow how);

// The key of `chosen.how`, prefixed "inferred-" where the names came from
// another session.
std::string ColumnHowText(const ChosenColumn& chosen);

// A result number with its text, written with the options' decimal separator.
struct Figure {
    Extended value = 0;
    std::string text;
};
// `value` with its text, written with `separator`.
Figure FigureOf(Extended value, char separator);

// The k-th smallest sample with k = ceil(n x percent / 100), absent without samples.
struct RowPercentile {
    std::int64_t percentMilli = 0;
    std::optional<Figure> value;
};

struct Statistics {
    std::int64_t samples = 0;
    // All absent when there are no samples.
    std::optional<Figure> minimum;
    std::optional<Figure> average;
    std::optional<Figure> maximum;
    // Nearest-rank percentiles of the samples: the k-th smallest with
    // k = ceil(n/2), ceil(n/100) and ceil(n/1000).
    std::optional<Figure> median;
    std::optional<Figure> low1;
    std::optional<Figure> low01;
    // Those that SmoothnessOptions::percentMilli asks for, in its order.
    std::vector<RowPercentile> percentiles;
};

// The recorder's own running results, read off the session's last data row
// where each field reads as a number.
struct RecordedFigures {
    std::optional<Figure> minimum;
    std::optional<Figure> average;
    std::optional<Figure> maximum;
    std::optional<Figure> low1;
    std::optional<Figure> low01;
};

// The rows whose frame-rate sample is below a frame rate, and the time they stand for.
struct TimeBelow {
    std::int64_t fpsMilli = 0;
    std::int64_t rows = 0;
    Extended seconds = 0;           // rows x the row interval
    std::optional<Extended> share;  // rows / samples, absent without samples
};

// How smooth the frames were, estimated from the rows (see docs/smoothness.md).
struct Smoothness {
    std::optional<ChosenColumn> frameTimeColumn;  // absent where none was asked for
    // From the estimated single frames, rounded to a tenth; absent where no
    // row has a frame rate above 0, or there is no frame-time column.
    std::optional<Figure> estLow1;
    std::optional<Figure> estLow01;
    // Rows with a frame rate above 0 and a frame time, and those of them
    // whose frame time is over 2.5 times their mean one; absent without a
    // frame-time column.
    std::optional<std::int64_t> rowsWithBoth;
    std::optional<std::int64_t> hitchRows;
    std::optional<Extended> hitchShare;  // also absent where no row has both
    std::int64_t unreadableFrameTimes = 0;
    std::int64_t firstUnreadableLine = 0;  // 0 where every one read
    std::vector<TimeBelow> below;          // in the order of SmoothnessOptions::belowMilli
};

struct SessionResult {
    int number = 0;  // from 1, over the sessions that hold data rows
    // File lines (from 1) of the session's first and last data row.
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    std::optional<std::string> start;  // time stamps of the first and last data row
    std::optional<std::string> end;
    std::optional<std::int64_t> durationSeconds;  // where both time stamps read
    std::int64_t rows = 0;                        // all data rows of the session
    std::int64_t droppedFirst = 0;                // rows the drops left out at the start
    std::int64_t droppedLast = 0;                 // and at the end
    std::int64_t shortRows = 0;                   // rows left after the drops that lack the column
    ChosenColumn column;
    Statistics statistics;
    Smoothness smoothness;
    std::optional<RecordedFigures> recorded;  // absent where the header names none
    bool namesInferred = false;               // names and units borrowed from another session
    LogColumns columns;                       // every column of the session's header
};

// In pieces rather than one block: the results of a log of many sessions are
// made as the walk gives up its own for each, and take the memory freed.
using SessionResults = std::deque<SessionResult>;

struct SessionAnalysis {
    SessionResults sessions;
    Statistics pooled;  // all sessions, samples summed in file order
    Smoothness pooledSmoothness;
};

// What to do with each data row beyond the statistics, such as drawing it.
// Rows arrive in file order; where the analysis must go over the log a
// second time (a header that came late, names borrowed from a later
// session), Restart() comes first and every row arrives again.
class SessionRowSink {
public:
    virtual ~SessionRowSink() = default;
    virtual void Restart() = 0;
    // Every data row, those that the drops leave out included: `session` is
    // the kept session's index in SessionAnalysis::sessions, `row` counts the
    // session's data rows from 0, `value` is absent for N/A, empty, short
    // and unreadable rows, and `timeStamp` is the row's time stamp field,
    // blanks trimmed.
    virtual void Row(size_t session, std::int64_t row, std::optional<Extended> value, std::string_view timeStamp) = 0;
    // Right after Row(), for a row whose frame-rate and frame-time samples
    // make a hitch (see IsHitch), those that the drops leave out included.
    virtual void Hitch(size_t /*session*/, std::int64_t /*row*/) {}
};

// What the analysis of every other column (the sensors) takes from the same
// pass: each kept session's rows whole, so that the log is read once. Rows
// arrive in file order; Restart() comes first when the analysis goes over the
// log a second time.
class SessionLineSink {
public:
    virtual ~SessionLineSink() = default;
    virtual void Restart() = 0;
    // At a kept session's first data row: its columns as the headers read so
    // far name them, and its number of values.
    virtual void SessionStart(LogColumns columns, size_t valueCount) = 0;
    // Each data row that the drops keep, once they know: its file line, the text
    // from its first value on (empty where it has none) and its frame-rate
    // sample, absent for N/A, empty and short rows. The text is gone after
    // the call.
    virtual void Row(std::int64_t line, std::string_view values, std::optional<Extended> frameRate) = 0;
    // After its last data row: its columns as named then, and whether that
    // is final (a session without names of its own may borrow a later one's).
    virtual void SessionEnd(LogColumns columns, bool namesFinal) = 0;
};

}  // namespace korvale

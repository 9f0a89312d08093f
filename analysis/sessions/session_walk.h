#pragma once
// One pass over the lines of a log for the session analysis: the sessions,
// their headers and data rows, and the statistics of the column planned for
// each session.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/numbers/sample_totals.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/header_reader.h"
#include "analysis/sessions/session_header.h"
#include "analysis/sessions/smoothness_figures.h"
#include "analysis/sessions/smoothness_tally.h"
#include "analysis/sessions/value_tally.h"
#include "analysis/text/time_stamp.h"

namespace korvale {

struct WalkedSession {
    std::int64_t rows = 0;
    std::int64_t droppedFirst = 0;
    std::int64_t droppedLast = 0;
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    size_t valueCount = 0;  // values of the first data row
    std::optional<std::string> start;
    std::optional<std::string> end;
    SessionPlan plan;  // what this pass read from the rows
    std::int64_t shortRows = 0;
    SampleTotals totals;
    std::array<std::optional<Extended>, kRecordedFigureCount> recorded;
    // Once the session has ended: its figures, and its sums of smoothness
    // without the frames, which went to the pooled ones. A session's tallies
    // are given up when it ends, so that a log of many sessions costs no
    // more memory than one of few.
    Statistics statistics;
    SmoothnessSums sums;
    Smoothness smoothness;
};

// A sample that did not read, or a sum that overflowed, at a line of the file.
struct WalkFailure {
    bool overflow = false;
    std::string text;  // the sample's text
    std::int64_t line = 0;

    [[noreturn]] void Throw() const;
};

class SessionWalk {
public:
    // Gives the plan of session `index` at its first data row, from the
    // headers read so far and the row's value count.
    using PlanSource = std::function<SessionPlan(const SessionHeaders&, size_t index, size_t valueCount)>;

    // Without `readValues` only the structure is gathered: no value is read.
    // `lineSink`, where given, gets each kept row whole as the drops decide.
    SessionWalk(const SessionOptions& options, bool readValues, PlanSource planSource, SessionRowSink* sink,
                SessionLineSink* lineSink = nullptr);

    // The next line of the text, without its break.
    void Line(std::string_view line);
    // Before the bytes of the lines given so far are reused: the walk keeps
    // views into them between lines.
    void KeepLastStamp();
    // After the last line.
    void Finish();

    const SessionHeaders& Headers() const { return headers_; }
    const std::deque<WalkedSession>& Sessions() const { return sessions_; }
    // Hands over the first session left, once the walk is finished, so that
    // the results of many sessions take its place rather than come beside it.
    WalkedSession TakeFirstSession();
    const SampleTotals& Pooled() const { return pooled_; }
    // The tallies of every session that has ended, pooled.
    const ValueTally& PooledTally() const { return pooledTally_; }
    const FrameTally& PooledFrames() const { return pooledFrames_; }
    // The first failure in file order; the statistics after it are incomplete.
    const std::optional<WalkFailure>& Failure() const { return failure_; }

private:
    enum class Outcome { Sample, NoValue, Short, Unreadable };
    struct RowValue {
        Outcome outcome = Outcome::NoValue;
        Extended value = 0;
        bool inThousandths = false;  // the text gave the value as thousandths
        std::int64_t thousandths = 0;
        std::int64_t line = 0;
        std::int64_t frameMicros = 0;  // the frame-time sample, 0 for none
        bool frameUnreadable = false;

        // The frame-rate sample in thousandths, 0 where it is 0 or less.
        std::int64_t FpsMilli() const {
            return inThousandths ? std::max<std::int64_t>(thousandths, 0) : InThousandths(value);
        }
    };

    // A row waiting to learn whether the drop at the end leaves it out, with
    // its seconds from the session's first row.
    struct HeldRow {
        RowValue row;
        std::string text;  // the field of a row that does not read
        std::int64_t elapsed = 0;
        std::string values;  // the row from its first value on, kept for the line sink alone
    };

    void StartSession();
    void EndSession();
    // Works out the figures of the session that has just ended and gives up its tallies.
    void SummarizeSession(WalkedSession& session);
    void DataRow(std::string_view line);
    // Where a drop counts seconds: times the row by the session's clock (see
    // docs/analysis.md), or keeps it waiting until the clock is known.
    void TimeRow(const RowValue& row, std::string_view text, std::int64_t index, std::string_view stamp,
                 std::string_view values);
    // The waiting rows, now that the clock is known.
    void ReleaseWaiting();
    // The drops' verdict on a row whose time is known.
    // `values` is the row from its first value on, where the line sink wants it.
    void Place(const RowValue& row, std::string_view text, std::int64_t index, std::int64_t elapsed,
               std::string_view values);
    void NamesLine(std::string_view line);
    // Where a row's fields start: the time stamp's, and the last one found
    // after it, from which a later column is found without going over the
    // fields before it again.
    struct FieldMark {
        size_t stamp = 0;
        size_t start = 0;  // of value column `column`, 0 being the stamp
        int column = 0;
    };
    // The value of a column's field, and its text where it has one.
    Outcome Evaluate(std::string_view line, int column, FieldMark& mark, RowValue& value, std::string_view& text);
    void ReadFrameTime(std::string_view line, int column, FieldMark& mark, RowValue& value);
    void ReadRecorded(std::string_view line, FieldMark& mark, WalkedSession& session);
    // `text` is the row's field, which only an unreadable row needs.
    void Hold(const RowValue& row, std::string_view text, std::int64_t elapsed, std::string_view values);
    // Whether the oldest held row lies before the session's dropped end.
    bool OldestHeldKept(std::int64_t newest) const;
    void CommitOldestHeld();
    void Commit(const RowValue& row, std::string_view text, std::string_view values);
    void Fail(bool overflow, std::string_view text, std::int64_t line);
    void GiveLine(const RowValue& row, std::string_view values);

    SessionOptions options_;
    bool readValues_;
    PlanSource planSource_;
    SessionRowSink* sink_;
    SessionLineSink* lineSink_;
    std::vector<Extended> below_;  // the frame rates of options_.smoothness.belowMilli

    std::int64_t lineNumber_ = 0;
    bool utf8_ = false;
    SessionHeaders headers_;
    HeaderReader headerReader_;
    // A deque, which grows without moving what it holds nor keeping room
    // for twice as many.
    std::deque<WalkedSession> sessions_;
    size_t keptSessions_ = 0;
    std::optional<std::string_view> lastStamp_;  // of the session's latest row, into the caller's bytes
    SampleTotals pooled_;
    ValueTally pooledTally_;
    FrameTally pooledFrames_;
    // Of the current session.
    ValueTally tally_;
    SmoothnessTally smoothness_;
    std::optional<WalkFailure> failure_;
    // The latest rows of the session, which the drop at the end may still
    // leave out: a ring whose entries are reused, grown as far as needed.
    std::vector<HeldRow> held_;
    size_t oldestHeld_ = 0;
    size_t heldCount_ = 0;
    bool droppingFirst_ = true;
    // The session's clock for drops in seconds: its time stamps, or one
    // second a row where they cannot tell; until that is known, the rows wait.
    enum class Clock { Waiting, Stamps, Rows };
    Clock clock_ = Clock::Waiting;
    std::vector<HeldRow> waiting_;
    std::optional<std::int64_t> firstSecond_;  // the first row's time stamp, where it reads
    std::int64_t elapsed_ = 0;
    TimeStampReader stamps_;
};

}  // namespace korvale

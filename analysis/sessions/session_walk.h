#pragma once
// One pass over the lines of a log for the session analysis: the sessions,
// their headers and data rows, and the statistics of the column planned for
// each session.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/numbers/sample_totals.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/session_header.h"
#include "analysis/sessions/smoothness_tally.h"
#include "analysis/sessions/value_tally.h"

namespace korvale {

struct WalkedSession {
    std::int64_t rows = 0;
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    size_t valueCount = 0;  // values of the first data row
    std::optional<std::string> start;
    std::optional<std::string> end;
    SessionPlan plan;  // what this pass read from the rows
    std::int64_t shortRows = 0;
    SampleTotals totals;
    ValueTally tally;
    SmoothnessTally smoothness;
    std::array<std::optional<Extended>, kRecordedFigureCount> recorded;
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
    using PlanSource = std::function<SessionPlan(const std::vector<SessionHeader>&, size_t index, size_t valueCount)>;

    // Without `readValues` only the structure is gathered: no value is read.
    SessionWalk(const SessionOptions& options, bool readValues, PlanSource planSource, SessionRowSink* sink,
                SessionLineSink* lineSink = nullptr);

    // The next line of the text, without its break.
    void Line(std::string_view line);
    // Before the bytes of the lines given so far are reused: the walk keeps
    // views into them between lines.
    void KeepLastStamp();
    // After the last line.
    void Finish();

    const std::vector<SessionHeader>& Headers() const { return headers_; }
    const std::vector<WalkedSession>& Sessions() const { return sessions_; }
    const SampleTotals& Pooled() const { return pooled_; }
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
    };

    void StartSession();
    void EndSession();
    void DataRow(std::string_view line);
    void NamesLine(std::string_view line);
    // The value of a column's field, and its text where it has one.
    Outcome Evaluate(std::string_view line, int column, size_t stampStart, RowValue& value, std::string_view& text);
    void ReadFrameTime(std::string_view line, int column, size_t stampStart, RowValue& value);
    void ReadRecorded(std::string_view line, size_t stampStart, WalkedSession& session);
    // `text` is the row's field, which only an unreadable row needs.
    void Hold(const RowValue& row, std::string_view text);
    void Commit(const RowValue& row, std::string_view text);
    void Fail(bool overflow, std::string_view text, std::int64_t line);
    void GiveLine(std::string_view line, size_t stampStart, const RowValue& value);

    ExtendedArithmetic arithmetic_;
    SessionOptions options_;
    bool readValues_;
    PlanSource planSource_;
    SessionRowSink* sink_;
    SessionLineSink* lineSink_;
    std::vector<Extended> below_;  // the frame rates of options_.smoothness.belowMilli

    std::int64_t lineNumber_ = 0;
    bool utf8_ = false;
    std::vector<SessionHeader> headers_;
    std::vector<WalkedSession> sessions_;
    size_t keptSessions_ = 0;
    std::optional<std::string_view> lastStamp_;  // of the session's latest row, into the caller's bytes
    SampleTotals pooled_;
    std::optional<WalkFailure> failure_;
    // The latest rows of the session, which the drop-last count may still
    // leave out: a ring whose entries are reused.
    std::vector<RowValue> held_;
    std::vector<std::string> heldTexts_;  // the field of each held row that does not read
    size_t oldestHeld_ = 0;
    size_t heldCount_ = 0;
};

}  // namespace korvale

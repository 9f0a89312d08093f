#include "analysis/sessions/session_walk.h"

#include <algorithm>
#include <cfenv>

#include "analysis/base/errors.h"
#include "analysis/text/log_records.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/frame_estimate.h"
#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNoValue = "N/A";
// Logs write "." whatever the reader's locale.
constexpr char kLogSeparator = '.';

}  // namespace

void WalkFailure::Throw() const {
    const std::string where = " (line " + std::to_string(line) + ")";
    if (overflow) throw EOverflow("Floating point overflow" + where);
    throw EConvertError("'" + text + "' is not a valid floating point value" + where);
}

SessionWalk::SessionWalk(const SessionOptions& options, bool readValues, PlanSource planSource, SessionRowSink* sink,
                         SessionLineSink* lineSink)
    : options_(options), readValues_(readValues), planSource_(std::move(planSource)), sink_(sink), lineSink_(lineSink) {
    for (const std::int64_t milli : options_.smoothness.belowMilli)
        below_.push_back(static_cast<Extended>(milli) / 1000);
}

void SessionWalk::Line(std::string_view line) {
    if (++lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
        utf8_ = true;
        line.remove_prefix(kByteOrderMark.size());
    }
    switch (RecordTypeOf(line)) {
        case RecordType::DataRow: DataRow(line); break;
        case RecordType::SessionStart: StartSession(); break;
        case RecordType::ColumnNames:
            if (sessions_.empty()) StartSession();
            ReadColumnNames(line, utf8_, headers_.back());
            break;
        case RecordType::ColumnDetails:
            if (sessions_.empty()) StartSession();
            ReadColumnDetails(line, utf8_, headers_.back());
            break;
        case RecordType::Other: NamesLine(line); break;
        case RecordType::Adapters: break;
    }
}

void SessionWalk::NamesLine(std::string_view line) {
    if (!sessions_.empty() && sessions_.back().rows > 0) return;  // only a line before the first data row names
    auto names = NamesOfLine(line, utf8_);
    if (!names) return;
    if (sessions_.empty()) StartSession();
    headers_.back().namesLine = std::move(names);
}

void SessionWalk::Finish() { EndSession(); }

void SessionWalk::StartSession() {
    EndSession();
    lastStamp_.reset();
    sessions_.emplace_back();
    headers_.emplace_back();
}

void SessionWalk::KeepLastStamp() {
    if (sessions_.empty() || sessions_.back().rows == 0) return;
    std::optional<std::string>& end = sessions_.back().end;
    if (!lastStamp_)
        end.reset();
    else if (end != *lastStamp_)
        end.emplace(*lastStamp_);
    lastStamp_ = end;
}

void SessionWalk::EndSession() {
    KeepLastStamp();
    // What is still held is the session's last rows, which the drops leave out.
    heldCount_ = 0;
    oldestHeld_ = 0;
    if (sessions_.empty() || !readValues_) return;
    WalkedSession& session = sessions_.back();
    if (lineSink_ && session.rows > 0) {
        const HeaderInUse header = HeaderOfSession(headers_, sessions_.size() - 1, session.valueCount);
        lineSink_->SessionEnd(ColumnsOf(*header.header, session.valueCount), headers_.back().names.has_value());
    }
    std::optional<std::int64_t> duration;
    if (session.start && session.end) {
        const auto start = ReadTimeStamp(*session.start);
        const auto end = ReadTimeStamp(*session.end);
        if (start && end) duration = *end - *start;
    }
    session.smoothness.Finish(RowIntervalMicros(duration, session.rows));
}

void SessionWalk::DataRow(std::string_view line) {
    if (sessions_.empty()) StartSession();  // rows before the first "00" line
    WalkedSession& session = sessions_.back();
    const std::int64_t row = session.rows++;
    const size_t stampStart = FieldStart(line, 1);
    const std::string_view stamp =
        stampStart == std::string_view::npos ? std::string_view{} : TrimBlanks(FieldFrom(line, stampStart));
    if (row == 0) {
        ++keptSessions_;
        session.firstLine = lineNumber_;
        const size_t fields = FieldCount(line);
        session.valueCount = fields >= 2 ? fields - 2 : 0;
        if (stampStart != std::string_view::npos) session.start.emplace(stamp);
        AdoptNamesLine(headers_.back(), session.valueCount);
        session.plan = planSource_(headers_, sessions_.size() - 1, session.valueCount);
        if (lineSink_ && readValues_) {
            const HeaderInUse header = HeaderOfSession(headers_, sessions_.size() - 1, session.valueCount);
            lineSink_->SessionStart(ColumnsOf(*header.header, session.valueCount), session.valueCount);
        }
    }
    session.lastLine = lineNumber_;
    // Only the last row's time stamp is kept: copied when the session ends or
    // the caller's bytes are about to go, not on every row.
    lastStamp_ = stampStart == std::string_view::npos ? std::nullopt : std::optional<std::string_view>(stamp);

    if (!readValues_ || failure_) return;
    if (session.plan.recorded != SessionPlan{}.recorded) ReadRecorded(line, stampStart, session);
    RowValue value;
    std::string_view text;
    const bool droppedFirst = row < options_.dropFirst;
    if (!droppedFirst || sink_) {
        value.outcome = Evaluate(line, session.plan.column, stampStart, value, text);
        value.line = lineNumber_;
        if (session.plan.frameTime != 0) ReadFrameTime(line, session.plan.frameTime, stampStart, value);
    }
    if (sink_) {
        const bool sample = value.outcome == Outcome::Sample;
        // The conversions read the floating-point flags raised since the walk
        // began; whatever arithmetic the sink does must not reach them.
        const int raisedBefore = std::fetestexcept(FE_ALL_EXCEPT);
        sink_->Row(keptSessions_ - 1, row, sample ? std::optional<Extended>(value.value) : std::nullopt, stamp);
        if (const int raisedBySink = std::fetestexcept(FE_ALL_EXCEPT) & ~raisedBefore) std::feclearexcept(raisedBySink);
    }
    if (droppedFirst) return;
    if (lineSink_) GiveLine(line, stampStart, value);
    if (options_.dropLast > 0)
        Hold(value, text);
    else
        Commit(value, text);
}

SessionWalk::Outcome SessionWalk::Evaluate(std::string_view line, int column, size_t stampStart, RowValue& value,
                                           std::string_view& text) {
    if (column == 0) return Outcome::NoValue;  // the session's header lacks the column asked for
    if (stampStart == std::string_view::npos) return Outcome::Short;
    const size_t start = FieldStart(line, static_cast<size_t>(column), stampStart);
    if (start == std::string_view::npos) return Outcome::Short;
    text = TrimBlanks(FieldFrom(line, start));
    if (text.empty() || text == kNoValue) return Outcome::NoValue;
    // Nearly every logged value has three decimals: read those directly.
    value.inThousandths = ReadThousandths(arithmetic_, text, value.thousandths, value.value);
    if (value.inThousandths) return Outcome::Sample;
    if (TryParseExtendedIn(arithmetic_, text, kLogSeparator, value.value)) return Outcome::Sample;
    std::feclearexcept(FE_ALL_EXCEPT);  // the next conversion must start with clear flags
    return Outcome::Unreadable;
}

void SessionWalk::ReadFrameTime(std::string_view line, int column, size_t stampStart, RowValue& value) {
    RowValue frameTime;
    std::string_view text;
    switch (Evaluate(line, column, stampStart, frameTime, text)) {
        case Outcome::Sample:
            value.frameMicros = frameTime.inThousandths ? std::max<std::int64_t>(frameTime.thousandths, 0)
                                                        : InThousandths(frameTime.value);
            break;
        case Outcome::Unreadable: value.frameUnreadable = true; break;
        case Outcome::NoValue:
        case Outcome::Short: break;
    }
}

void SessionWalk::ReadRecorded(std::string_view line, size_t stampStart, WalkedSession& session) {
    for (size_t i = 0; i < kRecordedFigureCount; ++i) {
        const int column = session.plan.recorded[i];
        if (column == 0) continue;
        RowValue value;
        std::string_view text;
        // A recorded figure that does not read is passed over, never an error.
        if (Evaluate(line, column, stampStart, value, text) == Outcome::Sample) session.recorded[i] = value.value;
    }
}

void SessionWalk::GiveLine(std::string_view line, size_t stampStart, const RowValue& value) {
    const size_t start = stampStart == std::string_view::npos ? stampStart : FieldStart(line, 1, stampStart);
    const std::string_view values = start == std::string_view::npos ? std::string_view{} : line.substr(start);
    const bool sample = value.outcome == Outcome::Sample;
    // As for the row sink: the sink's own conversions and arithmetic must
    // leave the flags of the walk's as they were.
    // Tested and set flag by flag: saving and restoring them whole costs the
    // whole environment on every row.
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    lineSink_->Row(lineNumber_, values, sample ? std::optional<Extended>(value.value) : std::nullopt);
    if (const int after = std::fetestexcept(FE_ALL_EXCEPT); after != before) {
        std::feclearexcept(after & ~before);
        std::feraiseexcept(before & ~after);
    }
}

void SessionWalk::Hold(const RowValue& row, std::string_view text) {
    size_t slot;
    if (heldCount_ < static_cast<std::uint64_t>(options_.dropLast)) {
        // Until the ring is full its oldest entry is the first, and it grows
        // only as far as the session has rows, whatever the count asks.
        if (held_.size() == heldCount_) {
            held_.emplace_back();
            heldTexts_.emplace_back();
        }
        slot = heldCount_++;
    } else {
        // The oldest held row is now known to lie before the session's dropped end.
        slot = oldestHeld_;
        Commit(held_[slot], heldTexts_[slot]);
        oldestHeld_ = (oldestHeld_ + 1) % held_.size();
    }
    held_[slot] = row;
    if (row.outcome == Outcome::Unreadable) heldTexts_[slot].assign(text);
}

void SessionWalk::Commit(const RowValue& row, std::string_view text) {
    if (failure_) return;
    WalkedSession& session = sessions_.back();
    switch (row.outcome) {
        case Outcome::Sample:
            if (!session.totals.Add(arithmetic_, row.value) || !pooled_.Add(arithmetic_, row.value))
                return Fail(true, {}, row.line);
            if (row.inThousandths)
                session.tally.AddThousandths(arithmetic_, row.thousandths);
            else
                session.tally.Add(arithmetic_, row.value);
            break;
        case Outcome::Short: ++session.shortRows; break;
        case Outcome::Unreadable: return Fail(false, text, row.line);
        case Outcome::NoValue: break;
    }
    if (row.frameUnreadable) session.smoothness.UnreadableFrameTime(row.line);
    SmoothRow smooth;
    smooth.frameMicros = row.frameMicros;
    smooth.frameTimeColumn = session.plan.frameTime != 0;
    if (row.outcome == Outcome::Sample) {
        smooth.fps = row.value;
        smooth.fpsMilli = row.inThousandths ? std::max<std::int64_t>(row.thousandths, 0) : InThousandths(row.value);
    }
    session.smoothness.Row(smooth, below_);
}

void SessionWalk::Fail(bool overflow, std::string_view text, std::int64_t line) {
    failure_ = WalkFailure{overflow, std::string(text), line};
}

}  // namespace korvale

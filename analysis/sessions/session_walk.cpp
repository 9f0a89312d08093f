#include "analysis/sessions/session_walk.h"

#include <algorithm>
#include <utility>

#include "analysis/base/errors.h"
#include "analysis/text/log_records.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/frame_estimate.h"
#include "analysis/sessions/session_statistics.h"
#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Logs write "." whatever the reader's locale.
constexpr char kLogSeparator = '.';
// A session whose first this many rows are stamped no later than its first
// has a clock that cannot tell its time: each row counts one second.
constexpr size_t kRowsToTellTheClock = 1000;

// The row from its first value on, empty where it has none.
std::string_view ValuesOf(std::string_view line, size_t stampStart) {
    const size_t start = stampStart == std::string_view::npos ? stampStart : FieldStart(line, 1, stampStart);
    return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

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
    switch (const RecordType type = RecordTypeOf(line)) {
        case RecordType::DataRow: DataRow(line); break;
        case RecordType::SessionStart: StartSession(); break;
        case RecordType::ColumnNames:
        case RecordType::ColumnDetails:
            if (sessions_.empty()) StartSession();
            headerReader_.HeaderLine(type, line, utf8_, headers_);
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
    headerReader_.Settle(utf8_, headers_);
    headerReader_.Forget();
    headers_.Latest().namesLine = std::move(names);
}

void SessionWalk::Finish() { EndSession(); }

WalkedSession SessionWalk::TakeFirstSession() {
    WalkedSession first = std::move(sessions_.front());
    sessions_.pop_front();
    return first;
}

void SessionWalk::StartSession() {
    EndSession();
    lastStamp_.reset();
    droppingFirst_ = true;
    sessions_.emplace_back();
    headers_.StartNext();
    headerReader_.NextSession();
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
    if (!sessions_.empty()) headerReader_.Settle(utf8_, headers_);
    KeepLastStamp();
    // A session that ends with its rows still waiting has a clock that cannot tell.
    if (!waiting_.empty()) {
        clock_ = Clock::Rows;
        ReleaseWaiting();
    }
    // What is still held is the session's last rows, which the drops leave out.
    if (!sessions_.empty()) sessions_.back().droppedLast = static_cast<std::int64_t>(heldCount_);
    heldCount_ = 0;
    oldestHeld_ = 0;
    if (sessions_.empty() || !readValues_) return;
    if (lineSink_ && sessions_.back().rows > 0) {
        const WalkedSession& session = sessions_.back();
        const HeaderInUse header = HeaderOfSession(headers_, sessions_.size() - 1, session.valueCount);
        lineSink_->SessionEnd(ColumnsOf(*header.header, session.valueCount),
                              std::as_const(headers_).Latest().names.has_value());
    }
    SummarizeSession(sessions_.back());
}

void SessionWalk::SummarizeSession(WalkedSession& session) {
    // The analysis ends in the failure, and a sum that overflowed has left
    // the totals and the tally apart: there is nothing to sum up.
    if (failure_) return;
    std::optional<std::int64_t> duration;
    if (session.start && session.end) {
        const auto start = ReadTimeStamp(*session.start);
        const auto end = ReadTimeStamp(*session.end);
        if (start && end) duration = *end - *start;
    }
    const std::int64_t interval = RowIntervalMicros(duration, session.rows);
    smoothness_.Finish(interval);
    const char separator = options_.decimalSeparator;
    session.statistics = Summarize(session.totals, tally_, options_.smoothness, separator);
    pooledTally_.Merge(tally_);
    tally_ = ValueTally();
    session.sums = SessionSums(smoothness_, session.plan.frameTime != 0, interval, below_.size());
    session.smoothness = FiguresOf(session.sums, options_.smoothness, session.statistics.samples, separator);
    pooledFrames_.Merge(session.sums.frames);
    session.sums.frames = FrameTally();
    smoothness_.Restart();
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
        headerReader_.Settle(utf8_, headers_);
        AdoptNamesLine(headers_, session.valueCount);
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
    FieldMark mark{stampStart, stampStart, 0};
    if (session.plan.recorded != SessionPlan{}.recorded) ReadRecorded(line, mark, session);
    RowValue value;
    std::string_view text;
    const bool seconds = options_.dropFirstUnit == DropUnit::Seconds || options_.dropLastUnit == DropUnit::Seconds;
    // Counted in rows, a row that the drop at the start leaves out is not read.
    const bool droppedFirst = !seconds && row < options_.dropFirst;
    if (!droppedFirst || sink_) {
        value.outcome = Evaluate(line, session.plan.column, mark, value, text);
        value.line = lineNumber_;
        if (session.plan.frameTime != 0) ReadFrameTime(line, session.plan.frameTime, mark, value);
    }
    if (sink_) {
        const bool sample = value.outcome == Outcome::Sample;
        sink_->Row(keptSessions_ - 1, row, sample ? std::optional<Extended>(value.value) : std::nullopt, stamp);
        if (sample && value.frameMicros > 0 && IsHitch(value.FpsMilli(), value.frameMicros))
            sink_->Hitch(keptSessions_ - 1, row);
    }
    const std::string_view values = lineSink_ ? ValuesOf(line, stampStart) : std::string_view{};
    if (seconds)
        TimeRow(value, text, row, stamp, values);
    else
        Place(value, text, row, 0, values);
}

void SessionWalk::TimeRow(const RowValue& row, std::string_view text, std::int64_t index, std::string_view stamp,
                          std::string_view values) {
    const std::optional<std::int64_t> second = stamps_.Read(stamp);
    if (index == 0) {
        firstSecond_ = second;
        elapsed_ = 0;
        clock_ = firstSecond_ ? Clock::Waiting : Clock::Rows;
    } else if (clock_ == Clock::Waiting && second && *second > *firstSecond_) {
        clock_ = Clock::Stamps;
        ReleaseWaiting();
    }
    if (clock_ == Clock::Waiting) {
        waiting_.push_back(
            {row, std::string(row.outcome == Outcome::Unreadable ? text : std::string_view{}), 0, std::string(values)});
        if (waiting_.size() == kRowsToTellTheClock) {
            clock_ = Clock::Rows;
            ReleaseWaiting();
        }
        return;
    }
    if (clock_ == Clock::Rows)
        elapsed_ = index;
    else if (second)
        // A stamp that does not read stays at the time of the row before, and
        // a clock put back does not take the session's time back with it.
        elapsed_ = std::max(elapsed_, *second - *firstSecond_);
    Place(row, text, index, elapsed_, values);
}

void SessionWalk::ReleaseWaiting() {
    // The waiting rows are the session's first, none stamped after the first row.
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        Place(waiting_[i].row, waiting_[i].text, index, clock_ == Clock::Rows ? index : 0, waiting_[i].values);
    }
    waiting_.clear();
}

void SessionWalk::Place(const RowValue& row, std::string_view text, std::int64_t index, std::int64_t elapsed,
                        std::string_view values) {
    // The drop at the start leaves out a run of rows from the first on.
    droppingFirst_ =
        droppingFirst_ && (options_.dropFirstUnit == DropUnit::Rows ? index : elapsed) < options_.dropFirst;
    if (droppingFirst_) {
        ++sessions_.back().droppedFirst;
        return;
    }
    if (options_.dropLast > 0)
        Hold(row, text, elapsed, values);
    else
        Commit(row, text, values);
}

SessionWalk::Outcome SessionWalk::Evaluate(std::string_view line, int column, FieldMark& mark, RowValue& value,
                                           std::string_view& text) {
    if (column == 0) return Outcome::NoValue;  // the session's header lacks the column asked for
    if (mark.stamp == std::string_view::npos) return Outcome::Short;
    const size_t start = column >= mark.column ? FieldStart(line, static_cast<size_t>(column - mark.column), mark.start)
                                               : FieldStart(line, static_cast<size_t>(column), mark.stamp);
    if (start == std::string_view::npos) return Outcome::Short;
    mark.start = start;
    mark.column = column;
    text = TrimBlanks(FieldFrom(line, start));
    if (IsNoValue(text)) return Outcome::NoValue;
    // Nearly every logged value has three decimals: read those directly.
    value.inThousandths = ReadThousandths(text, value.thousandths, value.value);
    if (value.inThousandths) return Outcome::Sample;
    if (TryParseExtended(text, kLogSeparator, value.value)) return Outcome::Sample;
    return Outcome::Unreadable;
}

void SessionWalk::ReadFrameTime(std::string_view line, int column, FieldMark& mark, RowValue& value) {
    RowValue frameTime;
    std::string_view text;
    switch (Evaluate(line, column, mark, frameTime, text)) {
        case Outcome::Sample:
            value.frameMicros = frameTime.inThousandths ? std::max<std::int64_t>(frameTime.thousandths, 0)
                                                        : InThousandths(frameTime.value);
            break;
        case Outcome::Unreadable: value.frameUnreadable = true; break;
        case Outcome::NoValue:
        case Outcome::Short: break;
    }
}

void SessionWalk::ReadRecorded(std::string_view line, FieldMark& mark, WalkedSession& session) {
    for (size_t i = 0; i < kRecordedFigureCount; ++i) {
        const int column = session.plan.recorded[i];
        if (column == 0) continue;
        RowValue value;
        std::string_view text;
        // A recorded figure that does not read is passed over, never an error.
        if (Evaluate(line, column, mark, value, text) == Outcome::Sample) session.recorded[i] = value.value;
    }
}

void SessionWalk::GiveLine(const RowValue& row, std::string_view values) {
    lineSink_->Row(row.line, values,
                   row.outcome == Outcome::Sample ? std::optional<Extended>(row.value) : std::nullopt);
}

void SessionWalk::Hold(const RowValue& row, std::string_view text, std::int64_t elapsed, std::string_view values) {
    if (heldCount_ == held_.size()) {
        // Full: the ring grows with its oldest entry first, so it reads on in order.
        std::rotate(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(oldestHeld_), held_.end());
        oldestHeld_ = 0;
        held_.emplace_back();
    }
    HeldRow& slot = held_[(oldestHeld_ + heldCount_++) % held_.size()];
    slot.row = row;
    slot.elapsed = elapsed;
    if (row.outcome == Outcome::Unreadable) slot.text.assign(text);
    if (lineSink_) slot.values.assign(values);
    while (heldCount_ > 0 && OldestHeldKept(elapsed)) CommitOldestHeld();
}

bool SessionWalk::OldestHeldKept(std::int64_t newest) const {
    const auto count = static_cast<std::int64_t>(heldCount_);
    if (options_.dropLastUnit == DropUnit::Rows) return count > options_.dropLast;
    // The session's time never goes back, so a row this far from the newest
    // one is as far from the last.
    return newest - held_[oldestHeld_].elapsed >= options_.dropLast ||
           (count - 1) / kMostDroppedRowsASecond >= options_.dropLast;
}

void SessionWalk::CommitOldestHeld() {
    const HeldRow& oldest = held_[oldestHeld_];
    Commit(oldest.row, oldest.text, oldest.values);
    oldestHeld_ = (oldestHeld_ + 1) % held_.size();
    --heldCount_;
}

void SessionWalk::Commit(const RowValue& row, std::string_view text, std::string_view values) {
    if (failure_) return;
    if (lineSink_) GiveLine(row, values);
    WalkedSession& session = sessions_.back();
    switch (row.outcome) {
        case Outcome::Sample:
            if (!session.totals.Add(row.value) || !pooled_.Add(row.value)) return Fail(true, {}, row.line);
            if (row.inThousandths)
                tally_.AddThousandths(row.thousandths);
            else
                tally_.Add(row.value);
            break;
        case Outcome::Short: ++session.shortRows; break;
        case Outcome::Unreadable:
            if (options_.unreadableIsNoValue) break;
            return Fail(false, text, row.line);
        case Outcome::NoValue: break;
    }
    if (row.frameUnreadable) smoothness_.UnreadableFrameTime(row.line);
    SmoothRow smooth;
    smooth.frameMicros = row.frameMicros;
    smooth.frameTimeColumn = session.plan.frameTime != 0;
    if (row.outcome == Outcome::Sample) {
        smooth.fps = row.value;
        smooth.fpsMilli = row.FpsMilli();
    }
    smoothness_.Row(smooth, below_);
}

void SessionWalk::Fail(bool overflow, std::string_view text, std::int64_t line) {
    failure_ = WalkFailure{overflow, std::string(text), line};
}

}  // namespace korvale

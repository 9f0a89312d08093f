#include "analysis/sessions/session_analysis.h"

#include <exception>
#include <functional>
#include <memory>

#include "analysis/base/side_thread.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/text/line_splitter.h"
#include "analysis/files/log_file.h"
#include "analysis/files/read_ahead.h"
#include "analysis/sessions/session_header.h"
#include "analysis/sessions/frame_estimate.h"
#include "analysis/sessions/session_statistics.h"
#include "analysis/sessions/session_walk.h"
#include "analysis/sessions/smoothness_figures.h"
#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

std::optional<Figure> OptionalFigure(const std::optional<Extended>& value, char separator) {
    if (!value) return std::nullopt;
    return FigureOf(*value, separator);
}

std::optional<RecordedFigures> Recorded(const WalkedSession& session, char separator) {
    const auto& values = session.recorded;
    bool any = false;
    for (const auto& value : values) any |= value.has_value();
    if (!any) return std::nullopt;
    return RecordedFigures{OptionalFigure(values[0], separator), OptionalFigure(values[1], separator),
                           OptionalFigure(values[2], separator), OptionalFigure(values[3], separator),
                           OptionalFigure(values[4], separator)};
}

// The column and plan of every session once the whole log is known.
struct FinalChoice {
    std::vector<ChosenColumn> columns;
    std::vector<std::optional<ChosenColumn>> frameTimeColumns;
    std::vector<SessionPlan> plans;
};

std::optional<ChosenColumn> FrameTimeColumn(const HeaderInUse& header, const SmoothnessOptions& options) {
    if (!options.frameTime) return std::nullopt;
    return ChooseFrameTimeColumn(header, *options.frameTime);
}

FinalChoice ChooseFinally(const SessionWalk& walk, const SessionOptions& options) {
    const ColumnRequest& request = options.column;
    FinalChoice choice;
    bool found = false;
    for (size_t i = 0; i < walk.Sessions().size(); ++i) {
        const HeaderInUse header = HeaderOfSession(walk.Headers(), i, walk.Sessions()[i].valueCount);
        choice.columns.push_back(ChooseColumn(header, request));
        choice.frameTimeColumns.push_back(FrameTimeColumn(header, options.smoothness));
        choice.plans.push_back(PlanOf(choice.columns.back(), choice.frameTimeColumns.back(), header));
        found |= walk.Sessions()[i].rows > 0 && choice.columns.back().how != ColumnHow::Missing;
    }
    if (request.kind == ColumnRequest::Kind::Name && !found)
        throw EColumnNotFound("No session of the log has a column named \"" + request.name + "\"");
    return choice;
}

bool PlansHeld(const SessionWalk& walk, const FinalChoice& choice) {
    for (size_t i = 0; i < walk.Sessions().size(); ++i)
        if (walk.Sessions()[i].rows > 0 && !(walk.Sessions()[i].plan == choice.plans[i])) return false;
    return true;
}

SessionAnalysis Results(SessionWalk& walk, const FinalChoice& choice, bool readValues, const SessionOptions& options) {
    const char separator = options.decimalSeparator;
    const SmoothnessOptions& smoothness = options.smoothness;
    SessionAnalysis analysis;
    SmoothnessSums pooledSums;
    const SessionHeader* lastHeader = nullptr;
    size_t lastValueCount = 0;
    LogColumns lastColumns;
    const size_t count = walk.Sessions().size();
    for (size_t i = 0; i < count; ++i) {
        WalkedSession walked = walk.TakeFirstSession();
        if (walked.rows == 0) continue;
        const HeaderInUse header = HeaderOfSession(walk.Headers(), i, walked.valueCount);
        SessionResult result;
        result.number = static_cast<int>(analysis.sessions.size() + 1);
        result.firstLine = walked.firstLine;
        result.lastLine = walked.lastLine;
        if (walked.start && walked.end) {
            const auto start = ReadTimeStamp(*walked.start);
            const auto end = ReadTimeStamp(*walked.end);
            if (start && end) result.durationSeconds = *end - *start;
        }
        result.start = std::move(walked.start);
        result.end = std::move(walked.end);
        result.rows = walked.rows;
        result.droppedFirst = walked.droppedFirst;
        result.droppedLast = walked.droppedLast;
        result.shortRows = walked.shortRows;
        result.column = choice.columns[i];
        result.namesInferred = header.inferred;
        // Sessions of one header share its list of columns.
        if (header.header != lastHeader || walked.valueCount != lastValueCount) {
            lastColumns = ColumnsOf(*header.header, walked.valueCount);
            lastHeader = header.header;
            lastValueCount = walked.valueCount;
        }
        result.columns = lastColumns;
        if (readValues) {
            // The walk worked out the figures as each session ended; only the
            // frame-time column is the one the whole log chose.
            result.statistics = std::move(walked.statistics);
            result.recorded = Recorded(walked, separator);
            result.smoothness = std::move(walked.smoothness);
            result.smoothness.frameTimeColumn = choice.frameTimeColumns[i];
            Pool(pooledSums, walked.sums, choice.frameTimeColumns[i], analysis.sessions.empty());
        }
        analysis.sessions.push_back(std::move(result));
    }
    if (readValues) {
        pooledSums.frames.Merge(walk.PooledFrames());
        analysis.pooled = Summarize(walk.Pooled(), walk.PooledTally(), smoothness, separator);
        analysis.pooledSmoothness = FiguresOf(pooledSums, smoothness, analysis.pooled.samples, separator);
    }
    return analysis;
}

// Runs the analysis over the lines that walkLines(walk) feeds to a walk: a
// first pass plans each session's column from what it has read so far; where
// the whole log plans otherwise (a header after the rows, names borrowed from
// a later session), a second pass reads the rows again with the final plans.
template <class WalkLines>
SessionAnalysis Analyze(const SessionOptions& options, bool readValues, SessionRowSink* sink, SessionLineSink* lines,
                        WalkLines&& walkLines) {
    const ExtendedPrecision precision;
    auto provisional = [&options](const SessionHeaders& headers, size_t index, size_t valueCount) {
        const HeaderInUse header = HeaderOfSession(headers, index, valueCount);
        return PlanOf(ChooseColumn(header, options.column), FrameTimeColumn(header, options.smoothness), header);
    };
    auto walk = std::make_unique<SessionWalk>(options, readValues, provisional, sink, lines);
    walkLines(*walk);
    walk->Finish();
    const FinalChoice choice = ChooseFinally(*walk, options);
    if (!PlansHeld(*walk, choice)) {
        if (sink) sink->Restart();
        if (lines) lines->Restart();
        auto fixed = [&choice](const SessionHeaders&, size_t index, size_t) { return choice.plans[index]; };
        walk = std::make_unique<SessionWalk>(options, readValues, fixed, sink, lines);
        walkLines(*walk);
        walk->Finish();
    }
    if (walk->Failure()) walk->Failure()->Throw();
    return Results(*walk, choice, readValues, options);
}

// Lines between two reports of progress: a look that costs nothing beside them.
constexpr int kLinesPerReport = 1 << 14;

auto LinesOfText(const LogText& log, WorkProgress* progress) {
    return [&log, progress](SessionWalk& walk) {
        const int count = log.LineCount();
        for (int i = 0; i < count; ++i) {
            if (i % kLinesPerReport == 0) ReportTo(progress, i, count);
            walk.Line(log.FullLine(i));
        }
    };
}

// Splits the chunks of a file into lines for a walk.
class ChunkLines {
public:
    explicit ChunkLines(SessionWalk& walk) : walk_(walk) {}

    // The lines that `bytes` completes; the bytes may be reused once it returns.
    void Feed(std::string_view bytes) {
        chunkStart_ = bytes.data();
        chunkEnd_ = bytes.data() + bytes.size();
        splitter_.Feed(bytes.data(), bytes.size(), [this](std::string_view line) { Line(line); });
        walk_.KeepLastStamp();
    }
    // After the last chunk.
    void Finish() {
        splitter_.Finish([this](std::string_view line) { Line(line); });
    }
    bool Ended() const { return splitter_.Ended(); }

private:
    void Line(std::string_view text) {
        walk_.Line(text);
        // A line that began in an earlier chunk lies in the splitter's own
        // buffer, which the rest of this chunk overwrites.
        if (before_(text.data(), chunkStart_) || !before_(text.data(), chunkEnd_)) walk_.KeepLastStamp();
    }

    SessionWalk& walk_;
    LineSplitter splitter_;
    std::less<const char*> before_;
    const char* chunkStart_ = nullptr;
    const char* chunkEnd_ = nullptr;
};

auto LinesOfFile(const std::string& fileName, size_t chunkSize, WorkProgress* progress) {
    return [&fileName, chunkSize, progress](SessionWalk& walk) {
        LogFile file(fileName);
        // The reading goes on beside the walk, on the second core where
        // there is one: the same bytes in the same order, so the same results.
        ReadAhead reader(file, chunkSize);
        ChunkLines lines(walk);
        std::int64_t read = 0;
        while (!lines.Ended()) {
            const std::string_view bytes = reader.Next();
            if (bytes.empty()) break;
            read += static_cast<std::int64_t>(bytes.size());
            ReportTo(progress, read, static_cast<std::int64_t>(file.SizeAtOpen()));
            lines.Feed(bytes);
        }
        lines.Finish();
    };
}

// Walks each chunk that a text load reads on a second thread, while the
// next one is read.
class WalkWhileRead final : public ReadWatcher {
public:
    explicit WalkWhileRead(SessionWalk& walk) : lines_(walk) {}

    void Read(std::string_view bytes) override {
        Settle();
        if (failure_ || lines_.Ended()) return;
        side_.Start([this, bytes] {
            const ExtendedPrecision precision;
            lines_.Feed(bytes);
        });
        busy_ = true;
    }
    void Settle() noexcept override {
        if (!busy_) return;
        busy_ = false;
        failure_ = side_.Settle();
    }
    // Once the load has ended: the last line, or the walk's failure.
    void Finish() {
        if (failure_) std::rethrow_exception(failure_);
        lines_.Finish();
    }

private:
    ChunkLines lines_;
    SideThread side_;
    bool busy_ = false;
    std::exception_ptr failure_;
};

}  // namespace

SessionAnalysis AnalyzeSessions(const LogText& log, const SessionOptions& options, SessionRowSink* sink,
                                WorkProgress* progress, SessionLineSink* lines) {
    return Analyze(options, true, sink, lines, LinesOfText(log, progress));
}

SessionAnalysis AnalyzeSessionsOfFile(const std::string& fileName, const SessionOptions& options, size_t chunkSize,
                                      SessionRowSink* sink, WorkProgress* progress, SessionLineSink* lines) {
    return Analyze(options, true, sink, lines, LinesOfFile(fileName, chunkSize, progress));
}

SessionAnalysis ListSessions(const LogText& log, WorkProgress* progress) {
    return Analyze({}, false, nullptr, nullptr, LinesOfText(log, progress));
}

SessionAnalysis LoadListingSessions(LogText& text, const std::string& fileName, WorkProgress* progress) {
    bool loaded = false;
    return Analyze({}, false, nullptr, nullptr, [&](SessionWalk& walk) {
        // Walked again where the whole log plans otherwise: the text is loaded
        // by then, and this walk can be cancelled like the first.
        if (loaded) return LinesOfText(text, progress)(walk);
        WalkWhileRead watcher(walk);
        text.LoadLogFile(fileName, progress, &watcher);
        loaded = true;
        watcher.Finish();
    });
}

SessionAnalysis ListSessionsOfFile(const std::string& fileName, WorkProgress* progress) {
    return Analyze({}, false, nullptr, nullptr, LinesOfFile(fileName, kSessionReadChunk, progress));
}

}  // namespace korvale

#include "analysis/sessions/session_analysis.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "analysis/numbers/format_extended.h"
#include "analysis/text/line_splitter.h"
#include "analysis/files/log_file.h"
#include "analysis/sessions/session_header.h"
#include "analysis/sessions/frame_estimate.h"
#include "analysis/sessions/session_walk.h"
#include "analysis/sessions/smoothness_figures.h"
#include "analysis/text/time_stamp.h"

namespace korvale {
namespace {

Figure FigureOf(Extended value, char separator) { return {value, FormatExtended(value, separator)}; }

std::optional<Figure> OptionalFigure(const std::optional<Extended>& value, char separator) {
    if (!value) return std::nullopt;
    return FigureOf(*value, separator);
}

// ceil(count / divisor), at least 1 for a count of 1 or more.
std::int64_t NearestRank(std::int64_t count, std::int64_t divisor) { return (count + divisor - 1) / divisor; }

// ceil(count x percent / 100) with the percent in thousandths, from 1 to count.
std::int64_t PercentRank(std::int64_t count, std::int64_t percentMilli) {
    constexpr __int128 kWhole = 100'000;
    const __int128 rank = (__int128{count} * percentMilli + kWhole - 1) / kWhole;
    return static_cast<std::int64_t>(std::clamp<__int128>(rank, 1, count));
}

Statistics Summarize(const ExtendedArithmetic& arithmetic, const SampleTotals& totals, const ValueTally& tally,
                     const SmoothnessOptions& smoothness, char separator) {
    Statistics statistics;
    statistics.samples = totals.Count();
    if (totals.Count() == 0) return statistics;
    statistics.minimum = FigureOf(totals.Minimum(), separator);
    statistics.average = FigureOf(totals.Average(arithmetic), separator);
    statistics.maximum = FigureOf(totals.Maximum(), separator);
    const std::int64_t n = tally.Count();
    std::vector<std::int64_t> ranks = {NearestRank(n, 1000), NearestRank(n, 100), NearestRank(n, 2)};
    for (const std::int64_t percent : smoothness.percentMilli) ranks.push_back(PercentRank(n, percent));
    std::vector<std::int64_t> order = ranks;
    std::sort(order.begin(), order.end());
    const std::vector<Extended> ranked = tally.Ranked(arithmetic, order);
    auto at = [&](size_t i) {
        return FigureOf(
            ranked[static_cast<size_t>(std::lower_bound(order.begin(), order.end(), ranks[i]) - order.begin())],
            separator);
    };
    statistics.low01 = at(0);
    statistics.low1 = at(1);
    statistics.median = at(2);
    for (size_t i = 0; i < smoothness.percentMilli.size(); ++i)
        statistics.percentiles.push_back({smoothness.percentMilli[i], at(3 + i)});
    return statistics;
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

SessionAnalysis Results(const SessionWalk& walk, const FinalChoice& choice, bool readValues,
                        const SessionOptions& options) {
    const char separator = options.decimalSeparator;
    const SmoothnessOptions& smoothness = options.smoothness;
    const ExtendedArithmetic arithmetic;
    SessionAnalysis analysis;
    ValueTally pooledTally;
    SmoothnessSums pooledSums;
    for (size_t i = 0; i < walk.Sessions().size(); ++i) {
        const WalkedSession& walked = walk.Sessions()[i];
        if (walked.rows == 0) continue;
        const HeaderInUse header = HeaderOfSession(walk.Headers(), i, walked.valueCount);
        SessionResult result;
        result.number = static_cast<int>(analysis.sessions.size() + 1);
        result.firstLine = walked.firstLine;
        result.lastLine = walked.lastLine;
        result.start = walked.start;
        result.end = walked.end;
        if (walked.start && walked.end) {
            const auto start = ReadTimeStamp(*walked.start);
            const auto end = ReadTimeStamp(*walked.end);
            if (start && end) result.durationSeconds = *end - *start;
        }
        result.rows = walked.rows;
        result.shortRows = walked.shortRows;
        result.column = choice.columns[i];
        result.namesInferred = header.inferred;
        result.columns = ColumnsOf(*header.header, walked.valueCount);
        if (readValues) {
            result.statistics = Summarize(arithmetic, walked.totals, walked.tally, smoothness, separator);
            result.recorded = Recorded(walked, separator);
            pooledTally.Merge(arithmetic, walked.tally);
            const SmoothnessSums sums =
                SessionSums(walked.smoothness, choice.frameTimeColumns[i],
                            RowIntervalMicros(result.durationSeconds, walked.rows), smoothness.belowMilli.size());
            result.smoothness = FiguresOf(sums, smoothness, result.statistics.samples, separator);
            Pool(pooledSums, sums, analysis.sessions.empty());
        }
        analysis.sessions.push_back(std::move(result));
    }
    if (readValues) {
        analysis.pooled = Summarize(arithmetic, walk.Pooled(), pooledTally, smoothness, separator);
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
    auto provisional = [&options](const std::vector<SessionHeader>& headers, size_t index, size_t valueCount) {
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
        auto fixed = [&choice](const std::vector<SessionHeader>&, size_t index, size_t) { return choice.plans[index]; };
        // Each walk holds the floating-point environment and gives back the
        // one it found: the first must go before the second comes.
        walk.reset();
        walk = std::make_unique<SessionWalk>(options, readValues, fixed, sink, lines);
        walkLines(*walk);
        walk->Finish();
    }
    if (walk->Failure()) walk->Failure()->Throw();
    return Results(*walk, choice, readValues, options);
}

auto LinesOfText(const LogText& log) {
    return [&log](SessionWalk& walk) {
        const int count = log.LineCount();
        for (int i = 0; i < count; ++i) walk.Line(log.FullLine(i));
    };
}

auto LinesOfFile(const std::string& fileName, size_t chunkSize) {
    return [&fileName, chunkSize](SessionWalk& walk) {
        LogFile file(fileName);
        LineSplitter splitter;
        const auto chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
        const std::less<const char*> before;
        const char* chunkStart = nullptr;
        const char* chunkEnd = nullptr;
        auto line = [&](std::string_view text) {
            walk.Line(text);
            // A line that began in an earlier chunk lies in the splitter's own
            // buffer, which the rest of this chunk overwrites.
            if (before(text.data(), chunkStart) || !before(text.data(), chunkEnd)) walk.KeepLastStamp();
        };
        while (!splitter.Ended()) {
            const std::string_view bytes = file.ReadView(chunk.get(), chunkSize);
            if (bytes.empty()) break;
            chunkStart = bytes.data();
            chunkEnd = bytes.data() + bytes.size();
            splitter.Feed(bytes.data(), bytes.size(), line);
            walk.KeepLastStamp();
        }
        splitter.Finish(line);
    };
}

}  // namespace

SessionAnalysis AnalyzeSessions(const LogText& log, const SessionOptions& options, SessionRowSink* sink,
                                SessionLineSink* lines) {
    return Analyze(options, true, sink, lines, LinesOfText(log));
}

SessionAnalysis AnalyzeSessionsOfFile(const std::string& fileName, const SessionOptions& options, size_t chunkSize,
                                      SessionLineSink* lines) {
    return Analyze(options, true, nullptr, lines, LinesOfFile(fileName, chunkSize));
}

SessionAnalysis ListSessions(const LogText& log) { return Analyze({}, false, nullptr, nullptr, LinesOfText(log)); }

SessionAnalysis ListSessionsOfFile(const std::string& fileName) {
    return Analyze({}, false, nullptr, nullptr, LinesOfFile(fileName, kSessionReadChunk));
}

}  // namespace korvale

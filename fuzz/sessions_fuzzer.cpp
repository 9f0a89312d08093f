// The session analysis over any bytes as a log, against a small model of its
// rules written the plain way: lines split by hand, every header kept,
// columns chosen once the whole log is known, samples summed and sorted.
// Both must agree on every session's rows, column, counts and statistics,
// bit for bit, or fail with the same message; the caller's floating-point
// environment must come back unchanged. The figures of smoothness are
// modelled frame list by frame list, row by row, from each session's
// duration as the analysis reads it.
//
// Input: byte 0 picks the drop-first count (bits 0-2), the drop-last count
// (bits 3-5) and the column asked for (bits 6-7: auto, "2", "Framerate" or
// "B"); byte 1 the caller's floating-point disturbance (bits 0-3) and
// whether the drop-first and drop-last counts are seconds (bits 4 and 5).
// The rest is the log.

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "fuzz/fuzz_support.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/session_analysis.h"

namespace {

using korvale::Extended;

// Only spaces and tabs are stripped, so any other control byte stays part of the field. Text made
// of nothing but blanks comes back empty.
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(begin, end - begin));
}

// The result has at least one field even for an empty line, which is why callers read fields[0]
// without a check. Quotes mean nothing here: "80,,x" gives "80", "" and "x", and a trailing comma
// adds an empty field.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::string> Lines(std::string text) {
    // The log ends at its first NUL. Without one, find returns npos and substr keeps the whole
    // text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // The "\n" of a "\r\n" pair is skipped so that the pair ends one line, not two. Row
            // line numbers in the failure messages depend on this count.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    // A line break at the very end opens no further line: "a\n" is one line, "a\n\n" is two, and
    // an empty text has none.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

struct Header {
    // Unset means that no names were given. An "02" line without any names sets an empty list,
    // which still keeps names from being taken from elsewhere.
    std::optional<std::vector<std::string>> names;
    // Keyed by the index on an "03" line, which counts from 0, so column numbers are the key plus
    // one. The map's order makes the first match in a search the lowest column.
    std::map<long long, std::string> units;
    // The last line before the first data row that names columns without a
    // record number, as a log edited for a spreadsheet does.
    std::optional<std::vector<std::string>> namesLine;
};

bool ReadsAsNumber(const std::string& text) {
    Extended value;
    return korvale::TryParseExtended(text, '.', value);
}

// The names of a line of no known record type, where neither its type nor any
// field after the time stamp reads as a number.
std::optional<std::vector<std::string>> NamesOfLine(const std::vector<std::string>& fields) {
    // A names line needs at least one field after the type and the time stamp, hence three fields.
    if (ReadsAsNumber(Trim(fields[0])) || fields.size() < 3) return std::nullopt;
    std::vector<std::string> names;
    for (size_t f = 2; f < fields.size(); ++f) {
        names.push_back(Trim(fields[f]));
        if (ReadsAsNumber(names.back())) return std::nullopt;
    }
    return names;
}

// Field 0 is the record type and field 1 the time stamp, so column c, counted from 1, is at
// fields[c + 1].
struct Row {
    size_t line;  // from 1
    std::vector<std::string> fields;
};

struct ModelSession {
    Header header;
    std::vector<Row> rows;
};

// A duration in microseconds drawn `count` times.
struct Frames {
    long long micros;
    // Being 128 bits wide, it makes the products with micros in FrameLow 128-bit as well.
    __int128 count;
};

// Holds one session's figures, and also the pooled ones in Check. Column 0 means that there is no
// frame-time column.
struct ModelSmoothness {
    int frameTimeColumn = 0;
    std::vector<Frames> frames;
    // firstUnreadable is a line number from 1 and stays 0 while unreadable is 0.
    std::int64_t rowsWithBoth = 0, hitchRows = 0, unreadable = 0, firstUnreadable = 0;
    std::vector<std::int64_t> below;
    std::vector<Extended> belowSeconds;
};

struct ModelResult {
    // 0 where the requested name is not in the session; its rows are then not read for samples at
    // all.
    int column = 0;
    std::string how;
    std::int64_t samples = 0, shortRows = 0;
    std::int64_t droppedFirst = 0, droppedLast = 0;
    // The order matters for more than display: the average is summed in this order, and another
    // order could round differently.
    std::vector<Extended> values;  // in file order
    ModelSmoothness smooth;
};

// In thousandths: 45'500 is 45.5 FPS. The list is deliberately compared by position, so results
// must keep this unsorted order.
const std::vector<long long> kBelowMilli = {30'000, 60'000, 45'500};
// In thousandths of a percent: 100 is 0.1% and 99'999 is 99.999%.
const std::vector<long long> kPercentMilli = {5'000, 100, 99'999};

// Thousandths (or microseconds of a value in ms), to nearest: 0 for 0 or
// less, at most 10^15. Called inside ExtendedPrecision.
long long Milli(Extended value) {
    // Written as a negated comparison so that a NaN also gives 0. The next line likewise catches
    // infinity before the cast, which could not hold it.
    if (!(value > 0)) return 0;
    if (!(value < Extended(1e12))) return 1'000'000'000'000'000;
    // Exact halves go to the even neighbour: 0.0625 becomes 62.5 and then 62.
    return static_cast<long long>((value * 1000).RoundToEven());
}

// The frames of one row, as the model in docs/smoothness.md draws them.
void DrawFrames(long long fpsMilli, long long frameMicros, long long interval, std::vector<Frames>& frames) {
    // The frame count is the rate times the interval, rounded half up in integers. For 60 FPS over
    // one second, (60'000 * 1'000'000 * 2 + 10^9) / (2 * 10^9) gives 60.
    __int128 n = (__int128{fpsMilli} * interval * 2 + 1'000'000'000) / 2'000'000'000;
    if (n < 1) n = 1;
    // No more than one frame per microsecond, so that an even share of the interval never rounds
    // down to 0.
    if (n > interval) n = interval;
    if (n > 1'000'000) n = 1'000'000;
    const auto count = static_cast<long long>(n);
    // A frame time of 0 means that none could be used, so the interval is shared evenly: 60 frames
    // in a second last 16'667 microseconds each.
    if (frameMicros == 0) {
        frames.push_back({(interval + count / 2) / count, count});
        return;
    }
    // The logged frame keeps its own length, cut to the interval so that the remainder below
    // cannot be negative.
    const long long logged = std::min(frameMicros, interval);
    frames.push_back({logged, 1});
    // The other frames share what is left, rounded to nearest. With 60 frames in a second and
    // 50'000 logged, 59 frames get 950'000 / 59, or 16'102. A single frame has no others to share
    // with, and the test also avoids dividing by zero.
    if (count > 1) frames.push_back({(interval - logged + (count - 1) / 2) / (count - 1), count - 1});
}

// 1000 / the frame time in ms at which the slowest frames reach total / divisor, in tenths.
std::optional<Extended> FrameLow(std::vector<Frames> frames, long long divisor) {
    // Slowest first. The list was passed by value, so the caller's order is untouched.
    std::sort(frames.begin(), frames.end(), [](const Frames& a, const Frames& b) { return a.micros > b.micros; });
    __int128 total = 0;
    for (const Frames& f : frames) total += f.count * f.micros;
    // Covers both an empty list and one whose frames all last 0 microseconds.
    if (total == 0) return std::nullopt;
    __int128 sum = 0;
    for (const Frames& f : frames) {
        // How many frames of this run it takes to reach the share.
        if (f.micros > 0) {
            const __int128 step = __int128{f.micros} * divisor;
            // The left side is the number of frames of this run needed, rounded up, to make (sum +
            // k * micros) * divisor reach total. With one frame of 50'000 and 59 of 16'102, total
            // is 1'000'018; for divisor 100 one frame suffices, and the result is 200 tenths, or
            // 20 FPS.
            if ((total - sum * divisor + step - 1) / step <= f.count)
                return static_cast<Extended>((20'000'000 / f.micros + 1) / 2) / 10;
        }
        sum += f.count * f.micros;
    }
    return std::nullopt;
}

// Called inside ExtendedPrecision.
std::optional<Extended> Read(const std::string& text) {
    Extended value;
    if (!korvale::TryParseExtended(text, '.', value)) return std::nullopt;
    return value;
}

// first and last are counts of rows or of whole seconds, each by its own flag, so the two ends of
// a session can use different units.
struct Drops {
    std::int64_t first = 0, last = 0;
    bool firstSeconds = false, lastSeconds = false;
};

// Seconds of a "dd-mm-yyyy HH:MM:SS" stamp by the C library's calendar,
// where the date and time are real ones.
std::optional<long long> StampSeconds(const std::string& text) {
    const std::string shape = "dd-mm-yyyy HH:MM:SS";
    // With the length fixed here and the digits checked below, every substr is in range and stoi
    // cannot throw.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A letter in the shape stands for any digit; every other character has to match exactly.
        if (std::isalpha(static_cast<unsigned char>(shape[i])) ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    const auto number = [&](size_t at, size_t count) { return std::stoi(text.substr(at, count)); };
    std::tm asked{};
    asked.tm_mday = number(0, 2);
    asked.tm_mon = number(3, 2) - 1;
    asked.tm_year = number(6, 4) - 1900;
    asked.tm_hour = number(11, 2);
    asked.tm_min = number(14, 2);
    asked.tm_sec = number(17, 2);
    // timegm rewrites its argument, so it gets a copy and the numbers asked for remain for the
    // comparison. The 31st of February 2024 comes back as the 2nd of March and is refused. The
    // return value alone would not tell, since -1 is also a real time.
    std::tm normal = asked;
    const long long seconds = timegm(&normal);
    // The library moves a day or time out of range into the next; a real one stays.
    if (normal.tm_mday != asked.tm_mday || normal.tm_mon != asked.tm_mon || normal.tm_year != asked.tm_year ||
        normal.tm_hour != asked.tm_hour || normal.tm_min != asked.tm_min || normal.tm_sec != asked.tm_sec)
        return std::nullopt;
    return seconds;
}

// The rows the drops leave out at the start and at the end of a session: a
// count of rows, or the rows of the first and last seconds. A row's time is
// the seconds since the first row's stamp, never going back, and that of the
// row before where its stamp does not read; where the first row's stamp does
// not read, or none of the first 1000 rows' reads after it, row r is at r
// seconds instead. The end leaves out at most 1000 rows a second.
std::pair<std::int64_t, std::int64_t> Dropped(const std::vector<Row>& rows, const Drops& drops) {
    const auto count = static_cast<std::int64_t>(rows.size());
    std::vector<std::optional<long long>> stamps;
    for (const Row& row : rows)
        stamps.push_back(row.fields.size() >= 2 ? StampSeconds(Trim(row.fields[1])) : std::nullopt);
    bool told = false;
    // An unset optional compares less than a set one, so an unreadable stamp never counts as
    // later. If the first stamp is unset, the loop does not run.
    for (size_t r = 1; r < std::min<size_t>(rows.size(), 1000) && stamps[0]; ++r) told |= stamps[r] > stamps[0];
    std::vector<long long> times;
    // A stamp that goes back or does not read repeats the time before it: seconds 10, 12, 11,
    // unreadable, 13 become 0, 2, 2, 2, 3. This keeps the times in order, which both drop loops
    // rely on to stop at the first row outside their span.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!told)
            times.push_back(static_cast<long long>(r));
        else if (r == 0)
            times.push_back(0);
        else
            times.push_back(stamps[r] ? std::max(times.back(), *stamps[r] - *stamps[0]) : times.back());
    }
    // Strictly less than: with times 0, 0, 1, 2, a drop of two seconds leaves out three rows, and
    // a drop of zero none.
    std::int64_t atStart = 0;
    if (drops.firstSeconds)
        while (atStart < count && times[static_cast<size_t>(atStart)] < drops.first) ++atStart;
    else
        atStart = std::min(drops.first, count);
    // Counted back from the last row and limited to what the start left over, so no row is dropped
    // twice. A drop of one second takes the rows sharing the last row's time.
    std::int64_t atEnd = 0;
    if (drops.lastSeconds)
        while (atEnd < count - atStart && atEnd < drops.last * 1000 &&
               times.back() - times[static_cast<size_t>(count - 1 - atEnd)] < drops.last)
            ++atEnd;
    else
        atEnd = std::min(drops.last, count - atStart);
    return {atStart, atEnd};
}

// Only ASCII names are asked for, and a name of other bytes cannot equal
// one, whatever the bytes are decoded as.
int Find(const Header& header, const std::string& name) {
    // Returns the column from 1, or 0 for none. The match is exact in case, and the first of
    // several equal names wins.
    if (!header.names) return 0;
    for (size_t i = 0; i < header.names->size(); ++i)
        if ((*header.names)[i] == name) return static_cast<int>(i + 1);
    return 0;
}

// Works in passes: read all lines into sessions, settle their names, compute each session's
// expected result, then compare. A failed analysis arrives as a null pointer with its message in
// failure; on success failure is empty.
void Check(const std::vector<std::string>& lines, const Drops& drops, const std::string& request,
           const korvale::SessionAnalysis* analysis, const std::string& failure) {
    std::vector<ModelSession> sessions;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        // A byte order mark is dropped from the first line only, as it would otherwise hide that
        // line's record type.
        if (n == 0 && line.starts_with("\xEF\xBB\xBF")) line = line.substr(3);
        const std::vector<std::string> fields = Split(line);
        const std::string type = Trim(fields[0]);
        // A "00" line opens a session even if the one before has no rows. Such a session gets no
        // result but can still lend its header.
        if (type == "00") sessions.emplace_back();
        if (type != "00" && type != "01" && type != "02" && type != "03" && type != "80") {
            // Once the session has a data row, lines of unknown type are ignored, so they cannot
            // change its names.
            if (!sessions.empty() && !sessions.back().rows.empty()) continue;
            auto names = NamesOfLine(fields);
            if (!names) continue;
            if (sessions.empty()) sessions.emplace_back();
            sessions.back().header.namesLine = std::move(names);
            continue;
        }
        if (type != "02" && type != "03" && type != "80") continue;
        // A log may start without a "00" line; its first useful record then opens a session.
        if (sessions.empty()) sessions.emplace_back();
        Header& header = sessions.back().header;
        if (type == "80") {
            sessions.back().rows.push_back({n + 1, fields});
        } else if (type == "02") {
            // A later "02" line replaces the names entirely, even one that comes after data rows.
            header.names.emplace();
            for (size_t f = 2; f < fields.size(); ++f) header.names->push_back(Trim(fields[f]));
        } else if (fields.size() > 2) {
            const std::string index = Trim(fields[2]);
            long long value = 0;
            bool whole = !index.empty();
            for (const char c : index) {
                // The bound is tested before each digit is added, so value stays near 10^10 at
                // most and cannot overflow. Once whole is false it stays false.
                whole = whole && c >= '0' && c <= '9' && value <= 1'000'000'000;
                if (whole) value = value * 10 + (c - '0');
            }
            // The limit of 10^9 lets index + 1 fit an int later. A repeated index takes the newer
            // unit, and a line without a unit field stores an empty one.
            if (whole && value <= 1'000'000'000) header.units[value] = fields.size() > 3 ? Trim(fields[3]) : "";
        }
    }

    // A names line names a session's columns where no "02" line does, if it
    // names as many as the first data row has values.
    for (ModelSession& session : sessions) {
        Header& header = session.header;
        if (session.rows.empty() || header.names || !header.namesLine) continue;
        // The guard keeps the unsigned subtraction from wrapping for a row that has only its type.
        const size_t values = session.rows[0].fields.size() >= 2 ? session.rows[0].fields.size() - 2 : 0;
        if (header.namesLine->size() == values) header.names = header.namesLine;
    }

    std::vector<ModelResult> results;
    bool nameFound = false;
    std::optional<std::string> firstFailure;
    // Runs across all sessions, because the pooled sum can overflow where no single session's sum
    // does.
    Extended total = 0;
    for (size_t s = 0; s < sessions.size(); ++s) {
        const ModelSession& session = sessions[s];
        // Sessions without rows are left out, so results has its own numbering, which is the one
        // the analysis is compared by.
        if (session.rows.empty()) continue;
        const size_t width = session.rows[0].fields.size() >= 2 ? session.rows[0].fields.size() - 2 : 0;
        const Header* header = &session.header;
        bool inferred = false;
        if (!session.header.names) {
            auto fits = [&](size_t t) { return sessions[t].header.names && sessions[t].header.names->size() == width; };
            std::optional<size_t> lender;
            // The nearest later session with a fitting header is preferred; only if there is none
            // does the search go back, nearest first.
            for (size_t t = s + 1; t < sessions.size() && !lender; ++t)
                if (fits(t)) lender = t;
            for (size_t t = s; t-- > 0 && !lender;)
                if (fits(t)) lender = t;
            if (lender) {
                // The whole header is borrowed, so the units and the frame-time column come from
                // the lender too.
                header = &sessions[*lender].header;
                inferred = true;
            }
        }
        ModelResult result;
        if (request == "auto") {
            if ((result.column = Find(*header, "Framerate")) != 0) {
                result.how = "name";
            } else {
                // The lowest column with the unit wins, since the map is in index order and the
                // test for 0 keeps the first hit.
                for (const auto& [index, unit] : header->units)
                    if (unit == "FPS" && result.column == 0) result.column = static_cast<int>(index + 1);
                result.how = result.column != 0 ? "unit" : "first";
                if (result.column == 0) result.column = 1;
            }
            if (inferred) result.how = "inferred-" + result.how;
        } else if (request == "2") {
            // A number is taken as it is, without looking at names; rows too narrow for it are
            // counted as short.
            result.column = 2;
            result.how = "number";
        } else {
            result.column = Find(*header, request);
            result.how = result.column != 0 ? (inferred ? "inferred-name" : "name") : "missing";
            nameFound |= result.column != 0;
        }
        ModelSmoothness& smooth = result.smooth;
        smooth.below.assign(kBelowMilli.size(), 0);
        if ((smooth.frameTimeColumn = Find(*header, "Frametime")) == 0)
            for (const auto& [index, unit] : header->units)
                if (unit == "ms" && smooth.frameTimeColumn == 0) smooth.frameTimeColumn = static_cast<int>(index + 1);
        const auto rows = static_cast<std::int64_t>(session.rows.size());
        std::tie(result.droppedFirst, result.droppedLast) = Dropped(session.rows, drops);
        const std::int64_t dropFirst = result.droppedFirst;
        const std::int64_t dropLast = result.droppedLast;
        // results.size() is this session's place in the analysis, as its own result is pushed only
        // at the end of the loop.
        const std::optional<std::int64_t> duration = analysis && results.size() < analysis->sessions.size()
                                                         ? analysis->sessions[results.size()].durationSeconds
                                                         : std::nullopt;
        long long interval = 1'000'000;
        // The duration is spread over the gaps between all rows, dropped ones included, and
        // rounded to nearest: 10 seconds over 4 rows give 3'333'333 microseconds. Without a usable
        // duration or a second row, a row stands for one second.
        if (duration && *duration > 0 && rows > 1)
            interval = std::max<long long>(
                1, static_cast<long long>((__int128{*duration} * 1'000'000 + (rows - 1) / 2) / (rows - 1)));
        // The frame time of each row left by the drops, read as the rules say.
        for (std::int64_t r = dropFirst; r < rows - dropLast && smooth.frameTimeColumn != 0; ++r) {
            const Row& row = session.rows[static_cast<size_t>(r)];
            const size_t field = static_cast<size_t>(smooth.frameTimeColumn) + 1;
            if (row.fields.size() < 2 || field >= row.fields.size()) continue;
            const std::string text = Trim(row.fields[field]);
            if (text.empty() || text == "N/A") continue;
            const std::optional<Extended> value = Read(text);
            if (!value && smooth.unreadable++ == 0) smooth.firstUnreadable = static_cast<std::int64_t>(row.line);
        }
        // Missing, unreadable and non-positive frame times all give 0, which DrawFrames takes as
        // none logged.
        auto frameMicros = [&](const Row& row) -> long long {
            const size_t field = static_cast<size_t>(smooth.frameTimeColumn) + 1;
            if (smooth.frameTimeColumn == 0 || row.fields.size() < 2 || field >= row.fields.size()) return 0;
            const std::optional<Extended> value = Read(Trim(row.fields[field]));
            return value ? Milli(*value) : 0;
        };
        Extended sum = 0;
        // A failure also ends the reading of every later session, so the message kept is the first
        // in file order.
        for (std::int64_t r = dropFirst; r < rows - dropLast && result.column != 0 && !firstFailure; ++r) {
            const Row& row = session.rows[static_cast<size_t>(r)];
            const size_t field = static_cast<size_t>(result.column) + 1;
            if (row.fields.size() < 2 || field >= row.fields.size()) {
                ++result.shortRows;
                continue;
            }
            const std::string text = Trim(row.fields[field]);
            // Blank and "N/A" fields are neither samples nor short rows.
            if (text.empty() || text == "N/A") continue;
            const std::optional<Extended> value = Read(text);
            const std::string where = " (line " + std::to_string(row.line) + ")";
            if (!value) {
                firstFailure = "'" + text + "' is not a valid floating point value" + where;
                break;
            }
            sum += *value;
            total += *value;
            if (sum.IsInf() || total.IsInf()) firstFailure = "Floating point overflow" + where;
            ++result.samples;
            result.values.push_back(*value);
            // Counted before the test for a zero rate, so samples of 0 or less are below every
            // threshold. A sample equal to a threshold is not below it.
            for (size_t b = 0; b < kBelowMilli.size(); ++b)
                smooth.below[b] += *value < static_cast<Extended>(kBelowMilli[b]) / 1000;
            const long long fps = Milli(*value);
            const long long micros = frameMicros(row);
            // A rate that rounds to 0 draws no frames, and neither does any row of a session
            // without a frame-time column.
            if (fps == 0 || smooth.frameTimeColumn == 0) continue;
            DrawFrames(fps, micros, interval, smooth.frames);
            if (micros == 0) continue;
            ++smooth.rowsWithBoth;
            // True where the frame lasts over 2.5 times the row's average frame. At 60 FPS, 50'000
            // * 60'000 is 3 * 10^9, a hitch; the limit is about 41'667 microseconds.
            smooth.hitchRows += __int128{micros} * fps > 2'500'000'000;
        }
        for (size_t b = 0; b < kBelowMilli.size(); ++b)
            smooth.belowSeconds.push_back(static_cast<Extended>(__int128{smooth.below[b]} * interval) / 1'000'000);
        results.push_back(result);
    }
    // A name has to be found in just one session. A log without rows also ends here when a name
    // was asked for, while "auto" and "2" then expect a success with no sessions.
    if (request != "auto" && request != "2" && !nameFound) {
        KORVALE_CHECK(failure == "No session of the log has a column named \"" + request + "\"", failure);
        return;
    }
    if (firstFailure) {
        KORVALE_CHECK(failure == *firstFailure, failure + " / want " + *firstFailure);
        return;
    }
    KORVALE_CHECK(failure.empty() && analysis != nullptr, failure);
    KORVALE_CHECK(analysis->sessions.size() == results.size(), std::to_string(analysis->sessions.size()));

    // Without frame times the estimates and counts must be unset, not zero. The unreadable count
    // is compared in either case.
    auto checkSmoothness = [](const korvale::Smoothness& got, const ModelSmoothness& want, bool frameTimes,
                              const std::string& what) {
        KORVALE_CHECK(got.estLow1 == std::nullopt || frameTimes, what + " estimate without frame times");
        auto value = [](const std::optional<korvale::Figure>& f) { return f ? std::optional(f->value) : std::nullopt; };
        KORVALE_CHECK(value(got.estLow1) == (frameTimes ? FrameLow(want.frames, 100) : std::nullopt), what + " est 1%");
        KORVALE_CHECK(value(got.estLow01) == (frameTimes ? FrameLow(want.frames, 1000) : std::nullopt),
                      what + " est 0.1%");
        KORVALE_CHECK(got.hitchRows == (frameTimes ? std::optional(want.hitchRows) : std::nullopt), what + " hitches");
        KORVALE_CHECK(got.rowsWithBoth == (frameTimes ? std::optional(want.rowsWithBoth) : std::nullopt),
                      what + " rows with both");
        KORVALE_CHECK(got.unreadableFrameTimes == want.unreadable && got.firstUnreadableLine == want.firstUnreadable,
                      what + " unreadable frame times");
        KORVALE_CHECK(got.below.size() == kBelowMilli.size(), what + " thresholds");
        for (size_t b = 0; b < kBelowMilli.size(); ++b) {
            KORVALE_CHECK(got.below[b].fpsMilli == kBelowMilli[b] && got.below[b].rows == want.below[b],
                          what + " rows below");
            KORVALE_CHECK(got.below[b].seconds == want.belowSeconds[b], what + " seconds below");
        }
    };
    auto checkStatistics = [](const korvale::Statistics& got, std::vector<Extended> values, const std::string& what) {
        KORVALE_CHECK(got.samples == static_cast<std::int64_t>(values.size()), what + " samples");
        if (values.empty()) {
            KORVALE_CHECK(!got.minimum && !got.average && !got.median, what + " figures without samples");
            return;
        }
        // Summed before the sort, in file order, because the average is compared for equality and
        // rounding depends on the order.
        Extended sum = 0;
        for (const Extended value : values) sum += value;
        sum /= static_cast<Extended>(values.size());
        std::sort(values.begin(), values.end());
        const auto n = static_cast<std::int64_t>(values.size());
        // The sample at rank n / divisor, rounded up, from the low end. Of 4 samples the median is
        // the second, without averaging the middle two; of 250 samples the 1% low is the third.
        auto rank = [&](std::int64_t divisor) { return values[static_cast<size_t>((n + divisor - 1) / divisor - 1)]; };
        KORVALE_CHECK(got.minimum && got.minimum->value == values.front(), what + " minimum");
        KORVALE_CHECK(got.maximum && got.maximum->value == values.back(), what + " maximum");
        KORVALE_CHECK(got.average && got.average->value == sum, what + " average " + got.average->text);
        KORVALE_CHECK(got.median && got.median->value == rank(2), what + " median");
        KORVALE_CHECK(got.low1 && got.low1->value == rank(100), what + " 1% low");
        KORVALE_CHECK(got.low01 && got.low01->value == rank(1000), what + " 0.1% low");
        KORVALE_CHECK(got.percentiles.size() == kPercentMilli.size(), what + " percentiles");
        for (size_t p = 0; p < kPercentMilli.size(); ++p) {
            // The same rounding up for a share in thousandths of a percent: 5% of 250 samples is
            // 12.5, so the 13th is taken.
            const auto k = static_cast<size_t>((static_cast<__int128>(n) * kPercentMilli[p] + 99'999) / 100'000);
            KORVALE_CHECK(
                got.percentiles[p].value && got.percentiles[p].value->value == values[std::max<size_t>(k, 1) - 1],
                what + " percentile");
        }
    };
    std::vector<Extended> all;
    ModelSmoothness pooled;
    pooled.below.assign(kBelowMilli.size(), 0);
    pooled.belowSeconds.assign(kBelowMilli.size(), 0);
    bool anyFrameTimes = false;
    for (size_t i = 0; i < results.size(); ++i) {
        const korvale::SessionResult& got = analysis->sessions[i];
        const std::string what = "session " + std::to_string(i + 1);
        KORVALE_CHECK(got.column.column.number == results[i].column, what + " column");
        KORVALE_CHECK(korvale::ColumnHowText(got.column) == results[i].how,
                      what + " " + korvale::ColumnHowText(got.column));
        KORVALE_CHECK(got.shortRows == results[i].shortRows, what + " short rows");
        KORVALE_CHECK(got.droppedFirst == results[i].droppedFirst && got.droppedLast == results[i].droppedLast,
                      what + " dropped rows");
        checkStatistics(got.statistics, results[i].values, what);
        const ModelSmoothness& smooth = results[i].smooth;
        const bool frameTimes = smooth.frameTimeColumn != 0;
        // The column must be reported even where there is none, with the number 0.
        KORVALE_CHECK(
            got.smoothness.frameTimeColumn && got.smoothness.frameTimeColumn->column.number == smooth.frameTimeColumn,
            what + " frame-time column");
        checkSmoothness(got.smoothness, smooth, frameTimes, what);
        anyFrameTimes |= frameTimes;
        if (frameTimes) pooled.frames.insert(pooled.frames.end(), smooth.frames.begin(), smooth.frames.end());
        pooled.rowsWithBoth += smooth.rowsWithBoth;
        pooled.hitchRows += smooth.hitchRows;
        // Has to come before the count is added: the line is taken over only while no earlier
        // session had an unreadable frame time.
        if (pooled.unreadable == 0) pooled.firstUnreadable = smooth.firstUnreadable;
        pooled.unreadable += smooth.unreadable;
        for (size_t b = 0; b < kBelowMilli.size(); ++b) {
            pooled.below[b] += smooth.below[b];
            // Added up as seconds and not derived from the pooled rows, since each session has its
            // own interval.
            pooled.belowSeconds[b] += smooth.belowSeconds[b];
        }
        all.insert(all.end(), results[i].values.begin(), results[i].values.end());
    }
    checkStatistics(analysis->pooled, all, "pooled");
    checkSmoothness(analysis->pooledSmoothness, pooled, anyFrameTimes, "pooled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Two bytes of settings are required; what follows may be empty, and an empty log is a case
    // worth running.
    if (size < 2) return 0;
    // For example, a first byte of 0x51 drops 1 at the start and 2 at the end, and its top bits
    // pick request 1, "2".
    const Drops drops{data[0] & 7, (data[0] >> 3) & 7, (data[1] & 16) != 0, (data[1] & 32) != 0};
    const char* const requests[] = {"auto", "2", "Framerate", "B"};
    const std::string request = requests[data[0] >> 6];
    const unsigned disturbance = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    korvale::LogText log;
    log.SetLogText(text);
    korvale::SessionOptions options;
    options.column = korvale::ColumnRequest::FromText(request);
    options.dropFirst = drops.first;
    options.dropLast = drops.last;
    options.dropFirstUnit = drops.firstSeconds ? korvale::DropUnit::Seconds : korvale::DropUnit::Rows;
    options.dropLastUnit = drops.lastSeconds ? korvale::DropUnit::Seconds : korvale::DropUnit::Rows;
    options.smoothness.belowMilli.assign(kBelowMilli.begin(), kBelowMilli.end());
    options.smoothness.percentMilli.assign(kPercentMilli.begin(), kPercentMilli.end());

    // Disturbed only now, after the inputs are built, and recorded afterwards, so that the
    // comparison is with the disturbed state the analysis was given.
    korvale::test::DisturbFloatingPoint(disturbance);
    const korvale::test::FloatingPointState before = korvale::test::FloatingPointState::Now();
    std::optional<korvale::SessionAnalysis> analysis;
    std::string failure;
    // Only the library's own exception is an expected outcome; one of another type is not caught
    // here.
    try {
        analysis = korvale::AnalyzeSessions(log, options);
    } catch (const korvale::Exception& e) {
        failure = e.what();
    }
    // Taken after a failure as well as a success, and before the restore, which would hide a
    // change. The model then runs in the restored environment.
    const korvale::test::FloatingPointState after = korvale::test::FloatingPointState::Now();
    korvale::test::RestoreFloatingPoint();
    KORVALE_CHECK(before.SameControls(after), before.Describe() + " became " + after.Describe());

    Check(Lines(text), drops, request, analysis ? &*analysis : nullptr, korvale_fuzz::AsWhat(failure));
    return 0;
}

// The session analysis over any bytes as a log, against a small model of its
// rules written the plain way: lines split by hand, every header kept,
// columns chosen once the whole log is known, samples summed and sorted.
// Both must agree on every session's rows, column, counts and statistics,
// bit for bit, or fail with the same message; the caller's floating-point
// environment must come back unchanged.
//
// Input: byte 0 picks the drop-first count (bits 0-2), the drop-last count
// (bits 3-5) and the column asked for (bits 6-7: auto, "2", "Framerate" or
// "B"); byte 1 the caller's floating-point disturbance. The rest is the log.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "fuzz/fuzz_support.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/session_analysis.h"

namespace {

using korvale::Extended;

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(begin, end - begin));
}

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
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

struct Header {
    std::optional<std::vector<std::string>> names;
    std::map<long long, std::string> units;
    // The last line before the first data row that names columns without a
    // record number, as a log edited for a spreadsheet does.
    std::optional<std::vector<std::string>> namesLine;
};

bool ReadsAsNumber(const std::string& text) {
    const korvale::ExtendedArithmetic arithmetic;
    Extended value;
    return korvale::TryParseExtendedIn(arithmetic, text, '.', value);
}

// The names of a line of no known record type, where neither its type nor any
// field after the time stamp reads as a number.
std::optional<std::vector<std::string>> NamesOfLine(const std::vector<std::string>& fields) {
    if (ReadsAsNumber(Trim(fields[0])) || fields.size() < 3) return std::nullopt;
    std::vector<std::string> names;
    for (size_t f = 2; f < fields.size(); ++f) {
        names.push_back(Trim(fields[f]));
        if (ReadsAsNumber(names.back())) return std::nullopt;
    }
    return names;
}

struct Row {
    size_t line;  // from 1
    std::vector<std::string> fields;
};

struct ModelSession {
    Header header;
    std::vector<Row> rows;
};

struct ModelResult {
    int column = 0;
    std::string how;
    std::int64_t samples = 0, shortRows = 0;
    std::vector<Extended> values;  // in file order
};

// Called inside ExtendedArithmetic.
std::optional<Extended> Read(const std::string& text) {
    Extended value;
    const korvale::ExtendedArithmetic arithmetic;
    if (!korvale::TryParseExtendedIn(arithmetic, text, '.', value)) return std::nullopt;
    return value;
}

// Only ASCII names are asked for, and a name of other bytes cannot equal
// one, whatever the bytes are decoded as.
int Find(const Header& header, const std::string& name) {
    if (!header.names) return 0;
    for (size_t i = 0; i < header.names->size(); ++i)
        if ((*header.names)[i] == name) return static_cast<int>(i + 1);
    return 0;
}

void Check(const std::vector<std::string>& lines, std::int64_t dropFirst, std::int64_t dropLast,
           const std::string& request, const korvale::SessionAnalysis* analysis, const std::string& failure) {
    std::vector<ModelSession> sessions;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (n == 0 && line.starts_with("\xEF\xBB\xBF")) line = line.substr(3);
        const std::vector<std::string> fields = Split(line);
        const std::string type = Trim(fields[0]);
        if (type == "00") sessions.emplace_back();
        if (type != "00" && type != "01" && type != "02" && type != "03" && type != "80") {
            if (!sessions.empty() && !sessions.back().rows.empty()) continue;
            auto names = NamesOfLine(fields);
            if (!names) continue;
            if (sessions.empty()) sessions.emplace_back();
            sessions.back().header.namesLine = std::move(names);
            continue;
        }
        if (type != "02" && type != "03" && type != "80") continue;
        if (sessions.empty()) sessions.emplace_back();
        Header& header = sessions.back().header;
        if (type == "80") {
            sessions.back().rows.push_back({n + 1, fields});
        } else if (type == "02") {
            header.names.emplace();
            for (size_t f = 2; f < fields.size(); ++f) header.names->push_back(Trim(fields[f]));
        } else if (fields.size() > 2) {
            const std::string index = Trim(fields[2]);
            long long value = 0;
            bool whole = !index.empty();
            for (const char c : index) {
                whole = whole && c >= '0' && c <= '9' && value <= 1'000'000'000;
                if (whole) value = value * 10 + (c - '0');
            }
            if (whole && value <= 1'000'000'000) header.units[value] = fields.size() > 3 ? Trim(fields[3]) : "";
        }
    }

    // A names line names a session's columns where no "02" line does, if it
    // names as many as the first data row has values.
    for (ModelSession& session : sessions) {
        Header& header = session.header;
        if (session.rows.empty() || header.names || !header.namesLine) continue;
        const size_t values = session.rows[0].fields.size() >= 2 ? session.rows[0].fields.size() - 2 : 0;
        if (header.namesLine->size() == values) header.names = header.namesLine;
    }

    std::vector<ModelResult> results;
    bool nameFound = false;
    std::optional<std::string> firstFailure;
    Extended total = 0;
    const korvale::ExtendedArithmetic arithmetic;
    for (size_t s = 0; s < sessions.size(); ++s) {
        const ModelSession& session = sessions[s];
        if (session.rows.empty()) continue;
        const size_t width = session.rows[0].fields.size() >= 2 ? session.rows[0].fields.size() - 2 : 0;
        const Header* header = &session.header;
        bool inferred = false;
        if (!session.header.names) {
            auto fits = [&](size_t t) { return sessions[t].header.names && sessions[t].header.names->size() == width; };
            std::optional<size_t> lender;
            for (size_t t = s + 1; t < sessions.size() && !lender; ++t)
                if (fits(t)) lender = t;
            for (size_t t = s; t-- > 0 && !lender;)
                if (fits(t)) lender = t;
            if (lender) {
                header = &sessions[*lender].header;
                inferred = true;
            }
        }
        ModelResult result;
        if (request == "auto") {
            if ((result.column = Find(*header, "Framerate")) != 0) {
                result.how = "name";
            } else {
                for (const auto& [index, unit] : header->units)
                    if (unit == "FPS" && result.column == 0) result.column = static_cast<int>(index + 1);
                result.how = result.column != 0 ? "unit" : "first";
                if (result.column == 0) result.column = 1;
            }
            if (inferred) result.how = "inferred-" + result.how;
        } else if (request == "2") {
            result.column = 2;
            result.how = "number";
        } else {
            result.column = Find(*header, request);
            result.how = result.column != 0 ? (inferred ? "inferred-name" : "name") : "missing";
            nameFound |= result.column != 0;
        }
        const auto rows = static_cast<std::int64_t>(session.rows.size());
        Extended sum = 0;
        for (std::int64_t r = dropFirst; r < rows - dropLast && result.column != 0 && !firstFailure; ++r) {
            const Row& row = session.rows[static_cast<size_t>(r)];
            const size_t field = static_cast<size_t>(result.column) + 1;
            if (row.fields.size() < 2 || field >= row.fields.size()) {
                ++result.shortRows;
                continue;
            }
            const std::string text = Trim(row.fields[field]);
            if (text.empty() || text == "N/A") continue;
            const std::optional<Extended> value = Read(text);
            const std::string where = " (line " + std::to_string(row.line) + ")";
            if (!value) {
                firstFailure = "'" + text + "' is not a valid floating point value" + where;
                break;
            }
            sum += *value;
            total += *value;
            if (std::isinf(sum) || std::isinf(total)) firstFailure = "Floating point overflow" + where;
            ++result.samples;
            result.values.push_back(*value);
        }
        results.push_back(result);
    }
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

    auto checkStatistics = [](const korvale::Statistics& got, std::vector<Extended> values, const std::string& what) {
        KORVALE_CHECK(got.samples == static_cast<std::int64_t>(values.size()), what + " samples");
        if (values.empty()) {
            KORVALE_CHECK(!got.minimum && !got.average && !got.median, what + " figures without samples");
            return;
        }
        Extended sum = 0;
        for (const Extended value : values) sum += value;
        sum /= static_cast<Extended>(values.size());
        std::sort(values.begin(), values.end());
        const auto n = static_cast<std::int64_t>(values.size());
        auto rank = [&](std::int64_t divisor) { return values[static_cast<size_t>((n + divisor - 1) / divisor - 1)]; };
        KORVALE_CHECK(got.minimum && got.minimum->value == values.front(), what + " minimum");
        KORVALE_CHECK(got.maximum && got.maximum->value == values.back(), what + " maximum");
        KORVALE_CHECK(got.average && got.average->value == sum, what + " average " + got.average->text);
        KORVALE_CHECK(got.median && got.median->value == rank(2), what + " median");
        KORVALE_CHECK(got.low1 && got.low1->value == rank(100), what + " 1% low");
        KORVALE_CHECK(got.low01 && got.low01->value == rank(1000), what + " 0.1% low");
    };
    std::vector<Extended> all;
    for (size_t i = 0; i < results.size(); ++i) {
        const korvale::SessionResult& got = analysis->sessions[i];
        const std::string what = "session " + std::to_string(i + 1);
        KORVALE_CHECK(got.column.column.number == results[i].column, what + " column");
        KORVALE_CHECK(korvale::ColumnHowText(got.column) == results[i].how,
                      what + " " + korvale::ColumnHowText(got.column));
        KORVALE_CHECK(got.shortRows == results[i].shortRows, what + " short rows");
        checkStatistics(got.statistics, results[i].values, what);
        all.insert(all.end(), results[i].values.begin(), results[i].values.end());
    }
    checkStatistics(analysis->pooled, all, "pooled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::int64_t dropFirst = data[0] & 7;
    const std::int64_t dropLast = (data[0] >> 3) & 7;
    const char* const requests[] = {"auto", "2", "Framerate", "B"};
    const std::string request = requests[data[0] >> 6];
    const unsigned disturbance = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    korvale::LogText log;
    log.SetLogText(text);
    korvale::SessionOptions options;
    options.column = korvale::ColumnRequest::FromText(request);
    options.dropFirst = dropFirst;
    options.dropLast = dropLast;

    korvale::test::DisturbFloatingPoint(disturbance);
    const korvale::test::FloatingPointState before = korvale::test::FloatingPointState::Now();
    std::optional<korvale::SessionAnalysis> analysis;
    std::string failure;
    try {
        analysis = korvale::AnalyzeSessions(log, options);
    } catch (const korvale::Exception& e) {
        failure = e.what();
    }
    const korvale::test::FloatingPointState after = korvale::test::FloatingPointState::Now();
    korvale::test::RestoreFloatingPoint();
    KORVALE_CHECK(before == after, before.Describe() + " became " + after.Describe());

    Check(Lines(text), dropFirst, dropLast, request, analysis ? &*analysis : nullptr, korvale_fuzz::AsWhat(failure));
    return 0;
}

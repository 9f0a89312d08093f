/*
 * Writes the analysis of a log's sessions as text, JSON or CSV, and lists the sessions with their
 * columns. The selection decides the shape: a single session is shown alone, otherwise the pooled
 * figures come with a part for each selected session. What is said of the pooled column rests on
 * CommonColumnOf, which finds whether all sessions read the same one. The recorded figures go
 * through one list, RecordedEntries, in all three forms. CSV has no keys, so the order of fields
 * in PrintCsvRow and its callers has to follow CsvHeaderNames.
 */
#include "analysis/report/session_report.h"

#include <cinttypes>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/report/capture_report.h"
#include "analysis/report/csv_text.h"
#include "analysis/report/json_text.h"
#include "analysis/report/sensor_report.h"
#include "analysis/report/smoothness_report.h"

namespace korvale::cli {
namespace {

std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : kNotAvailable; }

// The text as shown, in quotes, where JsonValue gives the bare number of the same figure; both
// give null for a missing one.
std::string JsonText(const std::optional<Figure>& figure) { return figure ? JsonString(figure->text) : "null"; }

std::string JsonValue(const std::optional<Figure>& figure) { return figure ? JsonDouble(figure->value) : "null"; }

// A figure for a file that another program reads: "." whatever the locale.
std::string CsvNumber(const std::optional<Figure>& figure) {
    // A missing figure leaves the field empty, so the fields after it keep their places.
    return figure ? FormatExtended(figure->value, '.') : std::string();
}

// "3 Framerate (FPS)": what is known of the column.
std::string ColumnText(const LogColumn& column) {
    // Parts that are not known are left out with their spaces: a unit alone gives "(FPS)", a
    // number and a unit "3 (FPS)", and nothing known an empty string.
    std::string text = column.number > 0 ? std::to_string(column.number) : std::string();
    if (!column.name.empty()) text += (text.empty() ? "" : " ") + column.name;
    if (!column.unit.empty()) text += (text.empty() ? "(" : " (") + column.unit + ")";
    return text;
}

std::string HowPhrase(const ChosenColumn& chosen) {
    const std::string phrase = WordsFor(chosen.how).phrase;
    return chosen.inferred ? phrase + ", names inferred from another session" : phrase;
}

// The column that every session read, where it is one and the same: the
// same number and name, however each session came to it. Its unit is the
// first session's that has one, how it was found that of the first session
// with names of its own, and told in text only where every session found it
// alike.
struct CommonColumn {
    ChosenColumn column;
    // Whether `how` and `inferred` are the same in every session; ColumnLine leaves the phrase out
    // where they are not.
    bool alike = true;
};

// One pass that starts from the first session's column and fills in what later sessions know
// better. No sessions, or one session with another number or name, give no common column; a
// differing unit does not count as a difference.
std::optional<CommonColumn> CommonColumnOf(const SessionResults& sessions) {
    if (sessions.empty()) return std::nullopt;
    CommonColumn common{sessions.front().column};
    for (const SessionResult& session : sessions) {
        const ChosenColumn& chosen = session.column;
        if (chosen.column.number != common.column.column.number || chosen.column.name != common.column.column.name)
            return std::nullopt;
        // Compared with the first session itself and not with `common`, whose `how` and `inferred`
        // may have been replaced below by then.
        common.alike &=
            chosen.how == sessions.front().column.how && chosen.inferred == sessions.front().column.inferred;
        // This happens at most once, as it clears `inferred`. If sessions 1 and 2 have inferred
        // names and 3 and 4 their own, `how` comes from session 3.
        if (common.column.inferred && !chosen.inferred) {
            common.column.how = chosen.how;
            common.column.inferred = false;
        }
        // The first unit that is not empty stays: "", "FPS", "fps" gives "FPS".
        if (common.column.column.unit.empty()) common.column.column.unit = chosen.column.unit;
    }
    return common;
}

// A null pointer stands for sessions that read different columns.
std::string ColumnLine(const ChosenColumn* column) {
    if (column == nullptr) return "Column: varies by session";
    return "Column: " + ColumnText(column->column) + ", " + HowPhrase(*column);
}

std::string ColumnLine(const std::optional<CommonColumn>& common) {
    if (!common) return ColumnLine(nullptr);
    // The sessions agree on the column but not on how it was found, so no single phrase would be
    // true of all.
    if (!common->alike) return "Column: " + ColumnText(common->column.column);
    return ColumnLine(&common->column);
}

// The sum of the sessions' durations where any is known.
std::optional<std::int64_t> TotalDuration(const SessionResults& sessions) {
    // Sessions of unknown duration are passed over: 60, unknown and 30 give 90. The total stays
    // empty, rather than 0, where none is known.
    std::optional<std::int64_t> total;
    for (const SessionResult& session : sessions)
        if (session.durationSeconds) total = total.value_or(0) + *session.durationSeconds;
    return total;
}

// Shared by the pooled figures and the session blocks, so both have the same lines in the same
// order. The percentile and smoothness lines come without a line break, which is added here.
void PrintStatistics(std::FILE* out, const Statistics& statistics, const Smoothness& smoothness) {
    std::fprintf(out, "Minimum: %s\nAverage: %s\nMaximum: %s\nSamples: %" PRId64 "\n", Text(statistics.minimum).c_str(),
                 Text(statistics.average).c_str(), Text(statistics.maximum).c_str(), statistics.samples);
    std::fprintf(out, "Median: %s\n1%% low of rows: %s\n0.1%% low of rows: %s\n", Text(statistics.median).c_str(),
                 Text(statistics.low1).c_str(), Text(statistics.low01).c_str());
    for (const std::string& line : PercentileLines(statistics)) std::fprintf(out, "%s\n", line.c_str());
    for (const std::string& line : SmoothnessLines(smoothness)) std::fprintf(out, "%s\n", line.c_str());
}

// The frame-time column that `smoothness` was read from: "none" where none
// was asked for, and absent where the sessions pooled read different ones.
std::string FrameTimeColumnLine(const std::optional<ChosenColumn>& chosen, bool varies) {
    // Tested first, because one column could not speak for sessions that differ, whatever `chosen`
    // holds.
    if (varies) return "Frame-time column: varies by session";
    if (!chosen) return "Frame-time column: none";
    // A missing column that still carries a name goes on to the last line, which gives the name
    // together with the phrase.
    if (chosen->how == ColumnHow::Missing && chosen->column.name.empty()) return "Frame-time column: none found";
    const std::string text = ColumnText(chosen->column);
    return "Frame-time column: " + (text.empty() ? "" : text + ", ") + HowPhrase(*chosen);
}

// Whether the sessions read different frame-time columns, which pooling cannot name.
bool FrameTimeColumnVaries(const SessionResults& sessions) {
    // Each session is compared with the first, which is enough to find a difference. With no
    // sessions the loop does not run, so front() is not reached and the answer is false.
    for (const SessionResult& session : sessions) {
        const auto& a = session.smoothness.frameTimeColumn;
        const auto& b = sessions.front().smoothness.frameTimeColumn;
        // One session with a column and another without also counts as different; the columns are
        // compared only where both exist.
        if (a.has_value() != b.has_value() || (a && *a != *b)) return true;
    }
    return false;
}

// Unknown parts are spelled out, as in "Session 2: start unknown, duration unknown, 14 rows". No
// line break is added, since PrintSessionList may put more on the line.
std::string SessionHeading(const SessionResult& session) {
    std::string heading = "Session " + std::to_string(session.number) + ": start " + session.start.value_or("unknown");
    heading += ", duration " + (session.durationSeconds ? DurationText(*session.durationSeconds) : "unknown");
    return heading + ", " + std::to_string(session.rows) + " rows";
}

// One recorded figure with its name for text and its key for JSON. `figure` is a reference, so the
// RecordedFigures it came from must outlive the entry.
struct RecordedEntry {
    const char* label;
    const char* key;
    const std::optional<Figure>& figure;
};

// The order here is also the order of the five recorded fields in CSV, so it must match the names
// in CsvHeaderNames.
std::vector<RecordedEntry> RecordedEntries(const RecordedFigures& recorded) {
    return {{"minimum", "minimum", recorded.minimum},
            {"average", "average", recorded.average},
            {"maximum", "maximum", recorded.maximum},
            {"1% low", "low1", recorded.low1},
            {"0.1% low", "low01", recorded.low01}};
}

// `alone` where the block is all that is shown, without a line before it.
void PrintSessionBlock(std::FILE* out, const SessionResult& session, bool alone) {
    std::fprintf(out, "%s%s\n", alone ? "" : "\n", SessionHeading(session).c_str());
    PrintStatistics(out, session.statistics, session.smoothness);
    std::fprintf(out, "%s\n", SessionColumnLines(session).c_str());
    if (session.recorded) {
        std::string line;
        // Only the figures that are there are named, as in "Recorded: minimum 30, average 60".
        for (const RecordedEntry& entry : RecordedEntries(*session.recorded))
            if (entry.figure) line += (line.empty() ? "" : ", ") + std::string(entry.label) + " " + entry.figure->text;
        std::fprintf(out, "Recorded: %s\n", line.c_str());
    }
}

std::string JsonOptional(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string Count(std::int64_t count) { return std::to_string(count); }

// `withCount` is true for the file's own object and false for a session's, where JsonSession has
// already added "samples"; adding it here too would write the key twice.
void AddStatistics(JsonObject& json, const Statistics& s, const Smoothness& smoothness, bool withCount) {
    json.Add("minimumText", JsonText(s.minimum)).Add("averageText", JsonText(s.average));
    json.Add("maximumText", JsonText(s.maximum)).Add("minimum", JsonValue(s.minimum));
    json.Add("average", JsonValue(s.average)).Add("maximum", JsonValue(s.maximum));
    if (withCount) json.Add("samples", Count(s.samples));
    json.Add("median", JsonValue(s.median)).Add("low1", JsonValue(s.low1)).Add("low01", JsonValue(s.low01));
    // The file's result says what it is read as; a log's rows hold no single frames.
    if (withCount) json.Add("format", JsonString("hml"));
    // The keys for figures of single frames are written all the same, as null, so a reader finds
    // them present.
    for (const std::string& key : FrameJsonKeys()) json.Add(key, "null");
    for (const auto& [key, value] : SmoothnessJson(s, smoothness)) json.Add(key.c_str(), value);
}

std::string JsonDuration(const std::optional<std::int64_t>& seconds) { return seconds ? Count(*seconds) : "null"; }

// A number of 0 or less means that the column's place is not known, and becomes null; name and
// unit are then still written, empty or not.
std::string JsonColumn(const ChosenColumn& chosen) {
    const LogColumn& column = chosen.column;
    return JsonObject()
        .Add("number", column.number > 0 ? Count(column.number) : "null")
        .Add("name", JsonString(column.name))
        .Add("unit", JsonString(column.unit))
        .Add("how", JsonString(ColumnHowText(chosen)))
        .Close();
}

std::string JsonSession(const SessionResult& session, const SensorAnalysis* sensors) {
    JsonObject json;
    // Sensor reports are found by session number, counted from 1: session 3 takes
    // sensors->sessions[2]. The reports must therefore cover all sessions in order, even where
    // only some are shown.
    if (sensors) AddSensorKeys(json, sensors->sessions[static_cast<size_t>(session.number - 1)]);
    json.Add("number", Count(session.number)).Add("start", JsonOptional(session.start));
    json.Add("end", JsonOptional(session.end));
    json.Add("durationSeconds", JsonDuration(session.durationSeconds));
    json.Add("rows", Count(session.rows)).Add("samples", Count(session.statistics.samples));
    json.Add("shortRows", Count(session.shortRows));
    json.Add("column", JsonColumn(session.column));
    AddStatistics(json, session.statistics, session.smoothness, false);
    if (!session.recorded) return json.Add("recorded", "null").Close();
    JsonObject recorded;
    // A recorded figure that is missing has its key left out, unlike the statistics, which write
    // null.
    for (const RecordedEntry& entry : RecordedEntries(*session.recorded))
        if (entry.figure) recorded.Add(entry.key, JsonDouble(entry.figure->value));
    return json.Add("recorded", recorded.Close()).Close();
}

// Completes and writes one row. `row` comes with the eight fields from "file" to "shortRows",
// already quoted where they need it. A null `column` or `recorded` leaves its fields empty, but
// they are still written, so every row keeps the same number of fields for the same smoothness
// fields and `emptyFields`.
void PrintCsvRow(std::FILE* out, std::vector<std::string> row, const ChosenColumn* column, const Statistics& s,
                 const Smoothness& smoothness, const RecordedFigures* recorded, size_t emptyFields) {
    const bool known = column != nullptr && column->column.number > 0;
    row.push_back(known ? Count(column->column.number) : "");
    row.push_back(column ? CsvField(column->column.name) : "");
    row.push_back(column ? CsvField(column->column.unit) : "");
    row.push_back(column ? ColumnHowText(*column) : "");
    // The order of "minimum" to "low01" in CsvHeaderNames.
    for (const auto* figure : {&s.minimum, &s.average, &s.maximum, &s.median, &s.low1, &s.low01})
        row.push_back(CsvNumber(*figure));
    // A named object and not a temporary, because the entries refer to its figures for as long as
    // the loop runs.
    const RecordedFigures none;
    for (const RecordedEntry& entry : RecordedEntries(recorded ? *recorded : none))
        row.push_back(CsvNumber(entry.figure));
    for (const std::string& field : SmoothnessCsvFields(s, smoothness)) row.push_back(CsvField(field));
    // The new strings are empty: with an `emptyFields` of 3 the row ends in three more commas.
    // They stand under the extra names of PrintCsvHeader, so the number has to match the count of
    // those.
    row.resize(row.size() + emptyFields);
    for (size_t i = 0; i < row.size(); ++i) std::fprintf(out, i == 0 ? "%s" : ",%s", row[i].c_str());
    std::fputc('\n', out);
}

}  // namespace

std::string PooledColumnLines(const SessionAnalysis& analysis) {
    // Without this test an empty analysis would be told as "varies by session", since
    // CommonColumnOf finds no column there either.
    if (analysis.sessions.empty()) return "Column: none";
    return ColumnLine(CommonColumnOf(analysis.sessions)) + "\n" +
           FrameTimeColumnLine(analysis.pooledSmoothness.frameTimeColumn, FrameTimeColumnVaries(analysis.sessions));
}

// Two lines with a break between them and none at the end; the callers here add the last one.
std::string SessionColumnLines(const SessionResult& session) {
    return ColumnLine(&session.column) + "\n" + FrameTimeColumnLine(session.smoothness.frameTimeColumn, false);
}

void PrintSessionText(std::FILE* out, const SessionAnalysis& analysis, const SessionSelection& selection) {
    // A session shown alone has no pooled figures above it, and its block starts without an empty
    // line.
    if (selection.single) return PrintSessionBlock(out, *selection.single, true);
    PrintStatistics(out, *selection.top, analysis.pooledSmoothness);
    std::fprintf(out, "%s\n", PooledColumnLines(analysis).c_str());
    for (const SessionResult* session : selection.sessions) PrintSessionBlock(out, *session, false);
}

// Writes one object on one line. The keys before "sessions" are gathered in `json` and written at
// once, then each session's object is built and written by itself.
void PrintSessionJson(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                      const SessionSelection& selection, const SensorAnalysis* sensors) {
    JsonObject json;
    json.Add("file", JsonString(file));
    // With a single session the top-level sensor keys are that session's, otherwise the pooled
    // ones. The same keys are written again inside each session's object.
    if (sensors)
        AddSensorKeys(json, selection.single ? sensors->sessions[static_cast<size_t>(selection.single->number - 1)]
                                             : sensors->pooled);
    AddStatistics(json, *selection.top, selection.single ? selection.single->smoothness : analysis.pooledSmoothness,
                  true);
    if (selection.single) {
        json.Add("durationSeconds", JsonDuration(selection.single->durationSeconds));
        json.Add("column", JsonColumn(selection.single->column));
    } else {
        // Duration and column are taken over all sessions of the analysis, not only the selected
        // ones.
        json.Add("durationSeconds", JsonDuration(TotalDuration(analysis.sessions)));
        const std::optional<CommonColumn> common = CommonColumnOf(analysis.sessions);
        json.Add("column", common ? JsonColumn(common->column) : "null");
    }
    // Session by session: the text of a log of many sessions is never held whole.
    std::fputs(json.OpenLast("sessions").append("[").c_str(), out);
    // The commas are placed by hand, as these elements do not go through JsonObject; no selected
    // session gives "[]".
    bool first = true;
    for (const SessionResult* session : selection.sessions) {
        std::fprintf(out, "%s%s", first ? "" : ",", JsonSession(*session, sensors).c_str());
        first = false;
    }
    // Ends the array and the object that OpenLast left open; Close is not called on `json`.
    std::fputs("]}\n", out);
}

// The 23 fixed names follow the fields of a row: eight from the caller of PrintCsvRow, four of the
// column, six statistics and five recorded figures. The smoothness names come last and depend on
// `options`, so the rows must come from an analysis with the same options to line up.
std::vector<std::string> CsvHeaderNames(const SmoothnessOptions& options) {
    std::vector<std::string> names = {"file",
                                      "session",
                                      "start",
                                      "end",
                                      "durationSeconds",
                                      "rows",
                                      "samples",
                                      "shortRows",
                                      "columnNumber",
                                      "columnName",
                                      "columnUnit",
                                      "columnHow",
                                      "minimum",
                                      "average",
                                      "maximum",
                                      "median",
                                      "low1",
                                      "low01",
                                      "recordedMinimum",
                                      "recordedAverage",
                                      "recordedMaximum",
                                      "recordedLow1",
                                      "recordedLow01"};
    for (const std::string& name : SmoothnessCsvHeader(options)) names.push_back(name);
    return names;
}

// `extraNames` go after all the others and name the fields that PrintSessionCsv leaves empty.
// Names are written without quoting, so they must hold no comma or quote.
void PrintCsvHeader(std::FILE* out, const SmoothnessOptions& options, const std::vector<std::string>& extraNames) {
    std::string line;
    for (const std::vector<std::string>& names : {CsvHeaderNames(options), extraNames})
        for (const std::string& name : names) line += (line.empty() ? "" : ",") + name;
    std::fprintf(out, "%s\n", line.c_str());
}

// Writes a row for each selected session and then, unless one session is shown alone, a row with
// "all" in place of the session number. The header is not written here.
void PrintSessionCsv(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                     const SessionSelection& selection, size_t emptyFields) {
    for (const SessionResult* session : selection.sessions)
        PrintCsvRow(
            out,
            {CsvField(file), Count(session->number), CsvField(session->start.value_or("")),
             CsvField(session->end.value_or("")), session->durationSeconds ? Count(*session->durationSeconds) : "",
             Count(session->rows), Count(session->statistics.samples), Count(session->shortRows)},
            &session->column, session->statistics, session->smoothness,
            session->recorded ? &*session->recorded : nullptr, emptyFields);
    if (selection.single) return;
    std::int64_t rows = 0;
    std::int64_t shortRows = 0;
    // The sums take every session of the analysis, so the "all" row stays the same when fewer
    // sessions are selected.
    for (const SessionResult& session : analysis.sessions) {
        rows += session.rows;
        shortRows += session.shortRows;
    }
    // Guards front() and back(), which an empty list does not have. The "all" row starts when the
    // first session starts and ends when the last one ends, or has these fields empty where they
    // are unknown.
    const bool any = !analysis.sessions.empty();
    const std::optional<std::int64_t> duration = TotalDuration(analysis.sessions);
    const std::optional<CommonColumn> common = CommonColumnOf(analysis.sessions);
    // No recorded figures are pooled, so the five recorded fields of this row are empty, as are
    // the column's four where the sessions read different ones.
    PrintCsvRow(out,
                {CsvField(file), "all", CsvField(any ? analysis.sessions.front().start.value_or("") : ""),
                 CsvField(any ? analysis.sessions.back().end.value_or("") : ""), duration ? Count(*duration) : "",
                 Count(rows), Count(analysis.pooled.samples), Count(shortRows)},
                common ? &common->column : nullptr, analysis.pooled, analysis.pooledSmoothness, nullptr, emptyFields);
}

// Lists every session with all the columns its log names, not only the one that was read, each
// column on an indented line such as "  3 Framerate (FPS)".
void PrintSessionList(std::FILE* out, const SessionAnalysis& analysis) {
    for (const SessionResult& session : analysis.sessions) {
        std::fprintf(out, "%s%s\n", SessionHeading(session).c_str(),
                     session.namesInferred ? ", names inferred from another session" : "");
        for (const LogColumn& column : session.columns) std::fprintf(out, "  %s\n", ColumnText(column).c_str());
    }
}

}  // namespace korvale::cli

/*
 * Turns an analysed capture into text, JSON, CSV rows or a list of runs. The text and JSON writers
 * first choose the top result, which is the selected single run or the pooled figures, and then go
 * through the selected runs; the CSV writer puts the pooled row last. Small overloads settle how a
 * missing figure looks: N/A in text, null in JSON, an empty field in CSV. Runs are numbered by
 * their place in analysis.runs, so the pointers in a selection must point into that same vector.
 */
#include "analysis/report/capture_report.h"

#include <cinttypes>

#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/number_format.h"
#include "analysis/report/csv_text.h"
#include "analysis/report/json_text.h"
#include "analysis/sessions/thousandths_list.h"

namespace korvale::cli {
namespace {

constexpr const char* kNoValue = "N/A";

// Text shows the figure's prepared text, while the Json and Csv overloads below format its numeric
// value.
std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : kNoValue; }
std::string Json(const std::optional<Figure>& figure) { return figure ? JsonDouble(figure->value) : "null"; }
std::string Json(const std::optional<Extended>& value) { return value ? JsonDouble(*value) : "null"; }
// The dot is fixed because these fields are written without quotes: a decimal comma would split
// one number into two columns.
std::string Csv(const std::optional<Figure>& figure) { return figure ? FormatExtended(figure->value, '.') : ""; }
std::string Csv(const std::optional<Extended>& value) { return value ? FormatExtended(*value, '.') : ""; }
std::string Count(std::int64_t count) { return std::to_string(count); }

// "12.5%" of a share, to a tenth.
std::string Percent(const std::optional<Extended>& share) {
    // The share is a fraction of one: 0.125 becomes 12.5 before it is rounded to one decimal.
    return share ? RoundedText(*share * 100, 1, DecimalSeparator()) + "%" : kNoValue;
}

// The argument counts thousandths, so 99900 stands for 99.9. PrintFigures also passes frame-rate
// limits through here, which are held in the same unit.
std::string Percentage(std::int64_t percentMilli, char separator) { return ThousandthsText(percentMilli, separator); }

// The runs pooled in "all": every one but the compositor's, unless it is alone.
std::vector<const CaptureRun*> PooledRuns(const CaptureAnalysis& analysis) {
    // The pooled figures come ready-made in analysis.pooled. This list only supplies the run count
    // and the shared application and process, so its rule has to agree with the one by which those
    // figures were pooled.
    std::vector<const CaptureRun*> pooled;
    for (const CaptureRun& run : analysis.runs)
        if (!run.compositor) pooled.push_back(&run);
    // Reached with an empty list when every run is the compositor's; they are then all taken, so
    // the result is empty only for a capture without runs.
    if (pooled.empty())
        for (const CaptureRun& run : analysis.runs) pooled.push_back(&run);
    return pooled;
}

// Serves both the top result and the single runs, so their blocks have the same lines and can be
// compared one by one.
void PrintFigures(std::FILE* out, const FrameFigures& f) {
    const char separator = DecimalSeparator();
    std::fprintf(out, "Frames: %" PRId64 " (%" PRId64 " without a value), %s s\n", f.frames, f.framesWithoutValue,
                 RoundedText(f.durationSeconds, 3, separator).c_str());
    // The strings behind these c_str() pointers are temporaries that live until the end of the
    // whole statement, so they outlast the call. Keeping one of the pointers in a variable would
    // leave it dangling.
    std::fprintf(out, "Minimum: %s\nAverage: %s\nMaximum: %s\nMedian: %s\n", Text(f.minimum).c_str(),
                 Text(f.average).c_str(), Text(f.maximum).c_str(), Text(f.median).c_str());
    std::fprintf(out, "P1: %s (%s ms), P0.1: %s (%s ms)\n", Text(f.p1.fps).c_str(), Text(f.p1.ms).c_str(),
                 Text(f.p01.fps).c_str(), Text(f.p01.ms).c_str());
    std::fprintf(out, "1%% low: %s, 0.1%% low: %s\n", Text(f.low1).c_str(), Text(f.low01).c_str());
    for (const FramePercentile& p : f.percentiles)
        std::fprintf(out, "P%s: %s (%s ms)\n", Percentage(p.percentMilli, separator).c_str(), Text(p.fps).c_str(),
                     Text(p.ms).c_str());
    // Built as a string first because the number of "below" parts varies. The first percentage is
    // stutterShare and the second stutterTimeShare, as in "3 frames (1.5%, 4.2% of the time)".
    std::string line = "Stutter: " + Count(f.stutterFrames) + " frames (" + Percent(f.stutterShare) + ", " +
                       Percent(f.stutterTimeShare) + " of the time)";
    for (const FramesBelow& below : f.below)
        line += ", below " + Percentage(below.fpsMilli, separator) + ": " + RoundedText(below.seconds, 3, separator) +
                " s (" + Percent(below.timeShare) + " of the time)";
    std::fprintf(out, "%s\n", line.c_str());
}

std::string RunHeading(const CaptureAnalysis& analysis, size_t index) {
    const CaptureRun& run = analysis.runs[index];
    std::string heading = "Run " + std::to_string(index + 1) + ": " + run.name;
    if (!run.swapChain.empty()) heading += ", swap chain " + run.swapChain;
    if (run.compositor) heading += ", the desktop compositor";
    // An empty defaultRun compares unequal to every index, so no heading gets the mark when there
    // is no default run.
    if (analysis.defaultRun == index) heading += ", the most frames";
    return heading;
}

// Pointer subtraction, valid only while run points at an element of analysis.runs. The address of
// a copied CaptureRun, or one taken before the vector was reallocated, gives undefined behaviour,
// not an error.
size_t IndexOf(const CaptureAnalysis& analysis, const CaptureRun* run) {
    return static_cast<size_t>(run - analysis.runs.data());
}

// The values are written as JSON strings even where the text looks like a number.
std::string JsonNamed(const std::vector<NamedText>& items) {
    JsonObject json;
    for (const auto& [name, text] : items) json.Add(name, JsonString(text));
    return json.Close();
}

// Adds to the caller's object instead of returning one of its own, so the figures stand under the
// same keys at the top level and in each entry of "sessions".
void AddFigures(JsonObject& json, const FrameFigures& f) {
    const std::string percentKey = "{\"percent\":";
    // The text starts with the opening bracket, so a length above 1 means that an item is already
    // there and a comma is due. The closing bracket is added only when the list goes into the
    // object.
    std::string percentiles = "[";
    for (const FramePercentile& p : f.percentiles)
        percentiles.append(percentiles.size() > 1 ? "," : "")
            .append(percentKey + ThousandthsText(p.percentMilli, '.'))
            .append(",\"fps\":" + Json(p.fps) + ",\"ms\":" + Json(p.ms) + "}");
    std::string below = "[";
    for (const FramesBelow& b : f.below)
        below += std::string(below.size() > 1 ? "," : "") + "{\"fps\":" + ThousandthsText(b.fpsMilli, '.') +
                 ",\"frames\":" + Count(b.frames) + ",\"seconds\":" + JsonDouble(b.seconds) +
                 ",\"share\":" + Json(b.timeShare) + "}";
    json.Add("frames", Count(f.frames)).Add("framesWithoutValue", Count(f.framesWithoutValue));
    json.Add("durationSeconds", JsonDouble(f.durationSeconds));
    // The text forms are added beside the numbers under keys of their own; the Json overloads
    // would give the numeric value.
    json.Add("minimumText", f.minimum ? JsonString(f.minimum->text) : "null");
    json.Add("averageText", f.average ? JsonString(f.average->text) : "null");
    json.Add("maximumText", f.maximum ? JsonString(f.maximum->text) : "null");
    json.Add("average", Json(f.average)).Add("minimum", Json(f.minimum)).Add("maximum", Json(f.maximum));
    json.Add("median", Json(f.median));
    json.Add("frameP1", Json(f.p1.fps)).Add("frameP1Ms", Json(f.p1.ms));
    json.Add("frameP01", Json(f.p01.fps)).Add("frameP01Ms", Json(f.p01.ms));
    json.Add("frameLow1", Json(f.low1)).Add("frameLow01", Json(f.low01));
    json.Add("stutterFrames", Count(f.stutterFrames)).Add("stutterShare", Json(f.stutterShare));
    json.Add("stutterTimeShare", Json(f.stutterTimeShare));
    json.Add("below", below + "]").Add("percentiles", percentiles + "]");
}

std::string JsonRun(const CaptureAnalysis& analysis, const CaptureRun& run) {
    JsonObject json;
    // The number is the run's place in the whole analysis, not in the selection, so it matches the
    // text heading even when only some runs are written.
    json.Add("number", Count(static_cast<std::int64_t>(IndexOf(analysis, &run)) + 1));
    json.Add("name", JsonString(run.name)).Add("application", JsonString(run.application));
    // Tests whether an id is present, not its value, so a process id of 0 is still written as 0.
    json.Add("processId", run.processId ? Count(*run.processId) : "null");
    json.Add("swapChain", run.swapChain.empty() ? "null" : JsonString(run.swapChain));
    json.Add("compositor", run.compositor ? "true" : "false").Add("rows", Count(run.rows));
    AddFigures(json, run.figures);
    return json.Close();
}

// What the pooled runs share: their application, or their process.
template <class Field>
auto Common(const std::vector<const CaptureRun*>& runs, Field field) -> std::optional<decltype(field(*runs[0]))> {
    // Must come before the loop and the final return, which read runs[0]. The use of runs[0] in
    // the return type is never evaluated, so it does no harm for an empty list.
    if (runs.empty()) return std::nullopt;
    for (const CaptureRun* run : runs)
        if (field(*run) != field(*runs[0])) return std::nullopt;
    // If the field is itself optional, the result is an optional within an optional: the outer one
    // is empty when the runs differ, the inner one when they agree on having no value.
    return field(*runs[0]);
}

// The order of the fields must match CaptureCsvHeader. The file and the run come first and have no
// name there, so the 18 fields after them line up with its 18 names.
std::vector<std::string> CsvFields(const std::string& file, const std::string& run, const std::string& application,
                                   const std::string& processId, const FrameFigures& f, const CaptureAnalysis& a) {
    std::vector<std::string> fields = {CsvField(file),
                                       run,
                                       FormatKey(FormatOf(a.layout)),
                                       CsvField(a.frameTimeColumn),
                                       CsvField(application),
                                       processId,
                                       Count(f.frames),
                                       Count(f.framesWithoutValue),
                                       FormatExtended(f.durationSeconds, '.')};
    // Pointers avoid copying the figures. The order is the header's, average before minimum, and
    // differs from that of the text output.
    for (const auto* figure : {&f.average, &f.minimum, &f.maximum, &f.median, &f.p1.fps, &f.p01.fps, &f.low1, &f.low01})
        fields.push_back(Csv(*figure));
    fields.push_back(Count(f.stutterFrames));
    fields.push_back(Csv(f.stutterShare));
    fields.push_back(Csv(f.stutterTimeShare));
    return fields;
}

}  // namespace

// The keys are spelled a second time here, so renaming one in AddFigures or PrintCaptureJson means
// changing it here too.
std::vector<std::string> FrameJsonKeys() {
    return {"application", "processId",  "frames",        "framesWithoutValue", "frameP1",          "frameP01",
            "frameLow1",   "frameLow01", "stutterFrames", "stutterShare",       "stutterTimeShare", "summary"};
}

void PrintCaptureText(std::FILE* out, const CaptureAnalysis& analysis, const CaptureSelection& selection) {
    std::fprintf(out, "Capture: %s, frame time %s%s\n", LayoutName(analysis.layout), analysis.frameTimeColumn.c_str(),
                 analysis.endsEarly ? ", cut short: the frames before the cut" : "");
    if (selection.single) {
        std::fprintf(out, "%s\n", RunHeading(analysis, IndexOf(analysis, selection.single)).c_str());
        PrintFigures(out, selection.single->figures);
    } else {
        // Needed only for the counts in the heading; the figures printed below it are those of
        // analysis.pooled.
        const std::vector<const CaptureRun*> pooled = PooledRuns(analysis);
        // The sizes differ only when PooledRuns dropped the compositor's runs. When it had to take
        // them all, the sizes are equal and the note is left out.
        std::fprintf(out, "All runs (%zu of %zu%s):\n", pooled.size(), analysis.runs.size(),
                     pooled.size() < analysis.runs.size() ? ", the desktop compositor left out" : "");
        PrintFigures(out, analysis.pooled);
    }
    if (analysis.summary) {
        std::string line;
        for (const auto& [name, text] : *analysis.summary) line += (line.empty() ? "" : ", ") + name + " " + text;
        std::fprintf(out, "FrameView summary: %s\n", line.c_str());
    }
    for (const CaptureRun* run : selection.runs) {
        std::fprintf(out, "\n%s\n", RunHeading(analysis, IndexOf(analysis, run)).c_str());
        PrintFigures(out, run->figures);
    }
}

void PrintCaptureJson(std::FILE* out, const std::string& file, const CaptureAnalysis& analysis,
                      const CaptureSelection& selection) {
    JsonObject json;
    json.Add("file", JsonString(file)).Add("format", JsonString(FormatKey(FormatOf(analysis.layout))));
    json.Add("layout", JsonString(LayoutName(analysis.layout)));
    json.Add("frametimeColumn", JsonString(analysis.frameTimeColumn));
    json.Add("endsEarly", analysis.endsEarly ? "true" : "false");
    // A list of one lets Common handle a single run like a pool: it agrees with itself, so its own
    // application and process are reported.
    const std::vector<const CaptureRun*> top =
        selection.single ? std::vector<const CaptureRun*>{selection.single} : PooledRuns(analysis);
    const auto application = Common(top, [](const CaptureRun& run) { return run.application; });
    const auto processId = Common(top, [](const CaptureRun& run) { return run.processId; });
    json.Add("application", application ? JsonString(*application) : "null");
    // Null both when the runs belong to different processes and when they agree on having no
    // process id, hence the two tests before the double dereference.
    json.Add("processId", processId && *processId ? Count(**processId) : "null");
    // The type depends on the selection: a number counted from 1 for a single run, the string
    // "all" for the pool.
    json.Add("session", selection.single ? Count(static_cast<std::int64_t>(IndexOf(analysis, selection.single)) + 1)
                                         : JsonString("all"));
    json.Add("defaultSession",
             analysis.defaultRun ? Count(static_cast<std::int64_t>(*analysis.defaultRun) + 1) : "null");
    AddFigures(json, selection.single ? selection.single->figures : analysis.pooled);
    json.Add("summary", analysis.summary ? JsonNamed(*analysis.summary) : "null");
    json.Add("info", JsonNamed(analysis.info));
    std::string runs = "[";
    for (const CaptureRun* run : selection.runs) {
        if (runs.size() > 1) runs += ",";
        runs += JsonRun(analysis, *run);
    }
    json.Add("sessions", runs + "]");
    std::fprintf(out, "%s\n", json.Close().c_str());
}

std::vector<std::string> CaptureCsvHeader() {
    return {"format",       "frametimeColumnName", "application",          "processId",
            "frames",       "framesWithoutValue",  "frameDurationSeconds", "frameAverage",
            "frameMinimum", "frameMaximum",        "frameMedian",          "frameP1",
            "frameP01",     "frameLow1",           "frameLow01",           "stutterFrames",
            "stutterShare", "stutterTimeShare"};
}

void PrintCaptureCsv(std::FILE* out, const std::string& file, const CaptureAnalysis& analysis,
                     const CaptureSelection& selection, size_t logColumns) {
    auto print = [&](std::vector<std::string> fields) {
        // The file and the run stand in the log's first two columns; its other columns stay empty.
        std::string line = fields[0] + "," + fields[1];
        // Starts at 2 because the file and the run fill the first two columns. With logColumns 5
        // it adds three commas, for columns 3 to 5, and the format lands in column 6; with 2 or
        // less nothing is padded.
        for (size_t i = 2; i < logColumns; ++i) line += ",";
        for (size_t i = 2; i < fields.size(); ++i) line += "," + fields[i];
        std::fprintf(out, "%s\n", line.c_str());
    };
    for (const CaptureRun* run : selection.runs)
        print(CsvFields(file, Count(static_cast<std::int64_t>(IndexOf(analysis, run)) + 1), run->application,
                        run->processId ? Count(*run->processId) : "", run->figures, analysis));
    // The "all" row is written only when no single run was chosen.
    if (selection.single) return;
    const std::vector<const CaptureRun*> pooled = PooledRuns(analysis);
    const auto application = Common(pooled, [](const CaptureRun& run) { return run.application; });
    const auto processId = Common(pooled, [](const CaptureRun& run) { return run.processId; });
    // An application the runs don't share becomes an empty field, as does a differing or absent
    // process id.
    print(CsvFields(file, "all", application.value_or(""), processId && *processId ? Count(**processId) : "",
                    analysis.pooled, analysis));
}

void PrintCaptureList(std::FILE* out, const CaptureAnalysis& analysis) {
    std::fprintf(out, "Capture: %s, frame time %s\n", LayoutName(analysis.layout), analysis.frameTimeColumn.c_str());
    // Goes through analysis.runs itself, so the compositor's runs are listed too, with the numbers
    // the other outputs use.
    for (size_t i = 0; i < analysis.runs.size(); ++i)
        std::fprintf(out, "%s, %" PRId64 " rows\n", RunHeading(analysis, i).c_str(), analysis.runs[i].rows);
}

}  // namespace korvale::cli

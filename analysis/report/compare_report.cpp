/*
 * Writes one comparison as text tables, a JSON object or CSV rows. Its data is a grid of sets and
 * figures: position f in comparison.figures names the figure whose cell is at position f in each
 * set's own figures, so both lists must keep the same order and length. A cell may lack its spread
 * or its comparison with the baseline, and each format has its own way to show that. The runs
 * behind the sets are listed in the text and the JSON, not in the CSV.
 */
#include "analysis/report/compare_report.h"

#include <cinttypes>
#include <string>
#include <vector>

#include "analysis/compare/comparison_text.h"
#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/report/csv_text.h"
#include "analysis/report/json_text.h"
#include "analysis/report/text_table.h"
#include "analysis/sessions/no_sample_reason.h"

namespace korvale::cli {
namespace {

std::string Fixed(const char* format, double value) { return FixedText(format, value, DecimalSeparator()); }

void PrintFigureTable(std::FILE* out, const Comparison& comparison, size_t figure) {
    std::fprintf(out, "%s\n", comparison.figures[figure].label.c_str());
    // One letter per column, so the string must grow or shrink together with the heading below.
    TextTable table("lrrrrrll");
    table.AddRow({"Set", "Runs", "Mean", "±", "CV", "Δ%", "95% interval of Δ%", "Verdict"});
    for (const ComparedSet& set : comparison.sets) {
        const SetFigure& cell = set.figures[figure];
        if (!cell.spread) {
            // Without a spread there is nothing to compute, so the row stops after the mean,
            // shorter than the heading.
            table.AddRow({set.name, "0", kNotAvailable});
            continue;
        }
        const Spread& spread = *cell.spread;
        std::vector<std::string> row = {set.name, std::to_string(spread.n), Fixed("%.2f", spread.mean)};
        // Half the width of the interval: from 95 to 105 it shows 5.00 after the ±. The cell stays
        // empty when there is no interval.
        row.push_back(spread.ci ? Fixed("%.2f", (spread.ci->high - spread.ci->low) / 2) : "");
        row.push_back(PercentText(spread.cv, DecimalSeparator()));
        // Without a comparison the row ends after CV. With one, all three cells are added, and a
        // percentage that could not be given shows as not available, so the verdict keeps its
        // column.
        if (cell.versus) {
            row.push_back(cell.versus->percent ? SignedPercentText(*cell.versus->percent, DecimalSeparator())
                                               : kNotAvailable);
            row.push_back(PercentIntervalText(*cell.versus, DecimalSeparator()));
            row.push_back(VerdictText(cell.versus->verdict));
        }
        table.AddRow(std::move(row));
    }
    table.Print(out);
}

std::string FigureText(const std::optional<Figure>& figure) { return figure ? figure->text : kNotAvailable; }

// The run's sensor average, or why it has none.
std::string SensorText(const ComparedRun& run) {
    // Keeps two cases apart: the log lacks the sensor, or the sensor is there but its average has
    // no value.
    return run.sensorMissing ? "not in log" : FigureText(run.sensorAverage);
}

// What a reader must know of a run beside its figures: an outlier, a column
// read for want of a frame-rate column, or why it has no samples.
std::string RunMarks(const ComparedRun& run) {
    std::vector<std::string> marks;
    // The outlier flag may be unset; in the text that looks the same as not being an outlier,
    // while JsonRun writes null for it.
    if (run.outlier.value_or(false)) marks.emplace_back("outlier");
    if (run.session.column.how == ColumnHow::First)
        marks.push_back("column " + std::to_string(run.session.column.column.number) + " guessed");
    // An empty reason means that the run has samples, so no mark is added.
    if (std::string why = NoSampleReason(run.session); !why.empty()) marks.push_back("no samples: " + why);
    std::string text;
    for (const std::string& mark : marks) text += (text.empty() ? "" : ", ") + mark;
    return text;
}

void PrintRuns(std::FILE* out, const Comparison& comparison) {
    std::fprintf(out, "Runs\n");
    const bool sensor = !comparison.sensor.empty();
    // The two layouts differ by the sensor's column, 8 letters against 7. The same flag governs
    // the heading and each row, and all three have to change together.
    TextTable table(sensor ? "llrlrrrl" : "llrlrrl");
    std::vector<std::string> heading = {"Set", "File", "Session", "Start", "Samples", "Average"};
    if (sensor) heading.push_back(comparison.sensor);
    // The last column holds the marks and has an empty heading.
    heading.emplace_back();
    table.AddRow(std::move(heading));
    for (const ComparedSet& set : comparison.sets)
        for (const ComparedRun& run : set.runs) {
            std::vector<std::string> row = {set.name,
                                            run.file,
                                            std::to_string(run.session.number),
                                            run.session.start.value_or(""),
                                            std::to_string(run.session.statistics.samples),
                                            FigureText(run.session.statistics.average)};
            if (sensor) row.push_back(SensorText(run));
            row.push_back(RunMarks(run));
            table.AddRow(std::move(row));
        }
    table.Print(out);
}

std::string JsonOptionalDouble(const std::optional<double>& value) { return value ? JsonDouble(*value) : "null"; }

// Each figure is read from the run through figure.of and written under the same key that JsonSet
// uses for the set's spread, so a reader can match runs to sets by key.
std::string JsonRun(const ComparedRun& run, const Comparison& comparison) {
    JsonObject json;
    json.Add("file", JsonString(run.file)).Add("session", std::to_string(run.session.number));
    json.Add("start", run.session.start ? JsonString(*run.session.start) : "null");
    json.Add("samples", std::to_string(run.session.statistics.samples));
    for (const RunFigure& figure : comparison.figures) {
        const std::optional<Extended> value = figure.of(run);
        json.Add(figure.key, value ? JsonDouble(static_cast<double>(*value)) : "null");
    }
    // Left out altogether when no sensor was asked for, so that false can only mean that this
    // run's log lacks it.
    if (!comparison.sensor.empty()) json.Add("sensorInLog", run.sensorMissing ? "false" : "true");
    // Three states: true, false, or null when the flag was never set.
    json.Add("outlier", run.outlier ? (*run.outlier ? "true" : "false") : "null");
    json.Add("columnGuessed", run.session.column.how == ColumnHow::First ? "true" : "false");
    const std::string why = NoSampleReason(run.session);
    return json.Add("noSamples", why.empty() ? "null" : JsonString(why)).Close();
}

// A missing spread makes the whole object null. In a spread that exists, sd, cv and the interval
// can each be null while n and mean are always written.
std::string JsonSpread(const std::optional<Spread>& spread) {
    if (!spread) return "null";
    JsonObject json;
    json.Add("n", std::to_string(spread->n)).Add("mean", JsonDouble(spread->mean));
    json.Add("sd", JsonOptionalDouble(spread->sd)).Add("cv", JsonOptionalDouble(spread->cv));
    json.Add("ciLow", spread->ci ? JsonDouble(spread->ci->low) : "null");
    return json.Add("ciHigh", spread->ci ? JsonDouble(spread->ci->high) : "null").Close();
}

std::string JsonVersus(const std::optional<Versus>& versus) {
    if (!versus) return "null";
    JsonObject json;
    json.Add("percent", JsonOptionalDouble(versus->percent));
    json.Add("ciLowPercent", versus->percentInterval ? JsonDouble(versus->percentInterval->low) : "null");
    json.Add("ciHighPercent", versus->percentInterval ? JsonDouble(versus->percentInterval->high) : "null");
    return json.Add("verdict", JsonString(VerdictText(versus->verdict))).Close();
}

template <typename Item, typename Write>
std::string JsonList(const std::vector<Item>& items, Write write) {
    // The write argument must return finished JSON for an item. The opening bracket makes the
    // length 1, so the comma is skipped for the first item alone.
    std::string list = "[";
    for (const Item& item : items) list.append(list.size() > 1 ? "," : "").append(write(item));
    return list + "]";
}

std::string JsonSet(const ComparedSet& set, const Comparison& comparison, bool baseline) {
    JsonObject figures;
    JsonObject versus;
    for (size_t f = 0; f < comparison.figures.size(); ++f) {
        figures.Add(comparison.figures[f].key, JsonSpread(set.figures[f].spread));
        versus.Add(comparison.figures[f].key, JsonVersus(set.figures[f].versus));
    }
    JsonObject json;
    json.Add("name", JsonString(set.name));
    json.Add("files", JsonList(set.files, JsonString));
    json.Add("runs", JsonList(set.runs, [&comparison](const ComparedRun& run) { return JsonRun(run, comparison); }));
    json.Add("figures", figures.Close());
    // The baseline has nothing to be compared with, so the object gathered in the loop is dropped
    // and null is written in its place.
    return json.Add("versusBaseline", baseline ? "null" : versus.Close()).Close();
}

// Uses JsonDouble, so a number reads the same in CSV and JSON, whatever separator the text tables
// use.
std::string CsvNumber(const std::optional<double>& value) { return value ? JsonDouble(*value) : ""; }

}  // namespace

void PrintComparisonText(std::FILE* out, const Comparison& comparison) {
    // Requires comparison.baseline to be a valid index into sets; with no sets this would read
    // past the end. PrintComparisonJson has the same requirement.
    std::fprintf(out, "Baseline: %s\n", comparison.sets[comparison.baseline].name.c_str());
    for (size_t figure = 0; figure < comparison.figures.size(); ++figure) {
        std::fputc('\n', out);
        PrintFigureTable(out, comparison, figure);
    }
    std::fputc('\n', out);
    PrintRuns(out, comparison);
}

void PrintComparisonJson(std::FILE* out, const Comparison& comparison) {
    std::vector<std::string> sets;
    for (size_t s = 0; s < comparison.sets.size(); ++s)
        sets.push_back(JsonSet(comparison.sets[s], comparison, s == comparison.baseline));
    JsonObject json;
    json.Add("baseline", JsonString(comparison.sets[comparison.baseline].name));
    if (!comparison.sensor.empty()) json.Add("sensor", JsonString(comparison.sensor));
    // The sets are already JSON text, so they pass through unchanged; JsonString would turn each
    // object into a quoted string.
    json.Add("sets", JsonList(sets, [](const std::string& set) { return set; }));
    std::fprintf(out, "%s\n", json.Close().c_str());
}

void PrintComparisonCsv(std::FILE* out, const Comparison& comparison) {
    // The 13 names must stay in the order in which the cells are pushed below.
    std::fputs("set,baseline,figure,n,mean,sd,cv,ciLow,ciHigh,percent,ciLowPercent,ciHighPercent,verdict\n", out);
    for (size_t s = 0; s < comparison.sets.size(); ++s) {
        const ComparedSet& set = comparison.sets[s];
        for (size_t f = 0; f < comparison.figures.size(); ++f) {
            const SetFigure& cell = set.figures[f];
            std::vector<std::string> row = {CsvField(set.name), s == comparison.baseline ? "yes" : "no",
                                            comparison.figures[f].key};
            // Points into the comparison, or is null when the cell has no spread. Each later cell
            // tests it and pushes an empty text instead of skipping, so the columns stay aligned.
            const Spread* spread = cell.spread ? &*cell.spread : nullptr;
            row.push_back(spread ? std::to_string(spread->n) : "0");
            row.push_back(spread ? JsonDouble(spread->mean) : "");
            row.push_back(CsvNumber(spread ? spread->sd : std::nullopt));
            row.push_back(CsvNumber(spread ? spread->cv : std::nullopt));
            row.push_back(spread && spread->ci ? JsonDouble(spread->ci->low) : "");
            row.push_back(spread && spread->ci ? JsonDouble(spread->ci->high) : "");
            const Versus* versus = cell.versus ? &*cell.versus : nullptr;
            row.push_back(CsvNumber(versus ? versus->percent : std::nullopt));
            row.push_back(versus && versus->percentInterval ? JsonDouble(versus->percentInterval->low) : "");
            row.push_back(versus && versus->percentInterval ? JsonDouble(versus->percentInterval->high) : "");
            row.push_back(versus ? VerdictText(versus->verdict) : "");
            for (size_t i = 0; i < row.size(); ++i) std::fprintf(out, i == 0 ? "%s" : ",%s", row[i].c_str());
            std::fputc('\n', out);
        }
    }
}

}  // namespace korvale::cli

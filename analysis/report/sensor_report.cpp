/*
 * Writes a sensor report in three forms: a text table with notes below it, keys added to a JSON
 * object that the caller has open, and CSV rows. Each form goes through the report's columns in
 * their order and differs in how it shows a missing figure. Limits and dips appear in the text and
 * the JSON, while the CSV holds the columns alone. For CSV the header is a separate call, made
 * once before the rows.
 */
#include "analysis/report/sensor_report.h"

#include <cmath>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sensors/sensor_text.h"
#include "analysis/report/csv_text.h"
#include "analysis/report/json_text.h"
#include "analysis/report/text_table.h"

namespace korvale::cli {
namespace {

// A missing figure is kNotAvailable in text, null in JSON and an empty field in CSV. The text form
// shows the figure's own text, the other two its value with a "." whatever the locale.
std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : kNotAvailable; }
std::string Json(const std::optional<Figure>& figure) { return figure ? JsonDouble(figure->value) : "null"; }
std::string Csv(const std::optional<Figure>& figure) { return figure ? JsonDouble(figure->value) : ""; }

// The dip average with its difference from the session's: "71.2 (+9.1)".
std::string DuringDips(const SensorColumn& column) {
    if (!column.dipAverage) return kNotAvailable;
    // Without a session average there is no difference to put in brackets.
    if (!column.average) return column.dipAverage->text;
    return column.dipAverage->text + " (" + DipDifferenceText(column, DecimalSeparator()) + ")";
}

}  // namespace

void PrintSensorText(std::FILE* out, const std::string& heading, const SensorReport& report) {
    std::fprintf(out, "%s\n", heading.c_str());
    // The nine letters stand for the nine headings below, one each; a new column needs a letter, a
    // heading and a cell in every row.
    TextTable table("rllrrrrrr");
    table.AddRow({"#", "Name", "Unit", "Samples", "Min", "Avg", "Max", "Median", "During dips"});
    for (const SensorColumn& c : report.columns)
        table.AddRow({std::to_string(c.number), c.name, c.unit, std::to_string(c.samples), Text(c.minimum),
                      Text(c.average), Text(c.maximum), Text(c.median), DuringDips(c)});
    table.Print(out);
    // Only columns with unreadable values get a line. A column without a name is called by its
    // number, as "column 7"; that temporary string lives until fprintf returns, so its c_str()
    // stays valid.
    for (const SensorColumn& c : report.columns)
        if (c.unreadable > 0)
            std::fprintf(out, "%s: %lld values unreadable, the first at line %lld\n",
                         c.name.empty() ? ("column " + std::to_string(c.number)).c_str() : c.name.c_str(),
                         static_cast<long long>(c.unreadable), static_cast<long long>(c.firstUnreadableLine));
    std::fprintf(out, "Limits: %s\n", LimitsText(report, DecimalSeparator()).c_str());
    std::fprintf(out, "Dips: %s\n", DipsText(report.dips).c_str());
}

// Leaves `json` open, so the caller can add further keys before or after these three.
void AddSensorKeys(JsonObject& json, const SensorReport& report) {
    // The array starts as "[", so a size above 1 means that an element came before and a comma is
    // needed. The closing bracket is added only when the array is handed to `json`, which makes a
    // report without columns "[]".
    std::string sensors = "[";
    for (const SensorColumn& c : report.columns)
        sensors.append(sensors.size() > 1 ? "," : "")
            .append(JsonObject()
                        .Add("number", std::to_string(c.number))
                        .Add("name", JsonString(c.name))
                        .Add("unit", JsonString(c.unit))
                        .Add("samples", std::to_string(c.samples))
                        .Add("unreadable", std::to_string(c.unreadable))
                        .Add("firstUnreadableLine", c.unreadable > 0 ? std::to_string(c.firstUnreadableLine) : "null")
                        .Add("minimum", Json(c.minimum))
                        .Add("average", Json(c.average))
                        .Add("maximum", Json(c.maximum))
                        .Add("median", Json(c.median))
                        .Add("dipAverage", Json(c.dipAverage))
                        .Close());
    std::string limits = "[";
    for (const LimitShare& l : report.limits)
        limits.append(limits.size() > 1 ? "," : "")
            .append(JsonObject().Add("name", JsonString(l.name)).Add("share", JsonDouble(l.share)).Close());
    const std::string dips = JsonObject()
                                 .Add("rows", std::to_string(report.dips.rows))
                                 .Add("threshold", Json(report.dips.threshold))
                                 .Add("finding", JsonString(report.dips.finding))
                                 .Close();
    json.Add("sensors", sensors + "]").Add("limits", limits + "]").Add("dips", dips);
}

// The twelve names stand in the order of the fields that PrintSensorCsv writes; change both
// together.
void PrintSensorCsvHeader(std::FILE* out) {
    std::fputs("file,session,number,name,unit,samples,unreadable,minimum,average,maximum,median,dipAverage\n", out);
}

// `session` is written as it stands, unlike the file, name and unit, so it must be a text that
// needs no CSV quoting, such as a number. A report without columns writes no row.
void PrintSensorCsv(std::FILE* out, const std::string& file, const std::string& session, const SensorReport& report) {
    for (const SensorColumn& c : report.columns)
        std::fprintf(out, "%s,%s,%d,%s,%s,%lld,%lld,%s,%s,%s,%s,%s\n", CsvField(file).c_str(), session.c_str(),
                     c.number, CsvField(c.name).c_str(), CsvField(c.unit).c_str(), static_cast<long long>(c.samples),
                     static_cast<long long>(c.unreadable), Csv(c.minimum).c_str(), Csv(c.average).c_str(),
                     Csv(c.maximum).c_str(), Csv(c.median).c_str(), Csv(c.dipAverage).c_str());
}

}  // namespace korvale::cli

/*
 * Writes figures that are already worked out in three forms: lines of text, pairs of key and JSON
 * value, and CSV fields. Text takes its separator from DecimalSeparator(), while JSON and CSV use
 * "." throughout. An absent value becomes kNotAvailable in text, null in JSON and an empty field
 * in CSV. The CSV header is built from the options but the fields from the results, so both must
 * push in the same order, and the results must hold the thresholds and percentiles in the order of
 * the options.
 */
#include "analysis/report/smoothness_report.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/general_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sessions/thousandths_list.h"
#include "analysis/report/json_text.h"

namespace korvale::cli {
namespace {

// "(13.4%", to be closed by the caller.
std::string Share(const std::optional<Extended>& share) {
    // The bracket stays open so that words can follow inside it: hitches end as "(13.4%)", a time
    // below a rate as "(13.4% of samples)". An absent share gets no percent sign.
    std::string text = "(";
    text += share ? RoundedText(*share * 100, 1, DecimalSeparator()) + "%" : std::string(kNotAvailable);
    return text;
}

// Shares and seconds carry a few digits in JSON: they are counts over counts.
std::string JsonShort(const std::optional<Extended>& value) {
    if (!value) return "null";
    return GeneralText(*value, 10);
}

// Takes the number itself and not the figure's ready text, which is for the lines people read.
std::string JsonFigure(const std::optional<Figure>& figure) { return figure ? JsonNumber(figure->value) : "null"; }

std::string ColumnJson(const std::optional<ChosenColumn>& chosen) {
    if (!chosen) return "null";
    const LogColumn& column = chosen->column;
    // A number of 0 or less means the column's place is not known: it becomes null, while the
    // name, unit and how it was chosen are still written.
    return "{\"number\":" + (column.number > 0 ? std::to_string(column.number) : std::string("null")) +
           ",\"name\":" + JsonString(column.name) + ",\"unit\":" + JsonString(column.unit) +
           ",\"how\":" + JsonString(ColumnHowText(*chosen)) + "}";
}

}  // namespace

std::vector<std::string> PercentileLines(const Statistics& statistics) {
    std::vector<std::string> lines;
    // Percentages are held in thousandths, so 5000 is written as "5" and 100 as "0.1".
    for (const RowPercentile& percentile : statistics.percentiles)
        lines.push_back(ThousandthsText(percentile.percentMilli, DecimalSeparator()) +
                        "% low of rows: " + (percentile.value ? percentile.value->text : kNotAvailable));
    return lines;
}

std::vector<std::string> SmoothnessLines(const Smoothness& smoothness) {
    std::string line = "1% low (est.): " + (smoothness.estLow1 ? smoothness.estLow1->text : kNotAvailable);
    line += ", 0.1% low (est.): " + (smoothness.estLow01 ? smoothness.estLow01->text : kNotAvailable);
    line += ", hitches: ";
    // The share is looked at only where there is a count, so an absent count leaves a single
    // kNotAvailable and no bracket.
    line += smoothness.hitchRows ? std::to_string(*smoothness.hitchRows) + " rows " + Share(smoothness.hitchShare) + ")"
                                 : std::string(kNotAvailable);
    // With fpsMilli at 60000 this adds, for example, ", below 60: 12.5 s (3.1% of samples)".
    for (const TimeBelow& below : smoothness.below)
        line += ", below " + ThousandthsText(below.fpsMilli, DecimalSeparator()) + ": " +
                RoundedText(below.seconds, 1, DecimalSeparator()) + " s " + Share(below.share) + " of samples)";
    std::vector<std::string> lines = {line};
    // The line number means something only once a frame time failed to read, so the second line
    // appears only then and the result has one or two entries.
    if (smoothness.unreadableFrameTimes > 0)
        lines.push_back("Frame times that do not read: " + std::to_string(smoothness.unreadableFrameTimes) +
                        " (first at line " + std::to_string(smoothness.firstUnreadableLine) + ")");
    return lines;
}

std::vector<std::pair<std::string, std::string>> SmoothnessJson(const Statistics& statistics,
                                                                const Smoothness& smoothness) {
    std::string percentiles = "[";
    // The text starts as "[", so a size above 1 means an entry is already there and the next one
    // needs a comma before it.
    for (const RowPercentile& percentile : statistics.percentiles)
        percentiles += (percentiles.size() > 1 ? ",{\"percent\":" : "{\"percent\":") +
                       ThousandthsText(percentile.percentMilli, '.') + ",\"value\":" + JsonFigure(percentile.value) +
                       "}";
    std::string below = "[";
    for (const TimeBelow& entry : smoothness.below)
        below += (below.size() > 1 ? ",{\"fps\":" : "{\"fps\":") + ThousandthsText(entry.fpsMilli, '.') +
                 ",\"seconds\":" + JsonShort(entry.seconds) + ",\"share\":" + JsonShort(entry.share) + "}";
    // The values are finished JSON and must not be quoted again, whereas the keys are still bare.
    // The first unreadable line is null rather than 0 when every frame time read.
    return {{"percentiles", percentiles + "]"},
            {"frametimeColumn", ColumnJson(smoothness.frameTimeColumn)},
            {"estLow1", JsonFigure(smoothness.estLow1)},
            {"estLow01", JsonFigure(smoothness.estLow01)},
            {"hitchRows", smoothness.hitchRows ? std::to_string(*smoothness.hitchRows) : "null"},
            {"hitchShare", JsonShort(smoothness.hitchShare)},
            {"below", below + "]"},
            {"unreadableFrameTimes", std::to_string(smoothness.unreadableFrameTimes)},
            {"firstUnreadableFrameTimeLine",
             smoothness.unreadableFrameTimes > 0 ? std::to_string(smoothness.firstUnreadableLine) : "null"}};
}

// The fixed names come first, then two columns a threshold, then one a percentile. A change here
// needs the same change in SmoothnessCsvFields, or the values land under the wrong names.
std::vector<std::string> SmoothnessCsvHeader(const SmoothnessOptions& options) {
    std::vector<std::string> header = {"frametimeColumnNumber",
                                       "frametimeColumnName",
                                       "frametimeColumnUnit",
                                       "frametimeColumnHow",
                                       "estLow1",
                                       "estLow01",
                                       "hitchRows",
                                       "hitchShare",
                                       "unreadableFrameTimes"};
    // A threshold of 60000 gives "below60Seconds" and "below60Share"; the "." keeps the names the
    // same whatever separator the text uses.
    for (const std::int64_t milli : options.belowMilli) {
        header.push_back("below" + ThousandthsText(milli, '.') + "Seconds");
        header.push_back("below" + ThousandthsText(milli, '.') + "Share");
    }
    for (const std::int64_t milli : options.percentMilli)
        header.push_back("low" + ThousandthsText(milli, '.') + "Percent");
    return header;
}

std::vector<std::string> SmoothnessCsvFields(const Statistics& statistics, const Smoothness& smoothness) {
    std::vector<std::string> fields;
    const std::optional<ChosenColumn>& chosen = smoothness.frameTimeColumn;
    // A column can be chosen without its number being known: then only the number's field is
    // empty. Without a chosen column all four fields are empty, but they are still pushed to keep
    // the later ones in place.
    const bool known = chosen && chosen->column.number > 0;
    fields.push_back(known ? std::to_string(chosen->column.number) : "");
    fields.push_back(chosen ? chosen->column.name : "");
    fields.push_back(chosen ? chosen->column.unit : "");
    fields.push_back(chosen ? ColumnHowText(*chosen) : "");
    // Goes through pointers so that the two optional figures are not copied into the list.
    for (const auto* figure : {&smoothness.estLow1, &smoothness.estLow01})
        fields.push_back(*figure ? FormatExtended((*figure)->value, '.') : "");
    fields.push_back(smoothness.hitchRows ? std::to_string(*smoothness.hitchRows) : "");
    // JsonShort would write "null" for an absent share, which has no place in CSV, so absence is
    // checked first.
    fields.push_back(smoothness.hitchShare ? JsonShort(smoothness.hitchShare) : "");
    fields.push_back(std::to_string(smoothness.unreadableFrameTimes));
    for (const TimeBelow& below : smoothness.below) {
        fields.push_back(JsonShort(below.seconds));
        fields.push_back(below.share ? JsonShort(below.share) : "");
    }
    // A percentile without a value still takes its field, since the header has a name for it.
    for (const RowPercentile& percentile : statistics.percentiles)
        fields.push_back(percentile.value ? FormatExtended(percentile.value->value, '.') : "");
    return fields;
}

}  // namespace korvale::cli

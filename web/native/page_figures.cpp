/*
 * Turns the figures of an analysis into a JSON array whose entries pair a text for display with a
 * plain value. FigureList gathers them: Add and AddEntry build one object in last_, and Flush
 * closes it onto the growing array text. FiguresJson and RecordedJson add their figures in a fixed
 * order and finish with Close, which supplies the last bracket. An optional figure that is unset
 * still gets its entry, with N/A as text and null as value.
 */
#include "web/native/page_figures.h"

#include "analysis/numbers/format_extended.h"
#include "analysis/report/json_text.h"
#include "analysis/sessions/thousandths_list.h"

namespace korvale::web {
namespace {

using cli::JsonDouble;
using cli::JsonObject;
using cli::JsonString;

constexpr const char* kNoValue = "N/A";

class FigureList {
public:
    // `text` is quoted here, but `value` goes in as it stands, so it must already be JSON: a
    // written number or "null".
    FigureList& Add(const char* key, const std::string& text, const std::string& value) {
        last_ = JsonObject().Add("figure", JsonString(key)).Add("text", JsonString(text)).Add("value", value);
        return Flush();
    }
    FigureList& Add(const char* key, const std::optional<Figure>& figure) {
        return Add(key, figure ? figure->text : kNoValue, figure ? JsonDouble(figure->value) : "null");
    }
    // An entry of a list: its key ("percent", "fps") with the entry's number.
    FigureList& AddEntry(const char* key, const std::string& text, const std::string& value, const char* entryKey,
                         std::int64_t milli, char separator) {
        // The entry's number is written twice from the same thousandths: under entryKey with "."
        // whatever the page's language, and as the label with the page's separator.
        last_ = JsonObject()
                    .Add("figure", JsonString(key))
                    .Add("text", JsonString(text))
                    .Add("value", value)
                    .Add(entryKey, JsonString(ThousandthsText(milli, '.')))
                    .Add("label", JsonString(ThousandthsText(milli, separator)));
        return Flush();
    }
    std::string Close() { return text_ + "]"; }

private:
    FigureList& Flush() {
        // text_ starts as "[", so a length above 1 means that an entry is there already and a
        // comma must come before the next.
        text_ += (text_.size() > 1 ? "," : "") + last_.Close();
        return *this;
    }
    std::string text_ = "[";
    JsonObject last_;
};

// "13.4%", as korvale-cli's text writes a share.
std::string ShareText(const std::optional<Extended>& share, char separator) {
    // The share is a fraction: 0.134 times 100 is 13.4, written with one decimal and a percent
    // sign.
    return share ? RoundedText(*share * 100, 1, separator) + "%" : kNoValue;
}

std::string OptionalValue(const std::optional<Extended>& value) { return value ? JsonDouble(*value) : "null"; }

}  // namespace

std::string FiguresJson(const Statistics& statistics, const Smoothness& smoothness, char separator) {
    FigureList list;
    list.Add("samples", std::to_string(statistics.samples), std::to_string(statistics.samples));
    list.Add("minimum", statistics.minimum).Add("average", statistics.average).Add("maximum", statistics.maximum);
    list.Add("median", statistics.median).Add("low1", statistics.low1).Add("low01", statistics.low01);
    // Each percentile asked for gets an entry under the same key, so only "percent" and the label
    // tell them apart.
    for (const RowPercentile& percentile : statistics.percentiles)
        list.AddEntry("percentiles", percentile.value ? percentile.value->text : kNoValue,
                      percentile.value ? JsonDouble(percentile.value->value) : "null", "percent",
                      percentile.percentMilli, separator);
    list.Add("estLow1", smoothness.estLow1).Add("estLow01", smoothness.estLow01);
    const std::optional<std::int64_t>& hitches = smoothness.hitchRows;
    // A count of 0 is a value and shows as 0; only an unset count becomes N/A and null.
    list.Add("hitchRows", hitches ? std::to_string(*hitches) : kNoValue, hitches ? std::to_string(*hitches) : "null");
    // The text is a percentage but the value stays the fraction, so "13.4%" goes with 0.134.
    list.Add("hitchShare", ShareText(smoothness.hitchShare, separator), OptionalValue(smoothness.hitchShare));
    // The text joins both measures, so 12.5 seconds with a share of 0.134 read "12.5 s (13.4%)",
    // while the value holds the seconds alone.
    for (const TimeBelow& below : smoothness.below)
        list.AddEntry("below",
                      RoundedText(below.seconds, 1, separator) + " s (" + ShareText(below.share, separator) + ")",
                      JsonDouble(below.seconds), "fps", below.fpsMilli, separator);
    return list.Close();
}

std::string RecordedJson(const std::optional<RecordedFigures>& recorded) {
    FigureList list;
    if (recorded) {
        list.Add("recorded.minimum", recorded->minimum).Add("recorded.average", recorded->average);
        list.Add("recorded.maximum", recorded->maximum).Add("recorded.low1", recorded->low1);
        list.Add("recorded.low01", recorded->low01);
    }
    return list.Close();
}

}  // namespace korvale::web

/*
 * Ties each figure of a run to the place its value is read from, so that a comparison can loop
 * over a list of figures without knowing how a session is laid out. A figure has at most one
 * source: a member pointer into the statistics, one into the recorder's figures, or a reader
 * function. The fixed figures come from one static table, while the smoothness figures are built
 * from a model session, whose frame rates and percentiles decide which entries there are.
 */
#include "analysis/compare/run_figures.h"

#include "analysis/numbers/number_format.h"
#include "analysis/sessions/thousandths_list.h"

namespace korvale {

namespace {

std::optional<Extended> ValueOf(const std::optional<Figure>& figure) {
    return figure ? std::optional<Extended>(figure->value) : std::nullopt;
}

}  // namespace

std::optional<Extended> RunFigure::of(const ComparedRun& run) const {
    // A session whose header names none of the recorder's figures has none of them.
    static const RecordedFigures none;
    if (statistic != nullptr) return ValueOf(run.session.statistics.*statistic);
    if (recordedFigure != nullptr)
        return ValueOf((run.session.recorded ? *run.session.recorded : none).*recordedFigure);
    if (read) return read(run.session);
    // A figure with no source at all ends here, as SensorAverageFigure builds it; a table entry
    // added without a source would show the sensor's average too.
    return ValueOf(run.sensorAverage);
}

const std::vector<RunFigure>& RunFigures() {
    // The order matters: the outlier marks take the first entry as the average.
    static const std::vector<RunFigure> figures = {
        {"average", "Average", &Statistics::average},
        {"median", "Median", &Statistics::median},
        {"low1", "1% low of rows", &Statistics::low1},
        {"low01", "0.1% low of rows", &Statistics::low01},
        {"minimum", "Minimum", &Statistics::minimum},
        {"maximum", "Maximum", &Statistics::maximum},
        {"recordedAverage", "Recorded average", nullptr, &RecordedFigures::average},
        {"recordedMinimum", "Recorded minimum", nullptr, &RecordedFigures::minimum},
        {"recordedMaximum", "Recorded maximum", nullptr, &RecordedFigures::maximum},
        {"recordedLow1", "Recorded 1% low", nullptr, &RecordedFigures::low1},
        {"recordedLow01", "Recorded 0.1% low", nullptr, &RecordedFigures::low01},
    };
    return figures;
}

std::vector<RunFigure> SmoothnessFigures(const SessionResult& model) {
    std::vector<RunFigure> figures = {
        {"estLow1", "1% low (est.)", nullptr, nullptr,
         [](const SessionResult& run) { return ValueOf(run.smoothness.estLow1); }},
        {"estLow01", "0.1% low (est.)", nullptr, nullptr,
         [](const SessionResult& run) { return ValueOf(run.smoothness.estLow01); }},
        {"hitchPercent", "Hitches, % of rows", nullptr, nullptr,
         [](const SessionResult& run) -> std::optional<Extended> {
             if (!run.smoothness.hitchShare) return std::nullopt;
             // The share is a fraction, so 0.25 reads as 25 percent.
             return *run.smoothness.hitchShare * 100;
         }},
    };
    // Found by frame rate and percent, not by place: every run of a
    // comparison is analysed with the same lists, but the value says which.
    for (const TimeBelow& below : model.smoothness.below) {
        // Copied so that the reader holds the number itself and stays valid after `model` is gone.
        const std::int64_t milli = below.fpsMilli;
        // The key is built with '.' under every setting, so it can serve as a fixed name; only the
        // label follows DecimalSeparator().
        figures.push_back({"below" + ThousandthsText(milli, '.') + "Seconds",
                           "Seconds below " + ThousandthsText(milli, DecimalSeparator()) + " FPS", nullptr, nullptr,
                           [milli](const SessionResult& run) -> std::optional<Extended> {
                               for (const TimeBelow& entry : run.smoothness.below)
                                   if (entry.fpsMilli == milli) return entry.seconds;
                               return std::nullopt;
                           }});
    }
    for (const RowPercentile& percentile : model.statistics.percentiles) {
        const std::int64_t milli = percentile.percentMilli;
        figures.push_back({"low" + ThousandthsText(milli, '.') + "Percent",
                           ThousandthsText(milli, DecimalSeparator()) + "% low of rows", nullptr, nullptr,
                           [milli](const SessionResult& run) -> std::optional<Extended> {
                               for (const RowPercentile& entry : run.statistics.percentiles)
                                   if (entry.percentMilli == milli) return ValueOf(entry.value);
                               // Absent rather than 0, so that a comparison drops the figure
                               // instead of averaging in a false value.
                               return std::nullopt;
                           }});
    }
    return figures;
}

RunFigure SensorAverageFigure(const std::string& sensor) { return {"sensorAverage", sensor + " average"}; }

}  // namespace korvale

#include "analysis/compare/run_figures.h"

namespace korvale {

const std::optional<Figure>& RunFigure::of(const ComparedRun& run) const {
    // A session whose header names none of the recorder's figures has none of them.
    static const RecordedFigures none;
    if (statistic != nullptr) return run.session.statistics.*statistic;
    if (recordedFigure != nullptr) return (run.session.recorded ? *run.session.recorded : none).*recordedFigure;
    return run.sensorAverage;
}

const std::vector<RunFigure>& RunFigures() {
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

RunFigure SensorAverageFigure(const std::string& sensor) { return {"sensorAverage", sensor + " average"}; }

}  // namespace korvale

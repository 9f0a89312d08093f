#pragma once
// The figures of a run that a comparison sets side by side: those of the
// session analysis, then the recorder's own, and a sensor's average where
// one is compared.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale {

struct ComparedRun {
    std::string file;
    SessionResult session;
    // Whether the run's average lies more than kOutlierShare away from the
    // median run average of its set; absent for a run without samples,
    // which is left out of its set's figures.
    std::optional<bool> outlier;
    // Where a sensor is compared: its average over the run's rows after the
    // drops, absent where none of its values read or where the run's header
    // does not name it (`sensorMissing`).
    std::optional<Figure> sensorAverage;
    bool sensorMissing = false;
};

struct RunFigure {
    std::string key;    // as korvale-cli's session output names it: "average", "low1", "recordedAverage"
    std::string label;  // for a heading: "Average", "1% low", "Recorded average"
    // Where the run holds it: one of its session's statistics, or of the
    // recorder's figures, which not every log holds, or read off its session
    // by `read` (the smoothness figures); none of them for the compared
    // sensor's average.
    std::optional<Figure> Statistics::*statistic = nullptr;
    std::optional<Figure> RecordedFigures::*recordedFigure = nullptr;
    std::function<std::optional<Extended>(const SessionResult&)> read = nullptr;

    bool recorded() const { return recordedFigure != nullptr; }
    // The run's value, exactly as its analysis gave it.
    std::optional<Extended> of(const ComparedRun& run) const;
};

// Every figure in the order shown: average, median, 1% low, 0.1% low,
// minimum, maximum, then the recorder's average, minimum, maximum and lows.
const std::vector<RunFigure>& RunFigures();

// The smoothness figures that the runs analysed as `model` was hold: the
// estimated 1% and 0.1% lows ("estLow1", "estLow01"), the hitches in percent
// of the rows ("hitchPercent"), the seconds below each frame rate
// ("below30Seconds") and each percentile of the rows asked for
// ("low5Percent"), as korvale-cli's session CSV names them.
std::vector<RunFigure> SmoothnessFigures(const SessionResult& model);

// The average of the sensor named `sensor`: key "sensorAverage", label
// "NAME average".
RunFigure SensorAverageFigure(const std::string& sensor);

}  // namespace korvale

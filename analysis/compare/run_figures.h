#pragma once
// The figures of a run that a comparison sets side by side: those of the
// session analysis, then the recorder's own.

#include <optional>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale {

struct RunFigure {
    const char* key;    // as korvale-cli's session output names it: "average", "low1", "recordedAverage"
    const char* label;  // for a heading: "Average", "1% low", "Recorded average"
    // Where the session holds it: one of its statistics, or of the recorder's
    // figures, which not every log holds.
    std::optional<Figure> Statistics::*statistic = nullptr;
    std::optional<Figure> RecordedFigures::*recordedFigure = nullptr;

    bool recorded() const { return recordedFigure != nullptr; }
    // The session's value, exactly as its analysis gave it.
    const std::optional<Figure>& of(const SessionResult& session) const;
};

// Every figure in the order shown: average, median, 1% low, 0.1% low,
// minimum, maximum, then the recorder's average, minimum, maximum and lows.
const std::vector<RunFigure>& RunFigures();

}  // namespace korvale

#pragma once
// Sets of runs side by side. A run is one session of one log, analysed as
// alone; a set is a named list of logs, and its runs are all their sessions.
// Each set gets the spread of its runs' figures and, against the baseline
// set, the difference of the means with its interval and a verdict.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/base/errors.h"
#include "analysis/compare/run_figures.h"
#include "analysis/compare/spread.h"
#include "analysis/compare/versus_baseline.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// A set that holds no run, or a baseline that names no set.
class ESetWithoutRuns : public Exception {
public:
    using Exception::Exception;
};
class EUnknownSet : public Exception {
public:
    using Exception::Exception;
};

// A log of a set with the sessions its analysis found.
struct AnalysedLog {
    std::string file;
    SessionResults sessions;
    // Where a sensor is compared: the sessions of its column read as the
    // frame rate's (SensorSessionsOfFile), matched to `sessions` by number;
    // absent where no header of the log names the sensor.
    std::optional<SessionResults> sensorSessions = std::nullopt;
};

struct SetOfLogs {
    std::string name;
    std::vector<AnalysedLog> logs;
};

constexpr double kOutlierShare = 0.05;

struct SetFigure {
    std::optional<Spread> spread;  // absent where no run of the set has samples
    std::optional<Versus> versus;  // absent for the baseline and where either spread is
};

struct ComparedSet {
    std::string name;
    std::vector<std::string> files;
    std::vector<ComparedRun> runs;
    std::vector<SetFigure> figures;  // one for each of Comparison::figures
};

struct Comparison {
    // The six figures of the session analysis, the compared sensor's
    // average, the smoothness figures where asked for, and those of the
    // recorder that every run with samples holds.
    std::vector<RunFigure> figures;
    std::string sensor;  // the compared sensor's name, empty for none
    size_t baseline = 0;
    std::vector<ComparedSet> sets;
};

// Compares `sets` against the one named `baseline`, or the first where it is
// empty, with the average of the sensor named `sensor` among the figures
// unless it is empty, and where `smoothness`, the smoothness figures that
// every run with samples holds (SmoothnessFigures). Fails with
// ESetWithoutRuns naming the first set whose logs hold no session, and with
// EUnknownSet.
Comparison CompareSets(std::vector<SetOfLogs> sets, const std::string& baseline, const std::string& sensor = "",
                       bool smoothness = false);

}  // namespace korvale

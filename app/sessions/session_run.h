#pragma once
// One session analysis of the window's log, made off the window's thread as
// Analyze asks for it: the figures, the graph's rows, the sensors where their
// page is shown and the lanes under the frame rate, with the version of the
// text it was made from; and the lane that a later choice of sensor reads.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/base/work_progress.h"
#include "analysis/sensors/sensor_model.h"
#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "app/graph/session_series.h"
#include "app/sessions/lane_rows.h"

// What an Analyze is asked for, gathered from the lists on the window's thread.
struct AnalysisRequest {
    korvale::SessionOptions options;
    // Every other column too, for the Sensors page: many times the cost of the
    // frame rate alone, so only while that page is shown.
    bool sensors = false;
    std::optional<korvale::ColumnRequest> sensor;  // the Graph page's lane
    std::vector<LaneColumn> flags;
};

struct AnalysisRun {
    korvale::SessionAnalysis analysis;
    graph::SessionSeries series;
    korvale::SessionOptions options;
    std::optional<korvale::SensorAnalysis> sensors;  // where asked for
    LaneRows lanes;
    std::uint64_t textVersion = 0;  // of the log it was made from
};

// Analyses `log` as `request` asks, on any thread; throws the analysis's
// failures, and WorkCancelled when `progress` is cancelled.
AnalysisRun RunAnalysis(const korvale::LogText& log, const AnalysisRequest& request, korvale::WorkProgress* progress);

// What reading the Sensor list's entry for the lane under the frame rate
// takes: the log analysed, its options and the column (none for "None").
struct LaneRequest {
    const korvale::LogText* log = nullptr;
    korvale::SessionOptions options;
    std::optional<korvale::ColumnRequest> sensor;
};

// Reads the lane that `request` asks for, on any thread (a pass over the log);
// throws as RunAnalysis does.
std::optional<SensorRows> ReadLane(const LaneRequest& request, korvale::WorkProgress* progress);

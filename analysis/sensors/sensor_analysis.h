#pragma once
// The session analysis with the sensors beside it, in one pass over the log:
// what korvale-cli's --sensors and the window's Sensors page ask for.

#include <cstddef>
#include <string>

#include "analysis/sensors/sensor_model.h"
#include "analysis/sensors/sensor_walk.h"
#include "analysis/sessions/session_analysis.h"

namespace korvale {

struct AnalysisWithSensors {
    SessionAnalysis sessions;
    SensorAnalysis sensors;
};

// How many sums the dips keep per session at most: 16 MiB of them.
constexpr size_t kDipCellBudget = size_t{1} << 20;

// As AnalyzeSessions and AnalyzeSessionsOfFile, with their failures.
AnalysisWithSensors AnalyzeWithSensors(const LogText& log, const SessionOptions& options,
                                       SessionRowSink* sink = nullptr, WorkProgress* progress = nullptr,
                                       size_t dipCellBudget = kDipCellBudget, size_t rowsABatch = kSensorRowsABatch);
AnalysisWithSensors AnalyzeFileWithSensors(const std::string& fileName, const SessionOptions& options,
                                           size_t chunkSize = kSessionReadChunk, size_t dipCellBudget = kDipCellBudget,
                                           size_t rowsABatch = kSensorRowsABatch);

}  // namespace korvale

/*
 * Runs the session analysis with a sensor walk attached, so that sessions and sensors come from
 * one pass over the log. The walk gathers its data while the sessions are analysed, and the sensor
 * figures are then worked out from both. One entry takes a log's text, the other reads a file in
 * chunks.
 */
#include "analysis/sensors/sensor_analysis.h"

#include "analysis/sensors/sensor_figures.h"

namespace korvale {

AnalysisWithSensors AnalyzeWithSensors(const LogText& log, const SessionOptions& options, SessionRowSink* sink,
                                       WorkProgress* progress, size_t dipCellBudget, size_t rowsABatch) {
    SensorWalk walk(dipCellBudget, rowsABatch);
    AnalysisWithSensors result;
    result.sessions = AnalyzeSessions(log, options, sink, progress, &walk);
    // Must follow the analysis: before it the walk has seen no rows and there are no sessions to
    // go with them.
    result.sensors = SensorFigures(walk.Walked(), result.sessions, options.decimalSeparator);
    return result;
}

AnalysisWithSensors AnalyzeFileWithSensors(const std::string& fileName, const SessionOptions& options, size_t chunkSize,
                                           size_t dipCellBudget, size_t rowsABatch) {
    SensorWalk walk(dipCellBudget, rowsABatch);
    AnalysisWithSensors result;
    // The two nulls stand for the row sink and the progress, which this entry does not offer.
    result.sessions = AnalyzeSessionsOfFile(fileName, options, chunkSize, nullptr, nullptr, &walk);
    result.sensors = SensorFigures(walk.Walked(), result.sessions, options.decimalSeparator);
    return result;
}

}  // namespace korvale

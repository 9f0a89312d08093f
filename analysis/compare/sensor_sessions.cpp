/*
 * Runs the session analysis on the sensor's column, requested by name, and turns only the failure
 * to find that column into an absent result; other failures pass through to the caller.
 */
#include "analysis/compare/sensor_sessions.h"

namespace korvale {

std::optional<SessionResults> SensorSessionsOfFile(const std::string& file, const SessionOptions& options,
                                                   const std::string& sensor, WorkProgress* progress) {
    try {
        return AnalyzeSessionsOfFile(file,
                                     SensorColumnOptions(options, ColumnRequest{ColumnRequest::Kind::Name, 0, sensor}),
                                     kSessionReadChunk, nullptr, progress)
            .sessions;
    } catch (const EColumnNotFound&) {
        return std::nullopt;
    }
}

}  // namespace korvale

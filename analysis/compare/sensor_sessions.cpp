#include "analysis/compare/sensor_sessions.h"

namespace korvale {

SessionOptions SensorColumnOptions(const SessionOptions& options, const std::string& sensor) {
    SessionOptions read = options;
    read.column = ColumnRequest{ColumnRequest::Kind::Name, 0, sensor};
    read.unreadableIsNoValue = true;
    read.smoothness = SmoothnessOptions{std::nullopt, {}, {}};
    return read;
}

std::optional<SessionResults> SensorSessionsOfFile(const std::string& file, const SessionOptions& options,
                                                   const std::string& sensor, WorkProgress* progress) {
    try {
        return AnalyzeSessionsOfFile(file, SensorColumnOptions(options, sensor), kSessionReadChunk, nullptr, progress)
            .sessions;
    } catch (const EColumnNotFound&) {
        return std::nullopt;
    }
}

}  // namespace korvale

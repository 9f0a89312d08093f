#pragma once
// A sensor's column read over the same rows as the frame rate, for its
// average per run in a comparison: a session analysis of that column alone,
// far cheaper than the analysis of every sensor.

#include <optional>
#include <string>

#include "analysis/sessions/session_analysis.h"

namespace korvale {

// The sessions of `file` with the sensor's figures, numbered as its frame
// rate's; absent where no header of the file names the sensor. Fails as
// AnalyzeSessionsOfFile does otherwise, and reports to `progress` as it does.
std::optional<SessionResults> SensorSessionsOfFile(const std::string& file, const SessionOptions& options,
                                                   const std::string& sensor, WorkProgress* progress = nullptr);

}  // namespace korvale

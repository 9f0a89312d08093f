#pragma once
// The rows the Graph page draws beside the frame rate: a chosen sensor's and
// the limit flags', each from a session analysis of its column with the
// frame rate's drops, so that their rows match the frame rate's one to one.
// Each column is a pass over the log (about a second a gigabyte); all of
// them run here, in one call that may move off the window's thread.

#include <optional>
#include <string>
#include <vector>

#include "analysis/base/work_progress.h"
#include "analysis/sessions/session_model.h"
#include "analysis/text/log_text.h"
#include "app/graph/flag_rows.h"
#include "app/graph/session_series.h"

struct SensorRows {
    graph::SessionSeries series;
    korvale::LogColumn column;  // as the first session that holds it names it
};

struct NamedFlagRows {
    std::string name;
    graph::FlagRows rows;
};

struct LaneRows {
    std::optional<SensorRows> sensor;  // absent where none was asked for
    std::vector<NamedFlagRows> flags;  // those asked for that hold only 0 and 1
};

// A column asked for by the window's lists, and its name.
struct LaneColumn {
    korvale::ColumnRequest request;
    std::string name;
};

// Reads `sensor` and each of `flags` with the drops and decimal separator of
// `options`, the frame rate's. Throws as AnalyzeSessions does, but a value
// that does not read is no value here. The passes share what is left of
// `progress` after what it has done, and stop when it is cancelled.
LaneRows ReadLaneRows(const korvale::LogText& log, const korvale::SessionOptions& options,
                      const std::optional<korvale::ColumnRequest>& sensor, const std::vector<LaneColumn>& flags,
                      korvale::WorkProgress* progress = nullptr);

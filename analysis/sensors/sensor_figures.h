#pragma once
// The sensors' figures from what the walk gathered: per session with the
// names of its final header, and pooled, columns joined by name.

#include <vector>

#include "analysis/sensors/sensor_model.h"
#include "analysis/sensors/sensor_walk.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// `walked.sessions` and `analysis.sessions` are in the same order, one for
// one; the pool takes the tallies of the sessions it does not hold yet.
SensorAnalysis SensorFigures(WalkedLog& walked, const SessionAnalysis& analysis, char separator);

}  // namespace korvale

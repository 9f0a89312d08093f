#pragma once
// How korvale-cli writes the session analysis of one log.

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/sensors/sensor_model.h"
#include "analysis/sessions/session_analysis.h"

namespace korvale::cli {

// What of an analysis is shown: the result at the top (all sessions pooled,
// or one session) and the sessions that get a block or a row of their own.
struct SessionSelection {
    const Statistics* top = nullptr;
    const SessionResult* single = nullptr;  // the session shown at the top, when one is
    std::vector<const SessionResult*> sessions;
};

void PrintSessionText(std::FILE* out, const SessionAnalysis& analysis, const SessionSelection& selection);
// With `sensors`, each object also holds the sensors' keys.
void PrintSessionJson(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                      const SessionSelection& selection, const SensorAnalysis* sensors = nullptr);
void PrintCsvHeader(std::FILE* out, const SmoothnessOptions& options);
void PrintSessionCsv(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                     const SessionSelection& selection);
void PrintSessionList(std::FILE* out, const SessionAnalysis& analysis);

}  // namespace korvale::cli

#pragma once
// How korvale-cli writes the session analysis of one log.

#include <cstdint>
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

// The lines that say which column and frame-time column were read and how
// they were chosen ("Column: 3 Framerate (FPS), by name"), for all sessions
// pooled and for one, without a line break at the end.
std::string PooledColumnLines(const SessionAnalysis& analysis);
std::string SessionColumnLines(const SessionResult& session);

void PrintSessionText(std::FILE* out, const SessionAnalysis& analysis, const SessionSelection& selection);
// With `sensors`, each object also holds the sensors' keys.
void PrintSessionJson(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                      const SessionSelection& selection, const SensorAnalysis* sensors = nullptr);
// The names of a log's CSV columns.
std::vector<std::string> CsvHeaderNames(const SmoothnessOptions& options);
// With `extraNames` after a log's columns, for rows of captures beside the logs.
void PrintCsvHeader(std::FILE* out, const SmoothnessOptions& options, const std::vector<std::string>& extraNames = {});
// `emptyFields` after each row, where the header holds the columns of captures too.
void PrintSessionCsv(std::FILE* out, const std::string& file, const SessionAnalysis& analysis,
                     const SessionSelection& selection, size_t emptyFields = 0);
void PrintSessionList(std::FILE* out, const SessionAnalysis& analysis);

}  // namespace korvale::cli

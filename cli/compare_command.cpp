#include "cli/compare_command.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/base/error_text.h"
#include "analysis/compare/run_comparison.h"
#include "analysis/compare/run_selection.h"
#include "analysis/compare/sensor_sessions.h"
#include "analysis/sessions/session_analysis.h"
#include "analysis/report/compare_report.h"
#include "analysis/report/file_messages.h"
#include "cli/exit_status.h"

namespace korvale::cli {
namespace {

// Says which runs of `log` the sensor is not in: they are left out of its
// average, which must not pass unnoticed. A log without it at all is told
// once every log is read, for none having it is an error.
void ReadSensor(AnalysedLog& log, const SessionOptions& options, const std::string& sensor) {
    log.sensorSessions = SensorSessionsOfFile(log.file, options, sensor);
    if (!log.sensorSessions) return;
    for (const SessionResult& session : *log.sensorSessions)
        if (session.column.how == ColumnHow::Missing)
            std::fprintf(stderr,
                         "The sensor '%s' is not in session %d of %s: the run is left out of the sensor's average\n",
                         sensor.c_str(), session.number, log.file.c_str());
}

}  // namespace

int CompareLogs(const Options& options) {
    const SessionOptions sessionOptions = AnalysisOptions(options);
    std::vector<SetOfLogs> sets;
    // A log whose runs go to several sets is read once.
    std::map<std::string, AnalysedLog> analysed;
    std::vector<std::string> readOrder;  // the files of `analysed`, as the command line gives them
    int status = kSuccess;
    for (const SelectedSet& selected : SetsToCompare(options)) {
        SetOfLogs& set = sets.emplace_back(SetOfLogs{selected.name, {}});
        for (const LogSelection& selection : selected.logs) {
            const std::string& file = selection.file;
            try {
                auto read = analysed.find(file);
                if (read == analysed.end()) {
                    AnalysedLog log{file, AnalyzeSessionsOfFile(file, sessionOptions).sessions};
                    if (!options.compareSensor.empty()) ReadSensor(log, sessionOptions, options.compareSensor);
                    if (log.sessions.empty()) {
                        std::fprintf(stderr, "No data lines found in %s\n", file.c_str());
                        if (status == kSuccess) status = kNoDataLines;
                    }
                    read = analysed.emplace(file, std::move(log)).first;
                    readOrder.push_back(file);
                }
                AnalysedLog log = read->second;
                log.sessions = SelectSessions(std::move(log.sessions), selection);
                // As alone, a column read for want of a frame-rate column warns but passes.
                std::fputs(StandInColumnLines(file, log.sessions).c_str(), stderr);
                // As alone, each run without samples says why, and a log whose
                // runs have none gives the status of no data lines.
                std::fputs(NoSampleLines(file, log.sessions).c_str(), stderr);
                const bool anySamples =
                    std::any_of(log.sessions.begin(), log.sessions.end(),
                                [](const SessionResult& run) { return run.statistics.samples > 0; });
                if (!log.sessions.empty() && !anySamples && status == kSuccess) status = kNoDataLines;
                set.logs.push_back(std::move(log));
            } catch (const ENoSuchSession& failure) {
                SayAbout(stderr, file, failure.what());
                if (!options.keepGoing) return kFailure;
                status = kFailure;
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "%s\n", ErrorBoxText(failure.what()).c_str());
                if (!options.keepGoing) return kFailure;
                status = kFailure;
            }
        }
    }

    if (!options.compareSensor.empty()) {
        std::vector<std::string> without;
        for (const std::string& file : readOrder)
            if (!analysed.at(file).sensorSessions) without.push_back(file);
        if (!readOrder.empty() && without.size() == readOrder.size()) {
            std::string files;
            for (const std::string& file : without) files += (files.empty() ? "" : ", ") + file;
            std::fprintf(stderr, "korvale-cli: no log has a column named '%s' (%s); --list shows a log's columns\n",
                         options.compareSensor.c_str(), files.c_str());
            return kFailure;
        }
        for (const std::string& file : without)
            std::fprintf(stderr, "The sensor '%s' is not in %s: its runs are left out of the sensor's average\n",
                         options.compareSensor.c_str(), file.c_str());
    }

    Comparison comparison;
    try {
        // With the smoothness figures: korvale-cli analyses each run with --below and --percentile.
        comparison = CompareSets(std::move(sets), options.baseline, options.compareSensor, true);
    } catch (const Exception& failure) {
        std::fprintf(stderr, "korvale-cli: %s\n", failure.what());
        return kBadArguments;
    }
    if (options.json)
        PrintComparisonJson(stdout, comparison);
    else if (options.csv)
        PrintComparisonCsv(stdout, comparison);
    else
        PrintComparisonText(stdout, comparison);
    return status;
}

}  // namespace korvale::cli

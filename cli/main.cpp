// korvale-cli: the frame-rate statistics of monitoring logs, for scripts.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/captures/capture_file.h"
#include "analysis/report/capture_report.h"
#include "cli/arguments.h"
#include "cli/capture_command.h"
#include "cli/compare_command.h"
#include "cli/exit_status.h"
#include "analysis/report/file_messages.h"
#include "analysis/base/error_text.h"
#include "analysis/base/errors.h"
#include "analysis/classic/frame_rate_stream.h"
#include "analysis/compare/run_selection.h"
#include "analysis/numbers/number_format.h"
#include "cli/options.h"
#include "analysis/report/report.h"
#include "analysis/sensors/sensor_analysis.h"
#include "analysis/sessions/session_analysis.h"
#include "analysis/report/sensor_report.h"
#include "analysis/report/session_report.h"

namespace {

using korvale::cli::kBadArguments;
using korvale::cli::kFailure;
using korvale::cli::kNoDataLines;
using korvale::cli::kSuccess;
using korvale::cli::Options;

// Says what went wrong with the file, on stderr and, where `json`, as its object.
int Fail(const std::string& file, const std::string& message, int status, bool json) {
    korvale::cli::SayAbout(stderr, file, message);
    if (json) korvale::cli::PrintJsonFailure(stdout, file, message);
    return status;
}

int AnalyzeClassic(const std::string& file, const Options& options) {
    // Read in chunks and not kept: the window holds the text, a script needs only the numbers.
    const auto result =
        korvale::AnalyzeFrameRatesOfFile(file, options.dropFirst, options.dropLast, korvale::DecimalSeparator());
    if (!result) return Fail(file, korvale::cli::kNoDataLinesFound, kNoDataLines, options.json);
    if (options.json)
        korvale::cli::PrintJson(stdout, file, *result);
    else
        korvale::cli::PrintText(stdout, *result);
    return kSuccess;
}

int ListSessions(const std::string& file) {
    const korvale::SessionAnalysis analysis = korvale::ListSessionsOfFile(file);
    if (analysis.sessions.empty()) return Fail(file, korvale::cli::kNoDataLinesFound, kNoDataLines, false);
    korvale::cli::PrintSessionList(stdout, analysis);
    return kSuccess;
}

// A row per session and column; the pooled rows too where all sessions are shown.
void PrintSensorCsv(const std::string& file, const korvale::SensorAnalysis& sensors,
                    const korvale::cli::SessionSelection& selection) {
    for (const korvale::SessionResult* session : selection.sessions)
        korvale::cli::PrintSensorCsv(stdout, file, std::to_string(session->number),
                                     sensors.sessions[static_cast<size_t>(session->number - 1)]);
    if (!selection.single) korvale::cli::PrintSensorCsv(stdout, file, "all", sensors.pooled);
}

void PrintSensorText(const korvale::SensorAnalysis& sensors, const korvale::cli::SessionSelection& selection) {
    if (selection.single)
        return korvale::cli::PrintSensorText(stdout,
                                             "\nSensors of session " + std::to_string(selection.single->number) + ":",
                                             sensors.sessions[static_cast<size_t>(selection.single->number - 1)]);
    korvale::cli::PrintSensorText(stdout, "\nSensors of all sessions:", sensors.pooled);
    for (const korvale::SessionResult* session : selection.sessions)
        korvale::cli::PrintSensorText(stdout, "\nSensors of session " + std::to_string(session->number) + ":",
                                      sensors.sessions[static_cast<size_t>(session->number - 1)]);
}

// "No data lines found", and where the file holds no log record either, what Korvale reads.
std::string NoDataLinesMessage(const std::string& file) {
    if (korvale::RecogniseFile(file).logRecords) return korvale::cli::kNoDataLinesFound;
    return std::string(korvale::cli::kNoDataLinesFound) + ": neither a log nor a capture. " +
           korvale::WhatKorvaleReads();
}

int AnalyzeSessions(const std::string& file, const Options& options, size_t csvCaptureColumns) {
    const korvale::SessionOptions sessionOptions = korvale::cli::AnalysisOptions(options);
    // The sensors cost a read of every value: only when asked.
    korvale::AnalysisWithSensors both;
    if (options.sensors)
        both = korvale::AnalyzeFileWithSensors(file, sessionOptions);
    else
        both.sessions = korvale::AnalyzeSessionsOfFile(file, sessionOptions);
    const korvale::SessionAnalysis& analysis = both.sessions;
    const korvale::SensorAnalysis* sensors = options.sensors ? &both.sensors : nullptr;

    korvale::cli::SessionSelection selection;
    if (options.sessions == Options::Sessions::Number) {
        const auto count = analysis.sessions.size();
        if (static_cast<size_t>(options.sessionNumber) > count)
            return Fail(file, korvale::NoSuchSessionText(options.sessionNumber, count), kFailure, options.json);
        selection.single = &analysis.sessions[static_cast<size_t>(options.sessionNumber - 1)];
        selection.top = &selection.single->statistics;
        selection.sessions = {selection.single};
    } else {
        selection.top = &analysis.pooled;
        // Text shows a block per session only where there is more than one to tell apart.
        const bool blocks =
            options.json || options.csv || options.sessions == Options::Sessions::Each || analysis.sessions.size() > 1;
        if (blocks)
            for (const korvale::SessionResult& session : analysis.sessions) selection.sessions.push_back(&session);
    }
    if (options.json)
        korvale::cli::PrintSessionJson(stdout, file, analysis, selection, sensors);
    else if (options.csv && sensors)
        PrintSensorCsv(file, *sensors, selection);
    else if (options.csv)
        korvale::cli::PrintSessionCsv(stdout, file, analysis, selection, csvCaptureColumns);
    else
        korvale::cli::PrintSessionText(stdout, analysis, selection);
    if (sensors && !options.json && !options.csv) PrintSensorText(*sensors, selection);
    if (const std::string warning = korvale::cli::StandInColumnWarning(analysis, selection.single); !warning.empty())
        korvale::cli::SayAbout(stderr, file, warning);
    // Written at once: stderr writes each call.
    std::fputs(korvale::cli::NoSampleLines(file, analysis, selection.single).c_str(), stderr);
    // The file's object, with its nulls, is printed already.
    if (analysis.sessions.empty()) return Fail(file, NoDataLinesMessage(file), kNoDataLines, false);
    return selection.top->samples > 0 ? kSuccess : kNoDataLines;
}

// The CSV columns of logs and of captures, where both are in one header.
struct CsvColumns {
    size_t log = 0;      // of a log's rows
    size_t capture = 0;  // after them, of a capture's rows; 0 without captures among the files
};

// Analyses one file and prints its block; returns the file's exit status.
int AnalyzeFile(const std::string& file, const Options& options, const CsvColumns& csv) {
    try {
        if (korvale::RecogniseCaptureFile(file)) return korvale::cli::AnalyzeCapture(file, options, csv.log);
        if (options.classic) return AnalyzeClassic(file, options);
        if (options.list) return ListSessions(file);
        return AnalyzeSessions(file, options, csv.capture);
    } catch (const std::exception& failure) {
        return Fail(file, korvale::ErrorBoxText(failure.what()), kFailure, options.json);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = korvale::cli::ParseOptions(korvale::cli::Utf8Arguments(argc, argv), error);
    if (!options) {
        std::fprintf(stderr, "korvale-cli: %s\n%s", error.c_str(), korvale::cli::UsageHint().c_str());
        return kBadArguments;
    }
    if (options->help) {
        std::fputs(korvale::cli::HelpText().c_str(), stdout);
        return kSuccess;
    }
    if (options->version) {
        std::printf("korvale-cli %s\n", KORVALE_VERSION);
        return kSuccess;
    }

    korvale::ReadDecimalSeparatorFromLocale();
    if (options->compare) return korvale::cli::CompareLogs(*options);
    const bool several = options->files.size() > 1;
    CsvColumns csv;
    if (options->csv && options->sensors) {
        korvale::cli::PrintSensorCsvHeader(stdout);
    } else if (options->csv) {
        // A capture's figures take columns of their own after a log's.
        const bool captures = std::any_of(options->files.begin(), options->files.end(), [](const std::string& file) {
            try {
                return korvale::RecogniseCaptureFile(file).has_value();
            } catch (const std::exception&) {
                return false;  // said when the file's turn comes
            }
        });
        csv.log = korvale::cli::CsvHeaderNames(options->smoothness).size();
        const std::vector<std::string> captureNames =
            captures ? korvale::cli::CaptureCsvHeader() : std::vector<std::string>();
        csv.capture = captureNames.size();
        korvale::cli::PrintCsvHeader(stdout, options->smoothness, captureNames);
    }
    bool anyFailure = false;
    bool anyWithoutData = false;
    for (const std::string& file : options->files) {
        if (several && !options->json && !options->csv) {
            std::printf("== %s\n", file.c_str());
            std::fflush(stdout);
        }
        const int status = AnalyzeFile(file, *options, csv);
        std::fflush(stdout);
        anyFailure |= status == kFailure;
        anyWithoutData |= status == kNoDataLines;
    }
    if (anyFailure) return kFailure;
    return anyWithoutData ? kNoDataLines : kSuccess;
}

#pragma once
// What korvale-cli says about a file on stderr, and with --json as the file's
// object: each names the file, so that a script analysing many can tell
// which one it is about.

#include <cstdio>
#include <string>

#include "analysis/sessions/session_analysis.h"

namespace korvale::cli {

// What is said of a file without a data line to analyse.
constexpr const char* kNoDataLinesFound = "No data lines found";

// "korvale-cli: FILE: MESSAGE" and a line break.
std::string AboutLine(const std::string& file, const std::string& message);
// Writes that line.
void SayAbout(std::FILE* err, const std::string& file, const std::string& message);

// {"file":...,"error":...,"line":...}: the object of a file that failed, the
// line of the log where the message names one, else null.
void PrintJsonFailure(std::FILE* out, const std::string& file, const std::string& message);

// Where the shown sessions read the first column for want of a frame-rate
// column: the warning that says so; else empty. `single` is the session shown
// alone, or null for all.
std::string StandInColumnWarning(const SessionAnalysis& analysis, const SessionResult* single);

// A line for each run of `file` that read the first column, naming its
// session, as a comparison of runs gives them.
std::string StandInColumnLines(const std::string& file, const SessionResults& runs);

// A line for each shown session without a sample and why ("session 2 has no
// samples: all 14 rows dropped"), a run of sessions alike in one line
// ("sessions 1 to 40 have ..."), as a log of thousands of short sessions has.
// `single` is the session shown alone, or null for all.
std::string NoSampleLines(const std::string& file, const SessionAnalysis& analysis, const SessionResult* single);
// The same of `sessions`, such as the runs of a comparison.
std::string NoSampleLines(const std::string& file, const SessionResults& sessions);

}  // namespace korvale::cli

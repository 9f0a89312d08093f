#pragma once
// What korvale-cli says on stderr about a file: each line names the file, so
// that a script analysing many can tell which one it is about.

#include <cstdio>
#include <string>

#include "analysis/sessions/session_analysis.h"

namespace korvale::cli {

// "korvale-cli: FILE: MESSAGE" and a line break.
void SayAbout(std::FILE* err, const std::string& file, const std::string& message);

// Where the shown sessions read the first column for want of a frame-rate
// column: the warning that says so; else empty. `single` is the session shown
// alone, or null for all.
std::string StandInColumnWarning(const SessionAnalysis& analysis, const SessionResult* single);

}  // namespace korvale::cli

#pragma once
// korvale-cli on a frame-time capture: its runs' exact figures as text, JSON,
// CSV or a list.

#include <string>

#include "analysis/captures/capture_model.h"
#include "cli/options.h"

namespace korvale::cli {

// The capture's options from the command line: its frame-time column by
// name, the drops only where they were given (a capture's are 0), the
// frame rates to count the time below and the percentiles. Empty `error`
// where they read.
CaptureOptions CaptureOptionsOf(const Options& options, std::string& error);

// Analyses the capture in `file` and prints it; returns the file's exit status.
int AnalyzeCapture(const std::string& file, const Options& options, size_t csvLogColumns);

}  // namespace korvale::cli

#pragma once
// How korvale-cli writes the analysis of a frame-time capture: text, JSON
// with the keys a checker reads (per run and for all runs), CSV rows and the
// list of runs.

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/captures/capture_model.h"

namespace korvale::cli {

// The runs shown beside the top result: every run, or one chosen alone.
struct CaptureSelection {
    const CaptureRun* single = nullptr;  // the run shown at the top, when one is
    std::vector<const CaptureRun*> runs;
};

void PrintCaptureText(std::FILE* out, const CaptureAnalysis& analysis, const CaptureSelection& selection);
void PrintCaptureJson(std::FILE* out, const std::string& file, const CaptureAnalysis& analysis,
                      const CaptureSelection& selection);
// The columns a capture's CSV rows add after a log's.
std::vector<std::string> CaptureCsvHeader();
// A row per run and one for all runs, `logColumns` empty fields first where
// the header starts with a log's columns.
void PrintCaptureCsv(std::FILE* out, const std::string& file, const CaptureAnalysis& analysis,
                     const CaptureSelection& selection, size_t logColumns);
void PrintCaptureList(std::FILE* out, const CaptureAnalysis& analysis);

// The JSON keys of a capture's frame figures, null for a log, whose rows
// hold no frames.
std::vector<std::string> FrameJsonKeys();

}  // namespace korvale::cli

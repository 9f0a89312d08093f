#pragma once
// The analysis of a frame-time capture: which program wrote it, read from
// its first bytes, and the figures of its runs, read in one pass (two where
// drops at the runs' ends need their lengths).

#include <optional>
#include <string_view>

#include "analysis/captures/capture_model.h"
#include "analysis/captures/chunk_source.h"

namespace korvale {

// The layout of a capture from its first bytes (a byte-order mark may lead):
// a CSV header line of PresentMon or FrameView, or JSON naming CapFrameX's
// "Runs". Nothing for any other text, a log among them.
std::optional<CaptureLayout> RecogniseCapture(std::string_view start);

// Fails with EUnknownFormat where the source is not a capture, and with
// EUnknownColumn where the frame-time column asked for is not there.
CaptureAnalysis AnalyseCapture(ChunkSource& source, const CaptureOptions& options);

}  // namespace korvale

#pragma once
// A CapFrameX capture: JSON with the system's and the game's description in
// `Info` and one run a `Runs` entry, its frames in `CaptureData` arrays. It
// is parsed as a stream, so that only the frame times asked for are held.

#include "analysis/captures/capture_model.h"
#include "analysis/captures/chunk_source.h"
#include "analysis/captures/run_frames.h"

namespace korvale {

// Reads the source's runs into `frames` and the description into
// `analysis.info`. Fails with EUnknownFormat where the text is not JSON of
// that shape; a capture cut short keeps the frames before the cut and says so.
void ReadCapFrameX(ChunkSource& source, const CaptureOptions& options, RunFrames& frames, CaptureAnalysis& analysis);

}  // namespace korvale

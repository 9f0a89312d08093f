#pragma once
// The frames of each run as a reader meets them, rows of different runs
// interleaved, tallied by frame time after the drops. Drops at a run's end
// need its length: a first pass measures every run, and a second one,
// given those lengths, keeps the frames between the drops.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/captures/capture_model.h"
#include "analysis/captures/frame_time_tally.h"

namespace korvale {

// How long a run is, in rows and in the running sum of its frame times.
struct RunLength {
    std::int64_t rows = 0;
    Extended ms = 0;
};

class RunFrames {
public:
    // Without lengths, every frame is kept unless the options drop some at
    // a run's start only.
    RunFrames(const CaptureOptions& options, std::vector<RunLength> lengths);

    // The run of a key; a new key starts a run, which the caller describes
    // through Describe() before its next frame.
    size_t RunOf(std::string_view key, bool& added);
    // Its name, application, process and swap chain.
    void Describe(size_t run, CaptureRun description);
    // A frame of a run, its frame time as the file writes it.
    void Frame(size_t run, std::string_view frameTime);

    bool NeedsLengths() const;
    std::vector<RunLength> Lengths() const;
    // The runs with their figures, the pool and the default choice.
    void Finish(CaptureAnalysis& analysis, const FrameFigureOptions& options) const;

private:
    struct Run {
        CaptureRun description;
        FrameTimeTally tally;
        RunLength seen;
    };
    bool Kept(const Run& run, std::int64_t row, Extended msBefore, Extended msAfter) const;

    const CaptureOptions& options_;
    std::vector<RunLength> lengths_;
    bool tracking_ = false;  // a drop is asked for
    std::vector<Run> runs_;
    std::unordered_map<std::string, size_t> byKey_;
    std::string lastKey_;
    size_t lastRun_ = 0;
};

}  // namespace korvale

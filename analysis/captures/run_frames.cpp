/*
 * Sorts interleaved rows into runs by key, tallies the frame times that the drops leave, and turns
 * the tallies into figures for each run and for the pool. RunOf gives the index that Describe and
 * Frame take. Dropping at a run's end takes two passes with two objects: the Lengths() of the
 * first go to the second's constructor and are matched by index, so both passes must meet new keys
 * in the same order.
 */
#include "analysis/captures/run_frames.h"

#include <algorithm>

namespace korvale {
namespace {

constexpr Extended kMsPerSecond = 1000;

bool IsCompositor(std::string_view application) {
    constexpr std::string_view kCompositor = "dwm.exe";
    return application.size() == kCompositor.size() &&
           std::equal(application.begin(), application.end(), kCompositor.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace

// The options are held by reference and must outlive this object.
RunFrames::RunFrames(const CaptureOptions& options, std::vector<RunLength> lengths)
    : options_(options), lengths_(std::move(lengths)), tracking_(options.dropFirst > 0 || options.dropLast > 0) {}

bool RunFrames::NeedsLengths() const { return options_.dropLast > 0 && lengths_.empty(); }

size_t RunFrames::RunOf(std::string_view key, bool& added) {
    added = false;
    // Consecutive rows of one run skip the map. The test for runs matters because lastKey_ starts
    // empty: an empty first key would otherwise match a run that does not exist.
    if (!runs_.empty() && key == lastKey_) return lastRun_;
    auto [found, isNew] = byKey_.try_emplace(std::string(key), runs_.size());
    if (isNew) {
        runs_.emplace_back();
        added = true;
    }
    lastKey_.assign(key);
    lastRun_ = found->second;
    return lastRun_;
}

void RunFrames::Describe(size_t run, CaptureRun description) {
    description.compositor = IsCompositor(description.application);
    runs_[run].description = std::move(description);
}

void RunFrames::Frame(size_t index, std::string_view frameTime) {
    Run& run = runs_[index];
    // Without drops only rows are counted, so Lengths() then gives 0 ms.
    if (!tracking_) {
        run.tally.Count(frameTime);
        ++run.seen.rows;
        return;
    }
    // Dropped frames are interned too, since their time must still move the run's clock; their
    // text just gains no frame.
    FrameTimeTally::Entry& entry = run.tally.Intern(frameTime);
    const Extended before = run.seen.ms;
    if (entry.hasValue) run.seen.ms += entry.ms;
    if (Kept(run, run.seen.rows++, before, run.seen.ms)) ++entry.frames;
}

bool RunFrames::Kept(const Run& run, std::int64_t row, Extended msBefore, Extended msAfter) const {
    // Rows count from 0. By time, a frame goes if it ends at or before the limit: with 1 second
    // dropped and frames of 600 ms, the first ends at 600 and goes, the second ends at 1200 and
    // stays.
    if (options_.dropFirst > 0) {
        if (options_.dropFirstUnit == DropUnit::Rows
                ? row < options_.dropFirst
                : msAfter <= static_cast<Extended>(options_.dropFirst) * kMsPerSecond)
            return false;
    }
    if (options_.dropLast > 0) {
        // The index comes from the address, so `run` must be an element of runs_.
        const size_t index = static_cast<size_t>(&run - runs_.data());
        if (index >= lengths_.size()) return true;  // measuring the runs
        // Of 10 rows with 2 dropped, rows 8 and 9 go. By time, a frame goes if it starts at or
        // after the limit: in a run of 3000 ms less 1 second, one starting at 2000 goes.
        const RunLength& length = lengths_[index];
        if (options_.dropLastUnit == DropUnit::Rows
                ? row >= length.rows - options_.dropLast
                : msBefore >= length.ms - static_cast<Extended>(options_.dropLast) * kMsPerSecond)
            return false;
    }
    return true;
}

std::vector<RunLength> RunFrames::Lengths() const {
    std::vector<RunLength> lengths;
    for (const Run& run : runs_) lengths.push_back(run.seen);
    return lengths;
}

void RunFrames::Finish(CaptureAnalysis& analysis, const FrameFigureOptions& options) const {
    // Compositor runs stay out of the pool and the default choice unless there is nothing else.
    const bool onlyCompositor =
        std::all_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.description.compositor; });
    FrameSums pooled;
    for (const Run& run : runs_) {
        const FrameSums sums = RunSums(run.tally.Sorted(), run.tally.FramesWithoutValue());
        CaptureRun result = run.description;
        result.rows = run.seen.rows;
        result.figures = FiguresOf(sums, options);
        const bool counts = onlyCompositor || !result.compositor;
        if (counts) {
            Pool(pooled, sums);
            // The run with the most kept frames is chosen, the earlier one on a tie. Its index is
            // the size of analysis.runs before the push below, so this must come first.
            const std::optional<size_t>& chosen = analysis.defaultRun;
            if (!chosen || analysis.runs[*chosen].figures.frames < result.figures.frames)
                analysis.defaultRun = analysis.runs.size();
        }
        analysis.runs.push_back(std::move(result));
    }
    analysis.pooled = FiguresOf(pooled, options);
}

}  // namespace korvale

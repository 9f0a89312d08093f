/*
 * Tells a capture's format from its first bytes and turns its runs into figures. RecogniseCapture
 * judges a text it is given, while AnalyseCapture peeks into the source and lets ReadRuns pass it
 * to the JSON or the CSV reader. Both readers fill a RunFrames, and where that needs the runs'
 * lengths first, the source is rewound and read again with them.
 */
#include "analysis/captures/capture_analysis.h"

#include "analysis/captures/capframex_reader.h"
#include "analysis/captures/capture_header.h"
#include "analysis/captures/csv_capture_reader.h"
#include "analysis/captures/run_frames.h"

namespace korvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the first byte after a byte-order mark and blanks opens a JSON object.
bool StartsWithObject(ChunkSource& source) {
    size_t markBytes = 0;  // of a byte-order mark, from the first byte on
    for (std::string_view chunk = source.Next(); !chunk.empty(); chunk = source.Next()) {
        for (const char c : chunk) {
            // The count outlives the chunk, so a mark split between two chunks is still matched.
            if (markBytes < kByteOrderMark.size() && c == kByteOrderMark[markBytes]) {
                ++markBytes;
                continue;
            }
            if (markBytes == 0 || markBytes == kByteOrderMark.size()) {
                if (IsBlank(c)) {
                    // A full count makes the mark test above fail from here on, so a mark after a
                    // blank is not skipped.
                    markBytes = kByteOrderMark.size();
                    continue;
                }
                // The bytes looked at belong to the reader as well, so each way out of this
                // function rewinds the source.
                source.Rewind();
                return c == '{';
            }
            // A mark begun but not finished is no blank.
            source.Rewind();
            return false;
        }
    }
    source.Rewind();
    return false;
}

void ReadRuns(ChunkSource& source, bool json, const CaptureOptions& options, RunFrames& frames,
              CaptureAnalysis& analysis) {
    if (json) {
        ReadCapFrameX(source, options, frames, analysis);
        analysis.layout = CaptureLayout::CapFrameX;
        return;
    }
    CsvCaptureReader reader(options, frames);
    for (std::string_view chunk = source.Next(); !chunk.empty(); chunk = source.Next()) reader.Feed(chunk);
    reader.Finish();
    analysis.layout = reader.Columns()->layout;
    analysis.frameTimeColumn = reader.FrameTimeName();
}

}  // namespace

std::optional<CaptureLayout> RecogniseCapture(std::string_view start) {
    if (start.substr(0, kByteOrderMark.size()) == kByteOrderMark) start.remove_prefix(kByteOrderMark.size());
    size_t first = 0;
    while (first < start.size() && IsBlank(start[first])) ++first;
    if (first < start.size() && start[first] == '{') {
        // The name must stand within the text given, so a caller has to pass enough to reach past
        // the description before the runs.
        if (start.find("\"Runs\"") == std::string_view::npos) return std::nullopt;
        return CaptureLayout::CapFrameX;
    }
    // Without a line end find_first_of gives npos, and substr then takes all of the text as the
    // header.
    const std::optional<CaptureColumns> columns = ReadCaptureHeader(start.substr(0, start.find_first_of("\r\n")));
    if (!columns) return std::nullopt;
    return columns->layout;
}

CaptureAnalysis AnalyseCapture(ChunkSource& source, const CaptureOptions& options) {
    ExtendedArithmetic arithmetic;
    const bool json = StartsWithObject(source);
    CaptureAnalysis analysis;
    RunFrames frames(options, {});
    ReadRuns(source, json, options, frames, analysis);
    if (!frames.NeedsLengths()) {
        frames.Finish(analysis, options.figures);
        return analysis;
    }
    // Drops at the runs' ends: a second pass, now that their lengths are known.
    source.Rewind();
    // Info's texts are appended as they are read, so keeping the first pass's analysis would list
    // each of them twice.
    analysis = CaptureAnalysis();
    RunFrames kept(options, frames.Lengths());
    ReadRuns(source, json, options, kept, analysis);
    kept.Finish(analysis, options.figures);
    return analysis;
}

}  // namespace korvale

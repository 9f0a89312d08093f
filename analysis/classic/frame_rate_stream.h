#pragma once
// The frame-rate statistics of a log whose text is read once and not kept.
//
// The answer is the one AnalyzeFrameRates gives over the same text loaded
// whole, but the memory used is one read chunk plus the lines held back for
// the drop-last count, so a script analysing a huge log touches no fresh
// memory for it.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "analysis/classic/frame_rate.h"
#include "analysis/classic/frame_rate_accumulator.h"
#include "analysis/text/line_breaks.h"
#include "analysis/text/log_text.h"

namespace korvale {

class FrameRateStream {
public:
    // Both counts 0 or more; `separator` as for AnalyzeFrameRates. The stream
    // holds the floating-point environment of its accumulator until it is
    // destroyed.
    FrameRateStream(std::int32_t dropFirst, std::int32_t dropLast, char separator,
                    size_t capacity = LogText::kCapacity);

    // Takes the next chunk of the text. Fails with EInvalidOperation when the
    // text, every break written CR LF, grows beyond the capacity.
    void Feed(const char* bytes, size_t size);
    // True once a NUL has ended the text: later bytes are not part of it.
    bool Ended() const { return finder_.Ended(); }

    // After the last chunk: no value when no line holds the data-line marker;
    // otherwise the statistics, or the conversion or overflow failure that the
    // range met first.
    std::optional<TFrameRateResult> Finish();

private:
    // A break the finder reported in `chunk`, which completes a line.
    void OnBreak(const char* chunk, size_t chunkStart, size_t breakAt, size_t nextLineStart);
    // A whole line (cut to the line limit): the range's samples come from here.
    void OnLine(std::string_view line);

    void CheckCapacity() const;

    std::int32_t dropFirst_;
    std::int32_t dropLast_;
    size_t capacity_;
    BreakFinder finder_;
    size_t lineStart_ = 0;        // where the current line starts, counted from the first byte
    std::string carried_;         // the current line's first characters from earlier chunks
    std::int64_t lineIndex_ = 0;  // the index of the current line
    std::optional<std::int64_t> startLine_;
    // Samples of the range's latest lines, which may yet be dropped: a ring
    // whose strings are reused, so a line costs no allocation.
    std::vector<std::string> heldBack_;
    size_t oldestHeldBack_ = 0;
    FrameRateAccumulator accumulator_;
    std::exception_ptr failure_;  // kept until the end, since a failure to read the rest comes first
};

// The statistics of a file, read in chunks; the failures of LogText::LoadLogFile
// and of AnalyzeFrameRates, and no value when no line holds the marker.
std::optional<TFrameRateResult> AnalyzeFrameRatesOfFile(const std::string& fileName, std::int32_t dropFirst,
                                                        std::int32_t dropLast, char separator);

}  // namespace korvale

#pragma once
// The whole lines of a text delivered in chunks, split as the log text splits
// them (CR LF, a lone CR and a lone LF each end a line; the text ends before
// its first NUL), however long a line is.

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/text/line_breaks.h"

namespace korvale {

class LineSplitter {
public:
    // Calls onLine(line) for each line that the chunk completes; the view is
    // valid during the call only.
    template <class OnLine>
    void Feed(const char* bytes, size_t size, OnLine&& onLine);
    // After the last chunk: the last line, where it has no break.
    template <class OnLine>
    void Finish(OnLine&& onLine);

    // True once a NUL has ended the text: later bytes are not part of it.
    bool Ended() const { return finder_.Ended(); }

private:
    BreakFinder finder_;
    size_t lineStart_ = 0;  // where the current line starts, counted from the first byte
    std::string carried_;   // the current line's bytes from earlier chunks
};

template <class OnLine>
void LineSplitter::Feed(const char* bytes, size_t size, OnLine&& onLine) {
    const size_t chunkStart = finder_.Scanned();
    const size_t kept = finder_.Scan(bytes, size, [&](size_t breakAt, size_t nextLineStart) {
        if (lineStart_ >= chunkStart) {
            onLine(std::string_view(bytes + (lineStart_ - chunkStart), breakAt - lineStart_));
        } else {
            // The line began in an earlier chunk (its break may even be the CR that ended it).
            if (breakAt > chunkStart) carried_.append(bytes, breakAt - chunkStart);
            onLine(std::string_view(carried_).substr(0, breakAt - lineStart_));
            carried_.clear();
        }
        lineStart_ = nextLineStart;
    });
    const size_t from = std::max(lineStart_, chunkStart);
    if (from < chunkStart + kept) carried_.append(bytes + (from - chunkStart), chunkStart + kept - from);
}

template <class OnLine>
void LineSplitter::Finish(OnLine&& onLine) {
    finder_.Finish([&](size_t breakAt, size_t nextLineStart) {
        onLine(std::string_view(carried_).substr(0, breakAt - lineStart_));
        carried_.clear();
        lineStart_ = nextLineStart;
    });
    if (lineStart_ < finder_.Scanned()) onLine(std::string_view(carried_));
}

}  // namespace korvale

/*
 * Computes the frame-rate statistics in one forward pass over chunks of any size. Feed runs each
 * chunk through the break finder, which reports line ends to OnBreak; that joins a line split
 * between chunks and gives it to OnLine, which picks the samples of the range. Positions count
 * from the first byte of the text, not of the chunk. Chunks must come in text order, with Finish
 * after the last.
 */
#include "analysis/classic/frame_rate_stream.h"

#include <algorithm>
#include <memory>

#include "analysis/base/uninitialized_bytes.h"
#include "analysis/files/log_file.h"

namespace korvale {
namespace {

constexpr size_t kLineLimit = LogText::kLineLimit;

}  // namespace

FrameRateStream::FrameRateStream(std::int32_t dropFirst, std::int32_t dropLast, char separator, size_t capacity)
    : dropFirst_(dropFirst), dropLast_(dropLast), capacity_(capacity), accumulator_(separator) {}

void FrameRateStream::CheckCapacity() const {
    if (finder_.NormalizedLength() > capacity_) ThrowTextExceedsCapacity();
}

void FrameRateStream::Feed(const char* bytes, size_t size) {
    // Taken before the scan, which moves the finder's position on.
    const size_t chunkStart = finder_.Scanned();
    const size_t kept =
        finder_.Scan(bytes, size, [&](size_t at, size_t next) { OnBreak(bytes, chunkStart, at, next); });
    CheckCapacity();
    // Keep the start of a line that goes on in the next chunk.
    const size_t chunkEnd = chunkStart + kept;
    // With a chunk at 100 of which 50 bytes are kept and a line starting at 130, the 20 bytes from
    // offset 30 are carried. A line already at the limit gains nothing more, so a huge line cannot
    // grow the memory used.
    if (lineStart_ < chunkEnd && carried_.size() < kLineLimit) {
        const size_t from = std::max(lineStart_, chunkStart);
        const size_t count = std::min(chunkEnd - from, kLineLimit - carried_.size());
        carried_.append(bytes + (from - chunkStart), count);
    }
}

void FrameRateStream::OnBreak(const char* chunk, size_t chunkStart, size_t breakAt, size_t nextLineStart) {
    const size_t length = std::min(breakAt - lineStart_, kLineLimit);
    // A line wholly inside the chunk is passed on as a view, without a copy.
    if (lineStart_ >= chunkStart) {
        OnLine({chunk + (lineStart_ - chunkStart), length});
    } else {
        // The line began in an earlier chunk: complete what was carried over.
        if (carried_.size() < length && breakAt > chunkStart)
            carried_.append(chunk, std::min(length - carried_.size(), breakAt - chunkStart));
        // Where the break lies before this chunk, carried_ may already hold characters from the
        // break on; cutting to length removes them.
        OnLine(std::string_view(carried_).substr(0, length));
    }
    // Only now, as the view given to OnLine may point into carried_.
    carried_.clear();
    lineStart_ = nextLineStart;
}

void FrameRateStream::OnLine(std::string_view line) {
    const std::int64_t index = lineIndex_++;
    if (!startLine_) {
        if (!HoldsDataLineMarker(line)) return;
        startLine_ = index + dropFirst_;
    }
    if (index < *startLine_ || failure_) return;
    const std::string_view sample = ExtractSampleText(line);
    // With dropLast 2 and samples a, b, c, d, the first two are held; c then releases a, and d
    // releases b. What is still held at the end, c and d, is never added.
    if (heldBack_.size() < static_cast<size_t>(dropLast_)) {
        heldBack_.emplace_back(sample);
        return;
    }
    try {
        // Empty here only when dropLast_ is 0.
        if (heldBack_.empty()) {
            accumulator_.AddSample(sample);
        } else {
            // The oldest held-back line is now known to lie outside the dropped end.
            std::string& oldest = heldBack_[oldestHeldBack_];
            accumulator_.AddSample(oldest);
            oldest.assign(sample);
            oldestHeldBack_ = (oldestHeldBack_ + 1) % heldBack_.size();
        }
    } catch (...) {
        failure_ = std::current_exception();
    }
}

std::optional<TFrameRateResult> FrameRateStream::Finish() {
    // There is no chunk left, so the break's own position stands for the chunk's start: nothing is
    // appended, and the line comes from carried_, or has length 0 where it starts at the break.
    finder_.Finish([&](size_t at, size_t next) { OnBreak(carried_.data(), at, at, next); });
    CheckCapacity();
    // A last line without a break; an empty one is no line.
    if (lineStart_ < finder_.Scanned()) OnLine(std::string_view(carried_).substr(0, kLineLimit));
    if (failure_) std::rethrow_exception(failure_);
    if (!startLine_) return std::nullopt;
    return accumulator_.Result();
}

std::optional<TFrameRateResult> AnalyzeFrameRatesOfFile(const std::string& fileName, std::int32_t dropFirst,
                                                        std::int32_t dropLast, char separator) {
    LogFile file(fileName);
    FrameRateStream stream(dropFirst, dropLast, separator);
    const auto chunk = UninitializedBytes(LogFile::kReadChunk);
    // Stops at a NUL in the text or when a read gives nothing.
    while (!stream.Ended()) {
        const size_t got = file.Read(chunk.get(), LogFile::kReadChunk);
        if (got == 0) break;
        stream.Feed(chunk.get(), got);
    }
    return stream.Finish();
}

}  // namespace korvale

#include "analysis/classic/frame_rate.h"

#include "analysis/classic/frame_rate_accumulator.h"

namespace korvale {
namespace {

constexpr std::string_view kDataLineMarker = "80, ";
constexpr std::int64_t kPrefetchDistance = 8;
// Lines between two reports of progress: a look that costs nothing beside them.
constexpr std::int64_t kLinesPerReport = 1 << 14;

// Drops the text up to its first comma and the one character after it (just
// the first character when there is no comma).
std::string_view SkipField(std::string_view text) {
    const size_t comma = text.find(',');
    const size_t drop = comma == std::string_view::npos ? 1 : comma + 2;
    return drop >= text.size() ? std::string_view{} : text.substr(drop);
}

std::optional<int> MarkerLine(const LogText& log) {
    const int count = log.LineCount();
    for (int i = 0; i < count; ++i)
        if (HoldsDataLineMarker(log.LineView(i))) return i;
    return std::nullopt;
}

}  // namespace

bool HoldsDataLineMarker(std::string_view line) { return line.find(kDataLineMarker) != std::string_view::npos; }

std::string_view ExtractSampleText(std::string_view line) {
    const std::string_view field = SkipField(SkipField(line));
    return field.substr(0, field.find(','));
}

std::optional<TFrameRateResult> AnalyzeFrameRates(const LogText& log, std::int32_t dropFirst, std::int32_t dropLast,
                                                  char separator, WorkProgress* progress) {
    const std::optional<int> marker = MarkerLine(log);
    if (!marker) return std::nullopt;
    const std::int64_t start = std::int64_t{*marker} + dropFirst;

    FrameRateAccumulator accumulator(separator);
    const std::int64_t last = std::int64_t{log.LineCount()} - 1 - dropLast;
    for (std::int64_t j = start; j <= last; ++j) {
        if ((j - start) % kLinesPerReport == 0) ReportTo(progress, j - start, last - start + 1);
        // Lines lie hundreds of bytes apart, too far for the hardware to
        // guess: ask for the ones a few steps ahead while this one is parsed.
        if (j + kPrefetchDistance <= last)
            __builtin_prefetch(log.LineView(static_cast<int>(j + kPrefetchDistance)).data());
        accumulator.AddSample(ExtractSampleText(log.LineView(static_cast<int>(j))));
    }
    return accumulator.Result();
}

}  // namespace korvale

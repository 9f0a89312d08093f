#include "frame_rate.h"

#include <algorithm>
#include <limits>

#include "errors.h"
#include "format_extended.h"
#include "number_format.h"
#include "parse_extended.h"

namespace korvale {
namespace {

constexpr std::string_view kDataLineMarker = "80, ";
constexpr std::string_view kNoValue = "N/A";
constexpr std::int64_t kPrefetchDistance = 8;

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
        if (log.LineView(i).find(kDataLineMarker) != std::string_view::npos) return i;
    return std::nullopt;
}

// The mean of the samples; 0 / 0 is the invalid operation.
Extended Average(Extended sum, std::int32_t count) {
    const Extended average = sum / count;
    if (ExtendedArithmetic::OverflowOrInvalidRaised()) throw EInvalidOp("Invalid floating point operation");
    return average;
}

}  // namespace

std::string_view ExtractSampleText(std::string_view line) {
    const std::string_view field = SkipField(SkipField(line));
    return field.substr(0, field.find(','));
}

std::optional<TFrameRateResult> AnalyzeFrameRates(const LogText& log, std::int32_t dropFirst,
                                                  std::int32_t dropLast) {
    const std::optional<int> marker = MarkerLine(log);
    if (!marker) return std::nullopt;
    const std::int64_t start = std::int64_t{*marker} + dropFirst;

    TFrameRateResult result;
    Extended sum = 0;
    Extended minimum = std::numeric_limits<Extended>::infinity();
    Extended maximum = -std::numeric_limits<Extended>::infinity();
    {
        ExtendedArithmetic arithmetic;
        const char separator = DecimalSeparator();
        char sample[LogText::kLineLimit];
        const std::int64_t last = std::int64_t{log.LineCount()} - 1 - dropLast;
        for (std::int64_t j = start; j <= last; ++j) {
            // Lines lie hundreds of bytes apart, too far for the hardware to
            // guess: ask for the ones a few steps ahead while this one is parsed.
            if (j + kPrefetchDistance <= last) __builtin_prefetch(log.LineView(static_cast<int>(j + kPrefetchDistance)).data());
            const std::string_view text = ExtractSampleText(log.LineView(static_cast<int>(j)));
            if (text.find(kNoValue) != std::string_view::npos) continue;
            ++result.SampleCount;
            // Logs write "." whatever the reader's locale; it stands for the separator.
            std::replace_copy(text.begin(), text.end(), sample, '.', separator);
            const std::string_view converted(sample, text.size());
            Extended value;
            if (!TryParseExtendedIn(arithmetic, converted, separator, value))
                ThrowNotAFloatingPointValue(converted);
            maximum = std::max(maximum, value);
            minimum = std::min(minimum, value);
            sum += value;
            if (ExtendedArithmetic::OverflowRaised()) throw EOverflow("Floating point overflow");
        }
        try {
            result.Average = Average(sum, result.SampleCount);
            result.Minimum = minimum;
            result.Maximum = maximum;
        } catch (const EInvalidOp&) {
            // No sample: every result is 0.
            result.Average = result.Minimum = result.Maximum = 0;
        }
    }
    result.MinimumText = FormatExtended(result.Minimum);
    result.AverageText = FormatExtended(result.Average);
    result.MaximumText = FormatExtended(result.Maximum);
    return result;
}

}  // namespace korvale

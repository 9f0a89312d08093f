#include "analysis/classic/frame_rate_accumulator.h"

#include <algorithm>

#include "analysis/base/errors.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"

namespace korvale {
namespace {

constexpr std::string_view kNoValue = "N/A";

}  // namespace

FrameRateAccumulator::FrameRateAccumulator(char separator) : separator_(separator) {}

void FrameRateAccumulator::AddSample(std::string_view sampleText) {
    if (sampleText.find(kNoValue) != std::string_view::npos) return;
    // Logs write "." whatever the reader's locale; it stands for the separator.
    char sample[LogText::kLineLimit];
    const size_t length = std::min(sampleText.size(), sizeof sample);
    std::replace_copy(sampleText.begin(), sampleText.begin() + static_cast<std::ptrdiff_t>(length), sample, '.',
                      separator_);
    const std::string_view converted(sample, length);
    Extended value;
    if (!TryParseExtended(converted, separator_, value)) ThrowNotAFloatingPointValue(converted);
    if (!totals_.Add(value)) throw EOverflow("Floating point overflow");
}

TFrameRateResult FrameRateAccumulator::Result() const {
    TFrameRateResult result;
    result.SampleCount = static_cast<std::int32_t>(totals_.Count());
    // No sample: every result stays 0. A finite sum over one or more samples
    // gives a finite mean, so the division raises nothing.
    if (totals_.Count() > 0) {
        result.Average = totals_.Average();
        result.Minimum = totals_.Minimum();
        result.Maximum = totals_.Maximum();
    }
    result.MinimumText = FormatExtended(result.Minimum, separator_);
    result.AverageText = FormatExtended(result.Average, separator_);
    result.MaximumText = FormatExtended(result.Maximum, separator_);
    return result;
}

}  // namespace korvale

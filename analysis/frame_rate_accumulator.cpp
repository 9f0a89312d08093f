#include "frame_rate_accumulator.h"

#include <algorithm>
#include <limits>

#include "errors.h"
#include "format_extended.h"
#include "log_text.h"
#include "number_format.h"
#include "parse_extended.h"

namespace korvale {
namespace {

constexpr std::string_view kNoValue = "N/A";

}  // namespace

FrameRateAccumulator::FrameRateAccumulator()
    : separator_(DecimalSeparator()),
      minimum_(std::numeric_limits<Extended>::infinity()),
      maximum_(-std::numeric_limits<Extended>::infinity()) {}

void FrameRateAccumulator::AddSample(std::string_view sampleText) {
    if (sampleText.find(kNoValue) != std::string_view::npos) return;
    ++count_;
    // Logs write "." whatever the reader's locale; it stands for the separator.
    char sample[LogText::kLineLimit];
    const size_t length = std::min(sampleText.size(), sizeof sample);
    std::replace_copy(sampleText.begin(), sampleText.begin() + static_cast<std::ptrdiff_t>(length), sample, '.',
                      separator_);
    const std::string_view converted(sample, length);
    Extended value;
    if (!TryParseExtendedIn(arithmetic_, converted, separator_, value)) ThrowNotAFloatingPointValue(converted);
    maximum_ = std::max(maximum_, value);
    minimum_ = std::min(minimum_, value);
    sum_ += value;
    if (ExtendedArithmetic::OverflowRaised()) throw EOverflow("Floating point overflow");
}

TFrameRateResult FrameRateAccumulator::Result() const {
    TFrameRateResult result;
    result.SampleCount = count_;
    // No sample: every result stays 0. A finite sum over one or more samples
    // gives a finite mean, so the division raises nothing.
    if (count_ > 0) {
        result.Average = sum_ / count_;
        result.Minimum = minimum_;
        result.Maximum = maximum_;
    }
    result.MinimumText = FormatExtended(result.Minimum);
    result.AverageText = FormatExtended(result.Average);
    result.MaximumText = FormatExtended(result.Maximum);
    return result;
}

}  // namespace korvale

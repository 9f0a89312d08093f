#pragma once
// The running minimum, sum and maximum of the samples of a range of lines.

#include <cstdint>
#include <string_view>

#include "analysis/numbers/extended.h"
#include "analysis/classic/frame_rate_result.h"
#include "analysis/numbers/sample_totals.h"

namespace korvale {

// Lives for one analysis, on one thread: the samples are converted and summed
// inside its ExtendedPrecision.
class FrameRateAccumulator {
public:
    // Samples are read, and the results written, with `separator` as the
    // decimal separator.
    explicit FrameRateAccumulator(char separator);

    // Takes the sample text of one line of the range: passed over when it
    // holds "N/A"; otherwise converted (EConvertError) and added (EOverflow).
    void AddSample(std::string_view sampleText);

    // The statistics of the samples taken; 0, 0 and 0 without any.
    TFrameRateResult Result() const;

private:
    ExtendedPrecision precision_;
    char separator_;
    SampleTotals totals_;
};

}  // namespace korvale

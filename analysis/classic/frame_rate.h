#pragma once
// Minimum, average and maximum frame rate of a recording.

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/base/work_progress.h"
#include "analysis/classic/frame_rate_result.h"
#include "analysis/text/log_text.h"

namespace korvale {

// True for a line holding "80, ", the mark of a data line, anywhere.
bool HoldsDataLineMarker(std::string_view line);

// The third comma-separated field of a data line, blanks included.
std::string_view ExtractSampleText(std::string_view line);

// Statistics over the lines from the first line holding "80, " (moved on by
// dropFirst) to the last line less dropLast; both counts 0 or more. Lines whose
// sample holds "N/A" are passed over. Samples are read, and the result texts
// written, with `separator` as the decimal separator. No value when no line holds the marker.
// Fails with EConvertError on a sample that does not convert and with
// EOverflow when the sum leaves the extended range. Reports the lines read to
// `progress`, which may cancel (WorkCancelled).
std::optional<TFrameRateResult> AnalyzeFrameRates(const LogText& log, std::int32_t dropFirst, std::int32_t dropLast,
                                                  char separator, WorkProgress* progress = nullptr);

}  // namespace korvale

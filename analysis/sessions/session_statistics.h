#pragma once
// The statistics of a run of samples from its totals and its tally, with
// their texts.

#include "analysis/numbers/extended.h"
#include "analysis/numbers/sample_totals.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/value_tally.h"

namespace korvale {

// Call inside ExtendedPrecision.
Statistics Summarize(const SampleTotals& totals, const ValueTally& tally, const SmoothnessOptions& smoothness,
                     char separator);

}  // namespace korvale

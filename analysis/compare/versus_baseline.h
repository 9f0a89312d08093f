#pragma once
// One set's mean against the baseline set's: the difference as a percentage
// of the baseline's mean, with Welch's interval, and what it amounts to.

#include <optional>

#include "analysis/compare/spread.h"

namespace korvale {

enum class Verdict { Higher, Lower, NoClearDifference, OneRun };

// "higher", "lower", "no clear difference", "one run".
const char* VerdictText(Verdict verdict);

struct Versus {
    // Absent where the baseline's mean is 0.
    std::optional<double> percent;
    // Absent as well where either set has a single run.
    std::optional<Interval> percentInterval;
    Verdict verdict = Verdict::OneRun;
};

// `other` against `baseline`. The interval of the difference of the means
// takes Welch's standard error and the Welch-Satterthwaite degrees of
// freedom, so the two sets may spread differently; where neither spreads at
// all, it is the difference itself. The verdict reads the interval of the
// difference, which has the sign of the percentages for a positive baseline.
Versus VersusBaseline(const Spread& baseline, const Spread& other);

}  // namespace korvale

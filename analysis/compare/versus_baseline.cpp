/*
 * Works out the interval of the difference in the figure's own unit, reads the verdict from it,
 * and only then converts it to percent. A baseline mean of 0 therefore costs the percentages but
 * not the verdict.
 */
#include "analysis/compare/versus_baseline.h"

#include <algorithm>
#include <cmath>

#include "analysis/compare/student_t.h"

namespace korvale {
namespace {

// The interval of other.mean - baseline.mean; both sets have an sd.
Interval DifferenceInterval(const Spread& baseline, const Spread& other) {
    const double difference = other.mean - baseline.mean;
    const double a = *baseline.sd * *baseline.sd / static_cast<double>(baseline.n);
    const double b = *other.sd * *other.sd / static_cast<double>(other.n);
    // With no spread on either side, the degrees below would be 0 / 0.
    if (a + b == 0) return {difference, difference};
    const double degrees =
        (a + b) * (a + b) / (a * a / static_cast<double>(baseline.n - 1) + b * b / static_cast<double>(other.n - 1));
    const double half = StudentTQuantile(1 - (1 - kConfidence) / 2, degrees) * std::sqrt(a + b);
    return {difference - half, difference + half};
}

Verdict VerdictOf(const Interval& difference) {
    // An interval that touches 0 gives no clear difference.
    if (difference.low > 0) return Verdict::Higher;
    if (difference.high < 0) return Verdict::Lower;
    return Verdict::NoClearDifference;
}

double Percent(double difference, double baselineMean) { return difference / baselineMean * 100; }

}  // namespace

const char* VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Higher: return "higher";
        case Verdict::Lower: return "lower";
        case Verdict::NoClearDifference: return "no clear difference";
        case Verdict::OneRun: return "one run";
    }
    return "";
}

Versus VersusBaseline(const Spread& baseline, const Spread& other) {
    Versus versus;
    const bool withPercent = baseline.mean != 0;
    if (withPercent) versus.percent = Percent(other.mean - baseline.mean, baseline.mean);
    // The verdict keeps its default, OneRun, and the percentage is still given.
    if (!baseline.sd || !other.sd) return versus;

    const Interval difference = DifferenceInterval(baseline, other);
    versus.verdict = VerdictOf(difference);
    if (withPercent) {
        const double low = Percent(difference.low, baseline.mean);
        const double high = Percent(difference.high, baseline.mean);
        // A negative baseline mean swaps the ends: -1 to 3 against -10 gives 10 and -30, stored as
        // -30 to 10.
        versus.percentInterval = Interval{std::min(low, high), std::max(low, high)};
    }
    return versus;
}

}  // namespace korvale

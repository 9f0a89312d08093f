#include "app/graph/axis_ticks.h"

#include <array>
#include <cmath>

namespace graph {

namespace {

// Each a whole number times the step rather than a running sum, so that a
// tick from below zero meets 0 exactly (+ 0.0 makes a -0 from ceil positive).
std::vector<double> Multiples(double low, double high, double step) {
    std::vector<double> ticks;
    for (double k = std::ceil(low / step) + 0.0; k * step <= high + step * 1e-9; ++k) ticks.push_back(k * step);
    return ticks;
}

}  // namespace

double RoundUp(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= value * (1 - 1e-12)) return factor * power;
    return 10 * power;
}

ValueRange FitValueAxis(double lowest, double highest) {
    if (!(lowest <= highest) || !std::isfinite(lowest) || !std::isfinite(highest)) return {};
    const double span = highest > lowest ? highest - lowest : lowest != 0 ? std::abs(lowest) : 1;
    double bottom = lowest - span / 10;
    double top = highest + span / 10;
    if (lowest >= 0 && lowest <= top / 4)
        bottom = 0;
    else if (highest <= 0 && highest >= bottom / 4)
        top = 0;
    // In double, a tenth beyond the float range is still finite.
    const double step = RoundUp((top - bottom) / 10);
    // Ends that are multiples already stay where they are, whatever the last bit of the division.
    constexpr double kSlack = 1e-9;
    return {std::floor(bottom / step + kSlack) * step + 0.0, std::ceil(top / step - kSlack) * step + 0.0};
}

std::vector<double> ValueTicks(double low, double high, int most) {
    if (!(high > low) || most < 1) return {low};
    return Multiples(low, high, RoundUp((high - low) / most));
}

std::vector<double> TimeTicks(double low, double high, int most) {
    if (!(high > low) || most < 1) return {low};
    static constexpr std::array<double, 14> kSteps = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200};
    const double wanted = (high - low) / most;
    for (const double step : kSteps)
        if (step >= wanted) return Multiples(low, high, step);
    return Multiples(low, high, 3600 * RoundUp(wanted / 3600));
}

}  // namespace graph

/*
 * Reduces the values of a set's runs to a mean with its deviation and confidence interval, or to a
 * median.
 */
#include "analysis/compare/spread.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/compare/student_t.h"

namespace korvale {

std::optional<Spread> SpreadOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    Spread spread;
    spread.n = values.size();
    double sum = 0;
    for (const double value : values) sum += value;
    spread.mean = sum / static_cast<double>(spread.n);
    // One value stops here, before n - 1 would divide by zero.
    if (spread.n < 2) return spread;

    double squares = 0;
    for (const double value : values) squares += (value - spread.mean) * (value - spread.mean);
    const double sd = std::sqrt(squares / static_cast<double>(spread.n - 1));
    spread.sd = sd;
    if (spread.mean != 0) spread.cv = sd / spread.mean;
    // Each tail gets half of the remaining 5%, hence the 0.975 quantile. For 10 and 12, sd is
    // 1.414 and t is 12.706, so the interval is 11 plus or minus 12.706.
    const double half = StudentTQuantile(1 - (1 - kConfidence) / 2, static_cast<double>(spread.n - 1)) * sd /
                        std::sqrt(static_cast<double>(spread.n));
    spread.ci = Interval{spread.mean - half, spread.mean + half};
    return spread;
}

std::optional<double> MedianOf(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return std::midpoint(values[middle - 1], values[middle]);
}

}  // namespace korvale

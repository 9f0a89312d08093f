#pragma once
// How the runs of a set spread around their mean: the figures that say how
// far one set's result can be trusted before it is set against another.

#include <cstddef>
#include <optional>
#include <vector>

namespace korvale {

struct Interval {
    double low = 0;
    double high = 0;
};

// The confidence that the intervals of the comparison are drawn with.
constexpr double kConfidence = 0.95;

struct Spread {
    size_t n = 0;
    double mean = 0;
    std::optional<double> sd;    // sample standard deviation (n - 1); absent for one value
    std::optional<double> cv;    // sd / mean, a fraction; absent without sd or with mean 0
    std::optional<Interval> ci;  // of the mean, from Student's t with n - 1 degrees of freedom
};

// The spread of `values`, absent when there are none.
std::optional<Spread> SpreadOf(const std::vector<double>& values);

// The midpoint of the two middle values for an even count; absent when there
// are none.
std::optional<double> MedianOf(std::vector<double> values);

}  // namespace korvale

#pragma once
// Where an axis puts its marks: round steps of 1, 2 or 5 times a power of
// ten (for time, also whole minutes and hours), at most about `most` of them.

#include <vector>

namespace graph {

// Multiples of the step that lie in [low, high].
std::vector<double> ValueTicks(double low, double high, int most);
// As ValueTicks, for seconds: steps of 1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min, 1 h...
std::vector<double> TimeTicks(double low, double high, int most);
// The smallest round number (1, 2 or 5 times a power of ten) at or above `value` > 0.
double RoundUp(double value);

struct ValueRange {
    double bottom = 0;
    double top = 1;
};
// The value axis for data from `lowest` to `highest`: a tenth of their span
// beyond them each way (a tenth of the value where they are one), out to a
// round number, and from 0 where the data come within a quarter of the axis
// of it, so that a rate falling towards 0 reads as low while a narrow band far
// from it fills the plot. From 0 to 1 where there are no data.
ValueRange FitValueAxis(double lowest, double highest);

}  // namespace graph

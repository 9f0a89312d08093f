#pragma once
// Times and durations the way a recording is timed: "m:ss" under an hour,
// "h:mm:ss" from an hour on.

#include <string>

namespace graph {

// Whole seconds, rounded down; a negative time reads as 0.
std::string ClockText(double seconds);

}  // namespace graph

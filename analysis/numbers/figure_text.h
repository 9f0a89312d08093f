#pragma once
// Figures as a user reads them, the same in korvale-cli, the window and the
// page: fixed decimals, percentages, signed differences, durations, and the
// mark of a figure that is not there. The decimal separator is always given:
// the C library's locale never decides it.

#include <cstdint>
#include <string>

#include "analysis/numbers/extended.h"

namespace korvale {

// A figure that is not there: no sample, no interval, a column a run lacks.
inline constexpr const char* kNotAvailable = "N/A";

// `value` written by printf's `format` ("%.2f"), its "." replaced by `separator`.
std::string FixedText(const char* format, double value, char separator);
// A percentage to a tenth: "62.5%".
std::string PercentFixedText(double percent, char separator);
// A percentage with its sign, to a hundredth: "+3.20%".
std::string SignedPercentText(double percent, char separator);
// A difference with its sign and three significant figures, as printf's
// "%+.3Lg" writes it: "+9.1", "-0.25", "+1.23e+03".
std::string SignedFiguresText(Extended value, char separator);
// Whole seconds as a recording is timed: "3:21", "1:02:03". A negative
// duration keeps its sign ("-0:05"): it tells that the log's clock ran back.
std::string DurationText(std::int64_t seconds);

}  // namespace korvale

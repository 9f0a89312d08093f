#pragma once
// The figures of a comparison in words, the same in korvale-cli's tables and
// the window's Compare page: fixed decimals with the decimal separator given.

#include <optional>
#include <string>

#include "analysis/compare/versus_baseline.h"
#include "analysis/numbers/figure_text.h"

namespace korvale {

// A fraction as a percentage to a tenth: "1.3%"; empty where there is none.
std::string PercentText(const std::optional<double>& fraction, char separator);
// "[+1.10%, +5.30%]", empty where the comparison has no interval.
std::string PercentIntervalText(const Versus& versus, char separator);

}  // namespace korvale

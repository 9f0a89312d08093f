#pragma once
// How korvale-cli writes a comparison of sets of runs.

#include <cstdio>

#include "analysis/compare/run_comparison.h"

namespace korvale::cli {

// A table per figure (set, runs, mean, ± half the interval, CV, and for each
// set after the baseline Δ% with its interval and the verdict), then the runs
// with the outliers, the guessed columns and why a run has no samples marked.
void PrintComparisonText(std::FILE* out, const Comparison& comparison);
void PrintComparisonJson(std::FILE* out, const Comparison& comparison);
// One row per set and figure, with a header line.
void PrintComparisonCsv(std::FILE* out, const Comparison& comparison);

}  // namespace korvale::cli

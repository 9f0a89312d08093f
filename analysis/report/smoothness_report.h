#pragma once
// How korvale-cli writes the figures of smoothness and the chosen
// percentiles: lines of text, JSON members and CSV fields.

#include <string>
#include <utility>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale::cli {

// "5% low of rows: 48.2" for each percentile asked for.
std::vector<std::string> PercentileLines(const Statistics& statistics);

// "1% low (est.): 40.2, 0.1% low (est.): 19.5, hitches: ..., below 60: ...",
// and the frame times that did not read, if any.
std::vector<std::string> SmoothnessLines(const Smoothness& smoothness);

// The members "percentiles", "frametimeColumn", "estLow1" and the rest, as key and JSON value.
std::vector<std::pair<std::string, std::string>> SmoothnessJson(const Statistics& statistics,
                                                                const Smoothness& smoothness);

std::vector<std::string> SmoothnessCsvHeader(const SmoothnessOptions& options);
// Fields to match the header, not yet quoted; `smoothness` and `statistics` of the same row.
std::vector<std::string> SmoothnessCsvFields(const Statistics& statistics, const Smoothness& smoothness);

}  // namespace korvale::cli

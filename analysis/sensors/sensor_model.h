#pragma once
// What the analysis of the other columns (the sensors) gives: each column's
// figures, the shares of the limit flags and what the frame-rate dips had in
// common, per session and for all sessions pooled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale {

struct SensorColumn {
    int number = 0;  // from 1; the pooled figures name the first session's
    std::string name;
    std::string unit;
    std::int64_t samples = 0;     // values that read as numbers, after the drops
    std::int64_t unreadable = 0;  // values that neither read nor are N/A or empty
    std::int64_t firstUnreadableLine = 0;
    // Absent without samples; the average also where its sum overflowed.
    std::optional<Figure> minimum;
    std::optional<Figure> average;
    std::optional<Figure> maximum;
    std::optional<Figure> median;  // the ceil(n/2)-th smallest
    // The average over the dip rows where the column reads; absent where
    // none does or the dips were not worked out.
    std::optional<Figure> dipAverage;
    // The dip average less the column's, with both; 0 for a column that holds
    // one value, whose two averages may differ in their last bits.
    std::optional<Extended> dipDifference;
};

// A column named "... limit" whose samples are all 0 or 1.
struct LimitShare {
    std::string name;
    std::int64_t rows = 0;  // rows where it reads
    Extended share = 0;     // rows at 1 / rows
};

struct Dips {
    // Rows with a frame rate above 0 and at most the threshold, the
    // ceil(n/20)-th smallest of the n such rows.
    std::int64_t rows = 0;
    std::optional<Figure> threshold;  // absent where no row ran above 0
    // False where too many distinct frame rates lay under the threshold to
    // keep: then no dip average is given (see docs/sensors.md).
    bool workedOut = true;
    std::string finding;  // one line, from the rules of docs/sensors.md
};

struct SensorReport {
    std::vector<SensorColumn> columns;
    std::vector<LimitShare> limits;
    Dips dips;
};

struct SensorAnalysis {
    std::vector<SensorReport> sessions;  // in the order of SessionAnalysis::sessions
    SensorReport pooled;                 // columns joined by name, unnamed ones by number
};

}  // namespace korvale

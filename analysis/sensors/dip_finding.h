#pragma once
// The one line that says what sets the dip rows apart from the session's other
// kept rows, from a few rules (docs/sensors.md), with the shares each came
// from.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

// A column's sums over the dip rows and over the other kept rows, each over
// the rows where it reads.
struct DipSplit {
    std::string what;  // the column's name
    Extended dipSum = 0;
    std::int64_t dipRows = 0;
    Extended restSum = 0;
    std::int64_t restRows = 0;
    void Add(const DipSplit& other);
};

struct DipEvidence {
    std::int64_t dipRows = 0;
    bool workedOut = true;
    std::vector<DipSplit> flags;      // limit flags: the sums count rows at 1
    std::vector<DipSplit> gpuUsages;  // each GPU's usage column, in %
};

// A flag is a finding where it is at 1 in at least this share of the dip rows,
// and at least this many times as often as in the rest...
inline constexpr int kFindingInDipsPerCent = 25;
inline constexpr int kFindingTimesTheRest = 2;
// ...unless it is at 1 in this share of all the rows compared, where it tells
// nothing about any of them.
inline constexpr int kFlagAlwaysOnPerCent = 95;
// A GPU's usage this many points lower over the dips than over the rest makes
// them loading or waiting moments.
inline constexpr int kUsageGapPoints = 20;

std::string DipFinding(const DipEvidence& evidence, char separator);

}  // namespace korvale

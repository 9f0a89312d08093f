#pragma once
// The one line that says what the dip rows had in common, from a few rules
// (docs/sensors.md), with the numbers each came from.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/numbers/extended.h"

namespace korvale {

// A share of the dip rows, of those where it could be told.
struct DipShare {
    std::string what;  // a limit column's name, or a GPU's label ("GPU1")
    std::int64_t rows = 0;
    Extended share = 0;
};

struct DipEvidence {
    std::int64_t dipRows = 0;
    bool workedOut = true;
    std::vector<DipShare> limits;      // rows at 1
    std::vector<DipShare> gpuFull;     // rows with the GPU's usage at or above 95%
    std::vector<DipShare> gpuWaiting;  // rows with the busiest core at or above 90% and the GPU below 85%
};

std::string DipFinding(const DipEvidence& evidence);

}  // namespace korvale

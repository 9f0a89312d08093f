#pragma once
// Which columns the rules about the dips look at, found by name: each GPU's
// usage ("GPU usage", "GPU1 usage", ...) and the CPU cores' ("CPU1 usage",
// ...); and the two facts per GPU that the rules count over the dip rows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

struct GpuRole {
    std::string label;  // "GPU", "GPU1"
    size_t usage = 0;   // the usage column's index, from 0
};

struct SensorRoles {
    std::vector<GpuRole> gpus;
    std::vector<size_t> cores;  // indexes of the "CPUn usage" columns
};

// At and above these a GPU counts as at full use, a core as pegged; below
// the last, a GPU as waiting.
constexpr int kGpuFullUse = 95;
constexpr int kCoreFullUse = 90;
constexpr int kGpuWaiting = 85;

SensorRoles RolesOf(const std::vector<LogColumn>& columns);

// A name that ends in "limit", in any case, blanks trimmed.
bool IsLimitName(std::string_view name);

// Two facts per GPU, in the order of `roles.gpus`, written from `out[0]` as 1
// or 0, or absent where the columns they need have no value in the row: the
// GPU at full use, and the busiest core pegged while the GPU waits.
void RowFacts(const SensorRoles& roles, const std::vector<std::optional<Extended>>& cells,
              std::optional<Extended>* out);

}  // namespace korvale

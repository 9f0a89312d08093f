#pragma once
// Which columns the rules about the dips look at, found by name: the limit
// flags ("... limit") and each GPU's usage ("GPU usage", "GPU1 usage", ...).

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/sessions/session_model.h"

namespace korvale {

// The indexes, from 0, of the GPU usage columns, the first of each name.
std::vector<size_t> GpuUsageColumns(const std::vector<LogColumn>& columns);

// A name that ends in "limit", in any case, blanks trimmed.
bool IsLimitName(std::string_view name);

}  // namespace korvale

#include "analysis/sensors/sensor_roles.h"

#include <algorithm>
#include <cctype>

#include "analysis/text/log_records.h"

namespace korvale {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "<prefix>[digits] usage": the digits, or "" for none; absent for another name.
std::optional<std::string> UsageOf(std::string_view name, std::string_view prefix) {
    const std::string lower = Lower(TrimBlanks(name));
    constexpr std::string_view kUsage = " usage";
    if (!lower.starts_with(prefix) || !lower.ends_with(kUsage)) return std::nullopt;
    if (lower.size() < prefix.size() + kUsage.size()) return std::nullopt;
    const std::string digits = lower.substr(prefix.size(), lower.size() - prefix.size() - kUsage.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return digits;
}

}  // namespace

SensorRoles RolesOf(const std::vector<LogColumn>& columns) {
    SensorRoles roles;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (const auto gpu = UsageOf(columns[i].name, "gpu")) {
            const std::string label = "GPU" + *gpu;
            const bool seen = std::any_of(roles.gpus.begin(), roles.gpus.end(),
                                          [&](const GpuRole& role) { return role.label == label; });
            if (!seen) roles.gpus.push_back({label, i});
        } else if (const auto core = UsageOf(columns[i].name, "cpu"); core && !core->empty()) {
            roles.cores.push_back(i);
        }
    }
    return roles;
}

bool IsLimitName(std::string_view name) { return Lower(TrimBlanks(name)).ends_with("limit"); }

void RowFacts(const SensorRoles& roles, const std::vector<std::optional<Extended>>& cells,
              std::optional<Extended>* out) {
    std::optional<Extended> busiest;
    for (const size_t core : roles.cores)
        if (core < cells.size() && cells[core] && (!busiest || *cells[core] > *busiest)) busiest = cells[core];
    for (const GpuRole& gpu : roles.gpus) {
        const std::optional<Extended> usage = gpu.usage < cells.size() ? cells[gpu.usage] : std::nullopt;
        *out++ = usage ? std::optional<Extended>(*usage >= kGpuFullUse ? 1 : 0) : std::nullopt;
        *out++ = usage && busiest ? std::optional<Extended>(*busiest >= kCoreFullUse && *usage < kGpuWaiting ? 1 : 0)
                                  : std::nullopt;
    }
}

}  // namespace korvale

/*
 * Finds columns by name for the dip rules, comparing trimmed, lower-case names so that the logged
 * case does not matter.
 */
#include "analysis/sensors/sensor_roles.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "analysis/text/log_records.h"

namespace korvale {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "gpu[digits] usage", in any case, blanks trimmed.
bool IsGpuUsageName(const std::string& lower) {
    constexpr std::string_view kGpu = "gpu";
    constexpr std::string_view kUsage = " usage";
    if (!lower.starts_with(kGpu) || !lower.ends_with(kUsage)) return false;
    if (lower.size() < kGpu.size() + kUsage.size()) return false;
    // Only digits may stand between the two parts: "gpu1 usage" leaves "1", "gpu usage" leaves
    // nothing, which passes too, and "gpu1 memory usage" fails at the blank.
    return std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(kGpu.size()),
                       lower.end() - static_cast<std::ptrdiff_t>(kUsage.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<size_t> GpuUsageColumns(const std::vector<LogColumn>& columns) {
    std::vector<size_t> found;
    std::vector<std::string> names;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string lower = Lower(TrimBlanks(columns[i].name));
        // A repeated name is passed over, so "GPU usage" followed by "gpu usage" gives the first
        // index alone.
        if (!IsGpuUsageName(lower) || std::find(names.begin(), names.end(), lower) != names.end()) continue;
        names.push_back(std::move(lower));
        found.push_back(i);
    }
    return found;
}

bool IsLimitName(std::string_view name) { return Lower(TrimBlanks(name)).ends_with("limit"); }

}  // namespace korvale

#include "analysis/sensors/sensor_text.h"

#include <cstdio>

namespace korvale {
namespace {

std::string Percent(Extended share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(share * 100));
    return text;
}

}  // namespace

std::string LimitsText(const SensorReport& report) {
    std::string limits;
    for (const LimitShare& l : report.limits)
        limits +=
            (limits.empty() ? "" : ", ") + l.name + " " + Percent(l.share) + " of " + std::to_string(l.rows) + " rows";
    return limits.empty() ? "none logged" : limits;
}

std::string DipsText(const Dips& dips) {
    const std::string threshold = dips.threshold ? ", frame rate at most " + dips.threshold->text : "";
    return std::to_string(dips.rows) + " rows" + threshold + ": " + dips.finding;
}

std::string DipDifferenceText(const SensorColumn& column) {
    if (!column.dipAverage || !column.average) return {};
    char difference[48];
    std::snprintf(difference, sizeof difference, "%+.3Lg",
                  ToLongDouble(column.dipAverage->value - column.average->value));
    return difference;
}

}  // namespace korvale

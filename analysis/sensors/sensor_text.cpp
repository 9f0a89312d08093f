/*
 * Puts a sensor report's limit shares, dips and dip differences into words.
 */
#include "analysis/sensors/sensor_text.h"

#include "analysis/numbers/figure_text.h"

namespace korvale {

std::string LimitsText(const SensorReport& report, char separator) {
    std::string limits;
    // Shares are fractions, so 0.625 is multiplied by 100 to read 62.5%; the comma goes before
    // each entry but the first.
    for (const LimitShare& l : report.limits)
        limits += (limits.empty() ? "" : ", ") + l.name + " " +
                  PercentFixedText(static_cast<double>(l.share * 100), separator) + " of " + std::to_string(l.rows) +
                  " rows";
    return limits.empty() ? "none logged" : limits;
}

std::string DipsText(const Dips& dips) {
    // The pooled report sets no threshold, so its text goes straight from the rows to the finding.
    const std::string threshold = dips.threshold ? ", frame rate at most " + dips.threshold->text : "";
    return std::to_string(dips.rows) + " rows" + threshold + ": " + dips.finding;
}

std::string DipDifferenceText(const SensorColumn& column, char separator) {
    return column.dipDifference ? SignedFiguresText(*column.dipDifference, separator) : std::string{};
}

}  // namespace korvale

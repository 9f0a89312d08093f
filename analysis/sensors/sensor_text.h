#pragma once
// The words the sensors are told in, shared by korvale-cli's text and the
// window's Sensors page so that both say the same.

#include <string>

#include "analysis/sensors/sensor_model.h"

namespace korvale {

// "Power limit 62.5% of 4000 rows, Temp limit 0.0% of 4000 rows", or "none
// logged".
std::string LimitsText(const SensorReport& report, char separator);
// "12 rows, frame rate at most 41.3: Power limit: ...": the dip rows,
// their threshold where there is one, and the finding.
std::string DipsText(const Dips& dips);
// The dip average less the session's, signed with three figures ("+9.1"),
// or empty where either is missing.
std::string DipDifferenceText(const SensorColumn& column, char separator);

}  // namespace korvale

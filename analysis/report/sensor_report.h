#pragma once
// How korvale-cli writes the sensors (--sensors): a table per session and
// for all sessions in text, three keys per session object in JSON, a row
// per session and column in CSV.

#include <cstdio>
#include <string>

#include "analysis/sensors/sensor_model.h"
#include "analysis/report/json_text.h"

namespace korvale::cli {

// "Sensors of session 2:" (or "of all sessions:"), the table, the limit
// shares and the dips line.
void PrintSensorText(std::FILE* out, const std::string& heading, const SensorReport& report);
// Adds "sensors", "limits" and "dips" to a JSON object being written.
void AddSensorKeys(JsonObject& json, const SensorReport& report);
void PrintSensorCsvHeader(std::FILE* out);
void PrintSensorCsv(std::FILE* out, const std::string& file, const std::string& session, const SensorReport& report);

}  // namespace korvale::cli

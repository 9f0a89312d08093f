/*
 * Turns strings and numbers into JSON text, and joins such texts into an object. Add quotes the
 * key but takes the value as finished JSON, so callers pass values through JsonString, JsonDouble
 * and the like first.
 */
#include "analysis/report/json_text.h"

#include <cmath>
#include <cstdio>

#include "analysis/numbers/general_text.h"
#include "analysis/report/shortest_double.h"

namespace korvale::cli {

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonNumber(Extended value) { return GeneralText(value, 21); }

std::string JsonDouble(double value) {
    if (!std::isfinite(value)) return "null";
    return ShortestDouble(value);
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& value) {
    // The text starts as "{", so a size above 1 means that a pair is already there and a comma is
    // due.
    text_.append(text_.size() > 1 ? "," : "").append(JsonString(key)).append(":").append(value);
    return *this;
}

std::string JsonDouble(Extended value) {
    const double rounded = static_cast<double>(value);
    // Beyond the doubles' range JSON has no number to give: the extended one stands.
    return std::isfinite(rounded) ? JsonDouble(rounded) : JsonNumber(value);
}

}  // namespace korvale::cli

/*
 * Turns text and extended-precision numbers into JSON tokens that callers put into their output as
 * they are.
 */
#include "cli/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvale::cli {

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for
        // control characters below.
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

std::string JsonNumber(Extended value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

std::string JsonDouble(Extended value) {
    const double rounded = static_cast<double>(value);
    // Beyond the doubles' range JSON has no number to give: the extended one stands.
    if (!std::isfinite(rounded)) return JsonNumber(value);
    char text[64];
    // Gives the shortest digits that read back as the same double, such as 0.1. It writes no
    // terminating null, so the string ends at the returned pointer.
    const auto written = std::to_chars(text, text + sizeof text, rounded);
    return std::string(text, written.ptr);
}

}  // namespace korvale::cli

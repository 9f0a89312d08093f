#include "report.h"

namespace korvale::cli {
namespace {

// A JSON string literal; bytes of 0x80 and above pass through as they are,
// since a log's name is whatever bytes the file system holds.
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

// A number as JSON writes it: always with ".", and with enough digits to give
// back the extended value.
std::string JsonNumber(Extended value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

}  // namespace

void PrintText(std::FILE* out, const TFrameRateResult& result) {
    std::fprintf(out, "Minimum: %s\nAverage: %s\nMaximum: %s\nSamples: %d\n", result.MinimumText.c_str(),
                 result.AverageText.c_str(), result.MaximumText.c_str(), static_cast<int>(result.SampleCount));
}

void PrintJson(std::FILE* out, const std::string& file, const TFrameRateResult& result) {
    std::fprintf(out,
                 "{\"file\":%s,\"minimumText\":%s,\"averageText\":%s,\"maximumText\":%s,"
                 "\"minimum\":%s,\"average\":%s,\"maximum\":%s,\"samples\":%d}\n",
                 JsonString(file).c_str(), JsonString(result.MinimumText).c_str(),
                 JsonString(result.AverageText).c_str(), JsonString(result.MaximumText).c_str(),
                 JsonNumber(result.Minimum).c_str(), JsonNumber(result.Average).c_str(),
                 JsonNumber(result.Maximum).c_str(), static_cast<int>(result.SampleCount));
}

}  // namespace korvale::cli

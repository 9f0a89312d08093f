/*
 * Writes the result of one log as four lines of text or as one JSON object on a line of its own.
 */
#include "analysis/report/report.h"

#include "analysis/report/json_text.h"

namespace korvale::cli {

void PrintText(std::FILE* out, const TFrameRateResult& result) {
    std::fprintf(out, "Minimum: %s\nAverage: %s\nMaximum: %s\nSamples: %d\n", result.MinimumText.c_str(),
                 result.AverageText.c_str(), result.MaximumText.c_str(), static_cast<int>(result.SampleCount));
}

// Each figure is given twice: as the quoted text that PrintText shows, and as a bare number from
// JsonNumber, which keeps the digits of the extended value. The count is cast to int to match %d.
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

#include "analysis/sensors/dip_finding.h"

#include <cctype>
#include <cmath>

#include "analysis/sensors/sensor_roles.h"

namespace korvale {
namespace {

// "in 83% of 57 dip rows", the share rounded to a whole percent.
std::string OfRows(const DipShare& share) {
    const long percent = std::lround(static_cast<double>(share.share * 100));
    return "in " + std::to_string(percent) + "% of " + std::to_string(share.rows) + " dip rows";
}

// "Power limit" -> "power limit"; words with a digit ("GPU2") keep their case.
std::string Phrase(const std::string& name) {
    std::string phrase;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find(' ', start);
        if (end == std::string::npos) end = name.size();
        std::string word = name.substr(start, end - start);
        bool digit = false;
        for (const char c : word) digit |= std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!digit)
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!phrase.empty()) phrase += ' ';
        phrase += word;
        start = end + 1;
    }
    return phrase;
}

bool Most(const DipShare& share) { return share.rows > 0 && share.share > Extended(0.5); }

}  // namespace

std::string DipFinding(const DipEvidence& evidence) {
    if (evidence.dipRows == 0) return "no dips: no row ran above 0 frames per second";
    if (!evidence.workedOut) return "dips not worked out: too many distinct frame rates";
    std::string line;
    auto add = [&line](const std::string& said) { line += (line.empty() ? "" : "; ") + said; };
    for (const DipShare& limit : evidence.limits)
        if (Most(limit)) add("at its " + Phrase(limit.what) + " (" + limit.what + " at 1 " + OfRows(limit) + ")");
    for (const DipShare& gpu : evidence.gpuFull)
        if (Most(gpu))
            add(gpu.what + " at full use (" + gpu.what + " usage >= " + std::to_string(kGpuFullUse) + "% " +
                OfRows(gpu) + ")");
    for (const DipShare& gpu : evidence.gpuWaiting)
        if (Most(gpu))
            add("a CPU core at full use, " + gpu.what +
                " waiting (busiest CPUn usage >= " + std::to_string(kCoreFullUse) + "% and " + gpu.what + " usage < " +
                std::to_string(kGpuWaiting) + "% " + OfRows(gpu) + ")");
    return line.empty() ? "no sensor explains the dips" : line;
}

}  // namespace korvale

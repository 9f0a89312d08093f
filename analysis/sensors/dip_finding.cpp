#include "analysis/sensors/dip_finding.h"

#include "analysis/numbers/figure_text.h"

namespace korvale {

void DipSplit::Add(const DipSplit& other) {
    dipSum += other.dipSum;
    dipRows += other.dipRows;
    restSum += other.restSum;
    restRows += other.restRows;
}

namespace {

// The comparisons multiply out rather than divide, so that a share exactly at
// a bound is judged as the rule reads: the flags' sums are whole numbers.
bool IsFinding(const DipSplit& flag) {
    if (flag.dipRows == 0 || flag.restRows == 0) return false;
    const Extended dipRows = static_cast<Extended>(flag.dipRows);
    const Extended restRows = static_cast<Extended>(flag.restRows);
    const bool inDips = flag.dipSum * 100 >= dipRows * kFindingInDipsPerCent;
    const bool oftener = flag.dipSum * restRows >= flag.restSum * dipRows * kFindingTimesTheRest;
    const bool alwaysOn = (flag.dipSum + flag.restSum) * 100 >= (dipRows + restRows) * kFlagAlwaysOnPerCent;
    return inDips && oftener && !alwaysOn;
}

// A sum over its rows, as a percentage to a tenth: of rows at 1 for a flag,
// the average itself for a usage.
std::string Percent(Extended sum, std::int64_t rows, int scale, char separator) {
    return PercentFixedText(static_cast<double>(sum * scale / static_cast<Extended>(rows)), separator);
}

// "Power limit: 28.6% of dip rows, 2.9% of the rest".
std::string FlagText(const DipSplit& flag, char separator) {
    return flag.what + ": " + Percent(flag.dipSum, flag.dipRows, 100, separator) + " of dip rows, " +
           Percent(flag.restSum, flag.restRows, 100, separator) + " of the rest";
}

bool IsWaiting(const DipSplit& usage) {
    if (usage.dipRows == 0 || usage.restRows == 0) return false;
    const Extended dips = usage.dipSum / static_cast<Extended>(usage.dipRows);
    const Extended rest = usage.restSum / static_cast<Extended>(usage.restRows);
    return dips <= rest - kUsageGapPoints;
}

// "loading or waiting moments (GPU usage: 31.0% over the dips, 92.4% over the rest)".
std::string WaitingText(const DipSplit& usage, char separator) {
    return "loading or waiting moments (" + usage.what + ": " + Percent(usage.dipSum, usage.dipRows, 1, separator) +
           " over the dips, " + Percent(usage.restSum, usage.restRows, 1, separator) + " over the rest)";
}

}  // namespace

std::string DipFinding(const DipEvidence& evidence, char separator) {
    if (evidence.dipRows == 0) return "no dips: no row ran above 0 frames per second";
    if (!evidence.workedOut) return "dips not worked out: too many distinct frame rates";
    std::string line;
    auto add = [&line](const std::string& said) { line += (line.empty() ? "" : "; ") + said; };
    for (const DipSplit& usage : evidence.gpuUsages)
        if (IsWaiting(usage)) add(WaitingText(usage, separator));
    for (const DipSplit& flag : evidence.flags)
        if (IsFinding(flag)) add(FlagText(flag, separator));
    return line.empty() ? "no sensor sets the dips apart" : line;
}

}  // namespace korvale

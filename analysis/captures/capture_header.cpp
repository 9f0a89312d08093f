/*
 * Decides from a CSV file's first line whether it is a frame-time capture, which layout it has and
 * which column or pair of columns holds the frame time. ReadCaptureHeader splits the line into
 * names and looks its columns up among them; ChooseFrameTime works on that result, so it comes
 * second. Both rely on FindColumn, whose positions index the same list of names.
 */
#include "analysis/captures/capture_header.h"

#include <algorithm>

#include "analysis/base/errors.h"

namespace korvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Folds A to Z alone, whatever the locale, which is enough for the ASCII names looked for here.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// An empty field gives an empty name, so that positions stay those of a row's fields: "A,,B" gives
// three names, with B at 2. An empty line gives one empty name.
std::vector<std::string> SplitNames(std::string_view line) {
    std::vector<std::string> names;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        names.emplace_back(Trimmed(line.substr(start, comma - start)));
        if (comma == std::string_view::npos) return names;
        start = comma + 1;
    }
}

bool Has(const std::vector<std::string>& names, std::string_view name) { return FindColumn(names, name) >= 0; }

}  // namespace

// Where a name occurs twice, the first column is taken.
int FindColumn(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], name)) return static_cast<int>(i);
    return -1;
}

std::optional<CaptureColumns> ReadCaptureHeader(std::string_view line) {
    // Left in place, the mark would become part of the first name, and that column would not be
    // found.
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
    CaptureColumns columns;
    columns.names = SplitNames(line);
    const std::vector<std::string>& names = columns.names;
    columns.application = FindColumn(names, "Application");
    columns.processId = FindColumn(names, "ProcessID");
    columns.swapChain = FindColumn(names, "SwapChainAddress");
    // The swap chain's column may be missing, while these two name the run and may not.
    if (columns.application < 0 || columns.processId < 0) return std::nullopt;
    const bool presents = Has(names, "MsBetweenPresents");
    const bool frameTime = Has(names, "FrameTime") || (Has(names, "CPUBusy") && Has(names, "CPUWait"));
    if (!presents && !frameTime) return std::nullopt;
    // FrameView's log names the system beside each frame; the PresentMon
    // app's names its sensors.
    if (Has(names, "Resolution") && Has(names, "GPU") && presents)
        columns.layout = CaptureLayout::FrameView;
    else if (frameTime && !presents)
        columns.layout = CaptureLayout::PresentMon2;
    else if (Has(names, "MsBetweenAppStart"))
        columns.layout = Has(names, "GPUPower") ? CaptureLayout::PresentMonApp : CaptureLayout::PresentMonCurrent;
    else
        columns.layout = CaptureLayout::PresentMon1;
    return columns;
}

FrameTimeColumns ChooseFrameTime(const CaptureColumns& columns, const std::string& requested) {
    const std::vector<std::string>& names = columns.names;
    FrameTimeColumns chosen;
    if (!requested.empty()) {
        chosen.first = FindColumn(names, requested);
        if (chosen.first < 0) {
            std::string list;
            for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
            throw EUnknownColumn("The capture has no column \"" + requested + "\"; its columns are: " + list);
        }
    } else if ((chosen.first = FindColumn(names, "MsBetweenPresents")) < 0 &&
               (chosen.first = FindColumn(names, "FrameTime")) < 0) {
        // PresentMon 2.0.0 writes the two parts of the frame time alone.
        chosen.first = FindColumn(names, "CPUBusy");
        // ReadCaptureHeader accepts a header with neither MsBetweenPresents nor FrameTime only
        // where both parts are there, so both positions are valid indices here.
        chosen.second = FindColumn(names, "CPUWait");
        chosen.name = names[static_cast<size_t>(chosen.first)] + " + " + names[static_cast<size_t>(chosen.second)];
        return chosen;
    }
    chosen.name = names[static_cast<size_t>(chosen.first)];
    return chosen;
}

}  // namespace korvale

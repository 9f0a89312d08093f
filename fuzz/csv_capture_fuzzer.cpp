// The PresentMon and FrameView reader over any bytes after a capture's
// header, against a model of its rules written the plain way: lines split by
// hand, every field of every row, each run's frame times parsed and sorted.
// Both must agree on the runs, their frames, the pool and the default run,
// the rank figures bit for bit and the averages to rounding; the text cut in
// chunks anywhere must read as the whole.
//
// Input: byte 0 picks the frame-time column (bits 0-1: the layout's own,
// "MsBetweenDisplayChange", "msbetweenpresents", "Nope"), the header (bits
// 2-3: current, 1.x, 2.0.0, none: the input's own first line) and whether a
// byte-order mark leads (bit 4); bytes 1-2 where to cut the text in two;
// the rest is the rows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/base/errors.h"
#include "analysis/captures/capture_analysis.h"
#include "analysis/captures/capture_header.h"
#include "analysis/numbers/parse_extended.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/capture_description.h"
#include "tests/support/text_chunks.h"

namespace {

using korvale::Extended;

// Indexed by bits 2-3 of byte 0, so the order is part of the input format. The first three end in
// a line break, which makes the fuzzed bytes start on the second line; with the empty one they
// supply the header too.
const char* const kHeaders[] = {
    ("Application,ProcessID,SwapChainAddress,TimeInSeconds,MsBetweenPresents,MsBetweenDisplayChange,"
     "MsBetweenAppStart\n"),
    "Application,ProcessID,SwapChainAddress,Dropped,TimeInSeconds,msBetweenPresents,msBetweenDisplayChange\n",
    "Application,ProcessID,SwapChainAddress,CPUStartQPC,CPUBusy,CPUWait\n",
    "",
};
// An empty name leaves the choice to the layout. The third name is in a case that no header above
// uses, so finding it depends on a lookup that ignores case.
const char* const kColumns[] = {"", "MsBetweenDisplayChange", "msbetweenpresents", "Nope"};

std::string Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// Starts with one field, so an empty text gives one empty field and "a,,b," gives four: "a", "",
// "b" and "". Quotes have no special meaning.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The text ends at its first NUL. CR LF is one break, not two. Only one empty last line is
// dropped: "a\n" gives one line, "a\n\n" two, and an empty text none.
std::vector<std::string> Lines(std::string text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// Written as !(value > 0) so that NaN is refused along with zero and negative numbers. Such a
// field counts as a frame without a value.
std::optional<Extended> ValueOf(const std::string& text) {
    const korvale::ExtendedArithmetic arithmetic;
    Extended value;
    if (!korvale::TryParseExtendedIn(arithmetic, text, '.', value) || !(value > 0)) return std::nullopt;
    return value;
}

// JSON, which the CapFrameX reader takes: "{" first after a byte-order mark and blanks.
bool StartsWithObject(const std::string& text) {
    const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    const size_t first = text.find_first_not_of(" \t\r\n", start);
    return first != std::string::npos && text[first] == '{';
}

// One run's rows, in file order: those with a usable frame time go into times, the rest only raise
// withoutValue.
struct ModelRun {
    std::string name;
    bool compositor = false;
    std::vector<Extended> times;
    std::int64_t withoutValue = 0;
};

// Averages rest on a sum whose rounding depends on the order of adding, so they are compared
// relative to b, the model's figure, and not bit for bit.
bool Near(Extended a, Extended b) { return std::fabs(a - b) <= 1e-12L * std::fabs(b); }

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Takes the times by value because it sorts them; the caller still needs its own in order. Rates
// are 1000 / ms, so the longest time gives the minimum.
void CheckFigures(const korvale::FrameFigures& figures, std::vector<Extended> times, const std::string& what) {
    std::sort(times.begin(), times.end());
    const auto n = static_cast<std::int64_t>(times.size());
    KORVALE_CHECK(figures.frames == n, what);
    // Must return before back() and front(), which need at least one element.
    if (n == 0) {
        KORVALE_CHECK(!figures.average, what);
        return;
    }
    const korvale::ExtendedArithmetic arithmetic;
    // Ranks count from 1. The median is the lower middle one: of 4 times, rank 5 / 2 = 2.
    auto at = [&](std::int64_t rank) { return times[static_cast<size_t>(rank - 1)]; };
    KORVALE_CHECK(figures.minimum->value == 1000 / times.back(), what);
    KORVALE_CHECK(figures.maximum->value == 1000 / times.front(), what);
    KORVALE_CHECK(figures.median->value == 1000 / at((n + 1) / 2), what);
    // Integer form of 0.99 * n rounded up: 100 frames give rank 99, 101 give 10098 / 100 = 100,
    // and one frame gives rank 1. The next line does the same for 0.999.
    KORVALE_CHECK(figures.p1.ms->value == at((99 * n + 99) / 100), what);
    KORVALE_CHECK(figures.p01.ms->value == at((999 * n + 999) / 1000), what);
    Extended sum = 0;
    for (const Extended t : times) sum += t;
    KORVALE_CHECK(Near(figures.average->value, 1000 * static_cast<Extended>(n) / sum), what);
    // One hundredth of the frames, rounded up, so never zero here: 100 frames give 1, 101 give 2.
    // The loop takes them from the slow end of the sorted times.
    const std::int64_t slowest = (n + 99) / 100;
    Extended slow = 0;
    for (std::int64_t i = 0; i < slowest; ++i) slow += times[static_cast<size_t>(n - 1 - i)];
    KORVALE_CHECK(Near(figures.low1->value, 1000 * static_cast<Extended>(slowest) / slow), what);
}

}  // namespace

// Sorts the text into one of four outcomes, tested in this order: a JSON object, no capture
// header, no frame-time column, or rows to model. The first three return early, since the row
// model needs both the header's columns and a valid index.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int choice = data[0];
    const std::string column = kColumns[choice & 3];
    std::string text = (choice & 16) != 0 ? "\xEF\xBB\xBF" : "";
    text += kHeaders[(choice >> 2) & 3];
    text.append(reinterpret_cast<const char*>(data + 3), size - 3);
    // Modulo size + 1, so the cut may fall at either end and leave one piece empty. Bytes 1 and 2
    // give 258, which in a text of 200 becomes 258 % 201 = 57.
    const size_t cut = (size_t{data[1]} << 8 | data[2]) % (text.size() + 1);

    korvale::CaptureOptions options;
    options.frameTimeColumn = column;
    // Builds new chunks for each call, so every analysis reads from the start. No cuts means the
    // whole text at once.
    auto analyse = [&](std::vector<size_t> cuts) {
        korvale::test::TextChunks chunks(text, std::move(cuts));
        return korvale::AnalyseCapture(chunks, options);
    };

    // The model, from the header on.
    const std::vector<std::string> lines = Lines(text);
    const std::optional<korvale::CaptureColumns> columns =
        lines.empty() ? std::nullopt : korvale::ReadCaptureHeader(lines[0]);
    if (StartsWithObject(text)) {
        // The JSON reader's own fuzzer models it; here it must only not break.
        try {
            // Only the two exceptions caught below are accepted; another one would escape and stop
            // the fuzzer.
            const std::string whole = korvale::test::Describe(analyse({}));
            KORVALE_CHECK(korvale::test::Describe(analyse({cut})) == whole, text);
        } catch (const korvale::EUnknownFormat&) {
        } catch (const korvale::EUnknownColumn&) {
        }
        return 0;
    }
    if (!columns) {
        try {
            analyse({cut});
            korvale_fuzz::Fail("not a capture, yet read", text);
        } catch (const korvale::EUnknownFormat&) {
        }
        return 0;
    }
    // Minus one means no column. A named column is used alone; otherwise the first match wins, and
    // CPUBusy plus CPUWait comes last.
    int first = -1, second = -1;
    if (!column.empty()) {
        first = korvale::FindColumn(columns->names, column);
    } else if ((first = korvale::FindColumn(columns->names, "MsBetweenPresents")) < 0 &&
               (first = korvale::FindColumn(columns->names, "FrameTime")) < 0) {
        first = korvale::FindColumn(columns->names, "CPUBusy");
        second = korvale::FindColumn(columns->names, "CPUWait");
    }
    if (first < 0) {
        try {
            analyse({cut});
            korvale_fuzz::Fail("no such column, yet read", text);
        } catch (const korvale::EUnknownColumn&) {
        }
        return 0;
    }

    std::vector<ModelRun> runs;
    // Holds indexes, not pointers, because runs may reallocate as it grows.
    std::map<std::string, size_t> byKey;
    for (size_t l = 1; l < lines.size(); ++l) {
        if (lines[l].empty()) continue;
        const std::vector<std::string> fields = Split(lines[l]);
        auto field = [&](int i) { return i >= 0 && static_cast<size_t>(i) < fields.size() ? Trim(fields[i]) : ""; };
        // A row too short to name its application and process is ignored entirely. One that only
        // lacks the frame time still counts, as a frame without a value.
        if (fields.size() <= static_cast<size_t>(std::max(columns->application, columns->processId))) continue;
        // A line break cannot occur inside a field, so different triples never share a key. Two
        // swap chains of one process are two runs with the same name.
        const std::string key =
            field(columns->application) + '\n' + field(columns->processId) + '\n' + field(columns->swapChain);
        // runs.size() is read before the push below, so it is the new run's index.
        auto [found, added] = byKey.try_emplace(key, runs.size());
        if (added) {
            runs.push_back({field(columns->application) + " (" + field(columns->processId) + ")",
                            Lower(field(columns->application)) == "dwm.exe",
                            {},
                            0});
        }
        ModelRun& run = runs[found->second];
        std::optional<Extended> value;
        if (second < 0) {
            value = ValueOf(field(first));
        } else {
            const korvale::ExtendedArithmetic arithmetic;
            Extended a, b;
            // The flags are tested last, after a + b has been computed, so an overflowing sum
            // counts as no value.
            if (korvale::TryParseExtendedIn(arithmetic, field(first), '.', a) &&
                korvale::TryParseExtendedIn(arithmetic, field(second), '.', b) && a + b > 0 &&
                !korvale::ExtendedArithmetic::OverflowOrInvalidRaised())
                value = a + b;
        }
        if (value)
            run.times.push_back(*value);
        else
            ++run.withoutValue;
    }

    const korvale::CaptureAnalysis analysis = analyse({});
    KORVALE_CHECK(korvale::test::Describe(analyse({cut})) == korvale::test::Describe(analysis), text);
    // Must hold before the loop indexes analysis.runs by the model's positions. Runs are expected
    // in order of first appearance.
    KORVALE_CHECK(analysis.runs.size() == runs.size(), text);
    const bool onlyCompositor = std::all_of(runs.begin(), runs.end(), [](const ModelRun& r) { return r.compositor; });
    std::vector<Extended> pooled;
    std::optional<size_t> defaultRun;
    for (size_t r = 0; r < runs.size(); ++r) {
        const korvale::CaptureRun& run = analysis.runs[r];
        KORVALE_CHECK(run.name == runs[r].name && run.compositor == runs[r].compositor, run.name);
        KORVALE_CHECK(run.figures.framesWithoutValue == runs[r].withoutValue, run.name);
        CheckFigures(run.figures, runs[r].times, run.name);
        // Compositor runs stay out of the pool and the default choice unless there are no others.
        if (onlyCompositor || !runs[r].compositor) {
            pooled.insert(pooled.end(), runs[r].times.begin(), runs[r].times.end());
            // Strictly fewer, so on a tie the earlier run stays the default.
            if (!defaultRun || runs[*defaultRun].times.size() < runs[r].times.size()) defaultRun = r;
        }
    }
    KORVALE_CHECK(analysis.defaultRun == defaultRun, text);
    CheckFigures(analysis.pooled, pooled, "pooled");
    return 0;
}

// The CapFrameX reader two ways. Raw: any bytes as JSON must read or fail
// as not a capture, the same however the text is cut. Modelled: a capture
// built from the bytes, runs of frame times drawn from texts whose values
// are known, some of them no value, with other arrays and objects between,
// cut short at any point; the reader must give each run's frames, those
// without a value and the rank figures the model gives.
//
// Input: byte 0 picks the mode (bit 0: raw or modelled) and whether the
// modelled text is cut short (bit 1); bytes 1-2 where to cut the text in
// two (and short); the rest is the raw text or, modelled, a byte an entry:
// 0xFF starts a new run, 0xFE puts another array between, and any other
// byte picks a frame time.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/base/errors.h"
#include "analysis/captures/capture_analysis.h"
#include "analysis/numbers/extended.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/capture_description.h"
#include "tests/support/text_chunks.h"

namespace {

using korvale::Extended;

struct Entry {
    const char* text;
    std::optional<Extended> ms;
};

// JSON's ways to write a number, and values that are none.
const Entry kEntries[] = {
    {"10", 10.0L},          {"10.0", 10.0L},           {"1e1", 10.0L},         {"16.6667", 16.6667L},
    {"0.5", 0.5L},          {"33.333333", 33.333333L}, {"1E+2", 100.0L},       {"0", std::nullopt},
    {"-4.5", std::nullopt}, {"null", std::nullopt},    {"true", std::nullopt}, {"\"12\"", std::nullopt},
};

std::string Describe(const std::string& text, size_t cut, bool raw) {
    korvale::test::TextChunks chunks(text, {cut});
    try {
        return korvale::test::Describe(korvale::AnalyseCapture(chunks, {}));
    } catch (const korvale::EUnknownFormat& e) {
        return std::string("not a capture: ") + e.what();
    } catch (const korvale::EUnknownColumn& e) {
        if (!raw) korvale_fuzz::Fail("modelled capture without its column", text);
        return std::string("no column: ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool raw = (data[0] & 1) == 0;
    const bool cutShort = (data[0] & 2) != 0;
    const size_t position = size_t{data[1]} << 8 | data[2];
    if (raw) {
        const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
        const std::string whole = Describe(text, 0, true);
        KORVALE_CHECK(Describe(text, position % (text.size() + 1), true) == whole, text);
        return 0;
    }

    std::string text = R"({"Info": {"ProcessName": "game.exe", "Comment": "x"}, "Runs": [)";
    struct Frame {
        size_t run;
        std::optional<Extended> ms;
        size_t end;  // where its text ends
    };
    std::vector<Frame> frames;
    std::vector<size_t> runStarts;  // the frames written before each run
    auto startRun = [&] {
        if (!runStarts.empty()) text += "]}},";
        text += R"({"Hash": "1", "CaptureData": {"Dropped": [false, {"a": [1]}], "MsBetweenPresents": [)";
        runStarts.push_back(frames.size());
    };
    for (size_t i = 3; i < size; ++i) {
        if (data[i] == 0xFF || runStarts.empty()) {
            startRun();
            if (data[i] == 0xFF) continue;
        }
        if (data[i] == 0xFE) {
            text += R"(], "Other": [1, [2, {"MsBetweenPresents": 3}]], "MsBetweenPresents": [)";
            continue;
        }
        const Entry& entry = kEntries[data[i] % std::size(kEntries)];
        if (text.back() != '[') text += ", ";
        text += entry.text;
        frames.push_back({runStarts.size() - 1, entry.ms, text.size()});
    }
    text += runStarts.empty() ? "]}" : "]}}]}";

    // Cut short right after a frame's text: that frame and those before it
    // are read, and the runs begun before it.
    const bool cut = cutShort && !frames.empty();
    if (cut) {
        const size_t last = position % frames.size();
        text.resize(frames[last].end);
        frames.resize(last + 1);
        while (runStarts.back() > last) runStarts.pop_back();
    }

    korvale::test::TextChunks whole(text);
    const korvale::CaptureAnalysis analysis = korvale::AnalyseCapture(whole, {});
    KORVALE_CHECK(Describe(text, position % (text.size() + 1), false) == korvale::test::Describe(analysis), text);
    KORVALE_CHECK(analysis.endsEarly == cut, text);
    KORVALE_CHECK(analysis.runs.size() == runStarts.size(), text);
    std::vector<Extended> pooled;
    std::optional<size_t> defaultRun;
    for (size_t r = 0; r < runStarts.size(); ++r) {
        std::vector<Extended> times;
        std::int64_t withoutValue = 0;
        for (const Frame& frame : frames) {
            if (frame.run != r) continue;
            if (frame.ms)
                times.push_back(*frame.ms);
            else
                ++withoutValue;
        }
        const korvale::FrameFigures& figures = analysis.runs[r].figures;
        KORVALE_CHECK(analysis.runs[r].name == "game.exe run " + std::to_string(r + 1), text);
        KORVALE_CHECK(figures.frames == static_cast<std::int64_t>(times.size()), text);
        KORVALE_CHECK(figures.framesWithoutValue == withoutValue, text);
        if (!defaultRun || analysis.runs[*defaultRun].figures.frames < figures.frames) defaultRun = r;
        pooled.insert(pooled.end(), times.begin(), times.end());
    }
    KORVALE_CHECK(analysis.defaultRun == defaultRun, text);
    std::sort(pooled.begin(), pooled.end());
    const auto n = static_cast<std::int64_t>(pooled.size());
    KORVALE_CHECK(analysis.pooled.frames == n, text);
    if (n > 0) {
        const korvale::ExtendedArithmetic arithmetic;
        KORVALE_CHECK(analysis.pooled.minimum->value == 1000 / pooled.back(), text);
        KORVALE_CHECK(analysis.pooled.maximum->value == 1000 / pooled.front(), text);
        KORVALE_CHECK(analysis.pooled.median->value == 1000 / pooled[static_cast<size_t>((n + 1) / 2 - 1)], text);
    }
    return 0;
}

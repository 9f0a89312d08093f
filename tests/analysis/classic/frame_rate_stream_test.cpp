// The stream analysis used by korvale-cli must give exactly what loading the
// whole text and analysing it gives, however the text is cut into chunks.

#include "analysis/classic/frame_rate_stream.h"

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "analysis/text/log_text.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

// The outcome as one comparable text: the result, no start line, or the failure.
std::string Outcome(const std::function<std::optional<TFrameRateResult>()>& analyse) {
    // Failures become text like results do, so a stream that fails where the whole text succeeds,
    // or fails with another message, shows up as two unequal strings.
    try {
        const auto result = analyse();
        if (!result) return "no start line";
        return std::to_string(result->SampleCount) + " " + result->MinimumText + " " + result->AverageText + " " +
               result->MaximumText;
    } catch (const Exception& failure) {
        return std::string("failure: ") + failure.what();
    }
}

// The reference side of each comparison: the text is loaded complete before the analysis sees it.
std::string Whole(const std::string& text, std::int32_t dropFirst, std::int32_t dropLast) {
    return Outcome([&] {
        LogText log;
        log.SetLogText(text);
        return AnalyzeFrameRates(log, dropFirst, dropLast, '.');
    });
}

// The text fed in chunks that end at the given offsets, then the rest.
std::string Streamed(const std::string& text, std::int32_t dropFirst, std::int32_t dropLast,
                     const std::vector<size_t>& cuts) {
    // The cuts must ascend and stay within the text, since cut - from is unsigned and would wrap.
    // Equal neighbours are allowed and feed an empty chunk.
    return Outcome([&] {
        FrameRateStream stream(dropFirst, dropLast, '.');
        size_t from = 0;
        for (size_t cut : cuts) {
            stream.Feed(text.data() + from, cut - from);
            from = cut;
        }
        // The rest may be empty, when the last cut is at the end of the text, and the stream has
        // to accept that too.
        stream.Feed(text.data() + from, text.size() - from);
        return stream.Finish();
    });
}

// The text is a std::string because one case holds a NUL byte in its middle.
struct StreamCase {
    const char* name;
    std::string text;
    std::int32_t dropFirst;
    std::int32_t dropLast;
};

// NulEndsTheText passes its length, 10 + 8 + 1 + 2 + 3 = 24, because a bare literal would stop at
// the NUL. The two long lines sit on the limit of 4096 characters: one has its marker start right
// after 4096 others, the other has 7 + 4089 = 4096 characters before its final 2. Drops of
// 2147483647 are the largest a 32-bit count holds, so adding a line number to one in 32 bits would
// overflow.
const StreamCase kCases[] = {
    {"CrLfLog", "00, header\r\n80, t, 59.000, x\r\n80, t, 60.000, x\r\n80, t, 61.500, x\r\n", 0, 0},
    {"MixedBreaks", "80, t, 1\n80, t, 2\r80, t, 3\r\n\n80, t, 4", 0, 1},
    {"MarkerLaterInLine", "x\r\n1280, t, 7\r\n80, t, 9\r\n", 0, 0},
    {"DropsPastTheEnd", "80, t, 1\r\n80, t, 2\r\n", 2147483647, 0},
    {"DropLastCoversAll", "80, t, 1\r\n80, t, 2\r\n", 0, 2147483647},
    {"NoValues", "80, t, N/A\r\n80, t, N/A\r\n", 0, 0},
    {"NoMarker", "00, a\r\n02, b\r\n", 0, 0},
    {"Empty", "", 0, 0},
    {"BadSampleInDroppedTail", "80, t, 5\r\n80, t, 6\r\nabc\r\n", 0, 1},
    {"BadSampleInRange", "80, t, 5\r\nabc\r\n80, t, 6\r\n", 0, 0},
    {"EmptyLineInRange", "80, t, 5\r\n\r\n80, t, 6\r\n", 0, 0},
    {"FinalEmptyLinesOnlyLastUncounted", "80, t, 5\r\n\r\n\r\n", 0, 1},
    {"NulEndsTheText", std::string("80, t, 5\r\n80, t, 6\0\r\nabc\r\n", 24), 0, 0},
    {"LoneCrAtTheEnd", "80, t, 5\r80, t, 7\r", 0, 0},
    {"OverflowingSum", "80, t, 1E4932\r\n80, t, 1E4932\r\n", 0, 0},
    {"MarkerBeyondTheLineLimit", std::string(4096, 'z') + "80, t, 5\r\n80, t, 6\r\n", 0, 0},
    {"SampleCutAtTheLineLimit", "80, t, " + std::string(4089, '1') + "2\r\n", 0, 0},
};

// Named, so that a failure does not print the case's bytes, padding included.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class FrameRateStreamCases : public ::testing::TestWithParam<StreamCase> {};

// One cut at each offset separates every CR from its LF and splits the marker and the samples at
// each position. Offsets 0 and size() add an empty first or last chunk.
TEST_P(FrameRateStreamCases, AgreesWithTheWholeTextAtEveryCut) {
    const StreamCase& c = GetParam();
    const std::string expected = Whole(c.text, c.dropFirst, c.dropLast);
    EXPECT_EQ(Streamed(c.text, c.dropFirst, c.dropLast, {}), expected);
    for (size_t cut = 0; cut <= c.text.size(); ++cut)
        EXPECT_EQ(Streamed(c.text, c.dropFirst, c.dropLast, {cut}), expected) << "cut at " << cut;
    std::vector<size_t> everyByte;
    // The cut at size() is left out, as Streamed feeds the last byte itself: for three bytes the
    // cuts are 1 and 2.
    for (size_t cut = 1; cut < c.text.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(Streamed(c.text, c.dropFirst, c.dropLast, everyByte), expected) << "one byte a chunk";
}

INSTANTIATE_TEST_SUITE_P(Stream, FrameRateStreamCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Random joins of fragments reach combinations the table does not name, such as a marker put
// together from several pieces or a NUL between breaks.
TEST(FrameRateStream, AgreesWithTheWholeTextOnRandomLogs) {
    const std::string pieces[] = {"80, ",
                                  "a",
                                  "1",
                                  ".",
                                  "5",
                                  ",",
                                  "\r",
                                  "\n",
                                  "\r\n",
                                  "N/A",
                                  " ",
                                  std::string(1, '\0'),
                                  "9",
                                  "80, t, 12.5, b\r\n",
                                  "80, t, N/A, b\n"};
    // A fixed seed repeats the same texts in each run, so a reported round can be reproduced.
    // Taking remainders instead of using a standard distribution keeps the numbers the same across
    // standard libraries.
    std::mt19937 random(20261216);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        const auto dropFirst = static_cast<std::int32_t>(random() % 4);
        const auto dropLast = static_cast<std::int32_t>(random() % 4);
        std::vector<size_t> cuts;
        // The first cut is at 0, giving an empty chunk, and the later ones follow 1 to 8 bytes
        // apart. An empty text has no cuts at all.
        for (size_t at = 0; at < text.size(); at += 1 + random() % 8) cuts.push_back(at);
        // ASSERT ends the test at the first mismatch, where EXPECT could report thousands of them.
        ASSERT_EQ(Streamed(text, dropFirst, dropLast, cuts), Whole(text, dropFirst, dropLast))
            << "round " << round << ", drops " << dropFirst << "/" << dropLast;
    }
}

// The limit here is 8, given as the last constructor argument. Two lone LFs make the 6 bytes of
// "ab\ncd\n" count as 8, which just fits; one more letter makes 9 and is refused.
TEST(FrameRateStream, RefusesATextBeyondItsCapacity) {
    // Lone breaks count twice, as they are written CR LF in a log text.
    struct Case {
        std::string text;
        bool fits;
    };
    const Case cases[] = {{std::string(8, 'x'), true},
                          {std::string(9, 'x'), false},
                          {"ab\ncd\n", true},
                          {"ab\ncd\ne", false},
                          {"abc\r\nd", true}};
    for (const Case& c : cases) {
        FrameRateStream stream(0, 0, '.', 8);
        // Finish is inside the lambda, so a refusal counts whether it comes while feeding or at
        // the end.
        auto feedAll = [&] {
            for (const char byte : c.text) stream.Feed(&byte, 1);
            stream.Finish();
        };
        if (c.fits)
            EXPECT_NO_THROW(feedAll()) << c.text;
        else
            EXPECT_THROW(feedAll(), EInvalidOperation) << c.text;
    }
}

TEST(AnalyzeFrameRatesOfFile, ReportsOpenErrorsLikeTheLogText) {
    // A missing file and a directory; the texts themselves are the system's.
    for (const std::string file : {"/nonexistent-folder/run.hml", "/"}) {
        const std::string streamed = Outcome([&] { return AnalyzeFrameRatesOfFile(file, 0, 0, '.'); });
        const std::string whole = Outcome([&] {
            LogText log;
            log.LoadLogFile(file);
            return AnalyzeFrameRates(log, 0, 0, '.');
        });
        // The whole-text side is checked for a real open failure first; otherwise two equal
        // outcomes of another kind would satisfy the comparison below.
        EXPECT_TRUE(whole.starts_with("failure: Cannot open file ")) << whole;
        EXPECT_EQ(streamed, whole);
    }
}

}  // namespace
}  // namespace korvale

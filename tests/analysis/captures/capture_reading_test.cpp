// What is not a capture, a frame-time column that is not there, and the
// drops, which count by each run's own rows or the running sum of its frame
// times.

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "analysis/captures/capture_analysis.h"
#include "analysis/captures/capture_file.h"
#include "tests/analysis/captures/capture_fixtures.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/text_chunks.h"

namespace korvale {
namespace {

// Exceptions of AnalyseCapture pass through here unchanged; the tests below for unknown formats
// and unknown columns rely on that.
CaptureAnalysis Analyse(const std::string& text, const CaptureOptions& options = {}) {
    test::TextChunks chunks(text);
    return AnalyseCapture(chunks, options);
}

// Each text misses something a capture needs. A process column without a frame time is not enough,
// nor is a frame time without a process, and JSON text needs more than braces or a key called
// runs.
TEST(CaptureRecognition, LeavesEveryOtherTextToTheLogReader) {
    for (const char* text : {
             "",
             "80\r\n80\r\n",
             // A .hml log's header.
             "00, 14-10-2023 20:20:58, Hardware monitoring log v1.6\r\n"
             "02, 14-10-2023 20:20:58, Framerate, Frametime\r\n",
             // The process columns without a frame time, and the other way round.
             "Application,ProcessID,TimeInSeconds\n",
             "MsBetweenPresents,TimeInSeconds\n10,0\n",
             // FrameView's summary sits beside its logs but holds no frames.
             "TimeStamp,Application,Log Name,Avg FPS\n2024-04-16T235310,a.exe,x.csv,105.747\n",
             "{\"Info\": {}, \"runs\": []}",
             "[{\"Runs\": []}]",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RecogniseCapture(text), std::nullopt);
    }
}

// The first text stops without a line break, so a header still being written is already
// recognised. With the break but no rows, the analysis succeeds and returns no runs; its pooled
// average is absent, not zero.
TEST(CaptureRecognition, ReadsTheHeaderAloneOfACaptureCutAfterIt) {
    EXPECT_EQ(RecogniseCapture("Application,ProcessID,SwapChainAddress,MsBetweenPresents"), CaptureLayout::PresentMon1);
    const CaptureAnalysis analysis = Analyse("Application,ProcessID,SwapChainAddress,MsBetweenPresents\n");
    EXPECT_TRUE(analysis.runs.empty());
    EXPECT_EQ(analysis.defaultRun, std::nullopt);
    EXPECT_EQ(analysis.pooled.frames, 0);
    EXPECT_FALSE(analysis.pooled.average);
}

// The two answers are independent fields: a log sets logRecords, a capture sets its layout, and a
// text that is neither leaves both unset. The last group covers an empty file, plain text and JSON
// without runs.
TEST(CaptureRecognition, TellsLogsCapturesAndNeitherApartInAFile) {
    test::ScratchDirectory folder;
    const RecognisedFile log = RecogniseFile(folder.Write("run.hml", "80\r\n80\r\n"));
    EXPECT_EQ(log.capture, std::nullopt);
    EXPECT_TRUE(log.logRecords);
    const RecognisedFile capture = RecogniseFile(folder.Write("run.csv", test::kVersion1Layout));
    EXPECT_EQ(capture.capture, CaptureLayout::PresentMon1);
    for (const char* text : {"", "no data here\r\n", "{\"Info\": {}}"}) {
        const RecognisedFile neither = RecogniseFile(folder.Write("other.txt", text));
        EXPECT_EQ(neither.capture, std::nullopt) << text;
        EXPECT_FALSE(neither.logRecords) << text;
    }
}

// Broken JSON and a Runs value that is no list must surface as the same EUnknownFormat as plain
// text, so a caller needs only one handler for a text that is no capture.
TEST(CaptureReading, RefusesWhatIsNotACapture) {
    for (const char* text : {"", "80\r\n80\r\n", "{\"Info\": {\"GPU\": \"x\"}}", "{\"Runs\": 5}", "{nonsense"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Analyse(text), EUnknownFormat);
    }
}

TEST(CaptureReading, NamesTheColumnsThereAreForOneThatIsNot) {
    CaptureOptions options;
    options.frameTimeColumn = "MsGPUBusy";
    try {
        Analyse(test::kVersion2Layout, options);
        // FAIL returns from the test, so the second layout is tried only after the first has
        // thrown. An exception of another type is not caught here and fails the test as well.
        FAIL() << "no failure";
    } catch (const EUnknownColumn& e) {
        EXPECT_STREQ(e.what(),
                     "The capture has no column \"MsGPUBusy\"; its columns are: Application, ProcessID, "
                     "SwapChainAddress, PresentRuntime, CPUStartQPC, FrameTime, CPUBusy, CPUWait, GPULatency");
    }
    try {
        Analyse(test::kCapFrameX, options);
        FAIL() << "no failure";
    } catch (const EUnknownColumn& e) {
        EXPECT_STREQ(e.what(),
                     "The capture has no column \"MsGPUBusy\"; its columns are: TimeInSeconds, MsBetweenPresents, "
                     "Dropped, MsBetweenDisplayChange");
    }
}

// The vectors are compared element by element, so the order of the entries counts as well as their
// names and values.
TEST(CaptureReading, KeepsWhatCapFrameXSaysOfTheSystem) {
    const CaptureAnalysis analysis = Analyse(test::kCapFrameX);
    const std::vector<NamedText> expected = {{"ProcessName", "Judgment.exe"},
                                             {"GameName", "Judgment"},
                                             {"GPU", "NVIDIA GeForce GTX 1070"},
                                             {"Comment", "1440p ultra"}};
    EXPECT_EQ(analysis.info, expected);
}

// The row holding only a.exe has no process ID and belongs to no run, and the blank line adds
// nothing. The last row has lost just its frame time: it still opens a run for b.exe and counts
// there as a frame without a value.
TEST(CaptureReading, CountsARowCutBeforeItsProcessAsNoFrame) {
    const CaptureAnalysis analysis =
        Analyse("Application,ProcessID,SwapChainAddress,MsBetweenPresents\na.exe,1,0x1,10\na.exe\n\nb.exe,2");
    ASSERT_EQ(analysis.runs.size(), 2u);
    EXPECT_EQ(analysis.runs[0].rows, 1);
    EXPECT_EQ(analysis.runs[1].rows, 1);
    EXPECT_EQ(analysis.runs[1].figures.framesWithoutValue, 1);
}

// Frames of 400, 600, 500 and 500 ms: ending at 0.4, 1, 1.5 and 2 s.
const std::string kSlowFrames =
    "Application,ProcessID,SwapChainAddress,MsBetweenPresents\n"
    "a.exe,1,0x1,400\nb.exe,2,0x2,100\na.exe,1,0x1,600\na.exe,1,0x1,NA\na.exe,1,0x1,500\na.exe,1,0x1,500\n";

// One choice of drops and what must remain of a.exe, the first run in kSlowFrames.
struct DropCase {
    const char* name;
    std::int64_t first;
    DropUnit firstUnit;
    std::int64_t last;
    DropUnit lastUnit;
    std::int64_t frames;  // of a.exe's
    std::int64_t withoutValue;
    // The text of the average in frames per second, or a dash where no frame is left to average.
    const char* average;
};

// GoogleTest finds this by its name and signature; without it, a failure would show the parameter
// as raw bytes.
void PrintTo(const DropCase& drop, std::ostream* out) { *out << drop.name; }

class CaptureDropTest : public testing::TestWithParam<DropCase> {};

// The row of b.exe stands between two of a.exe's, so a drop that counted rows over the whole file
// would take the wrong frames.
TEST_P(CaptureDropTest, LeavesOutEachRunsOwnStartAndEnd) {
    const DropCase& drop = GetParam();
    CaptureOptions options;
    options.dropFirst = drop.first;
    options.dropFirstUnit = drop.firstUnit;
    options.dropLast = drop.last;
    options.dropLastUnit = drop.lastUnit;
    const CaptureAnalysis analysis = Analyse(kSlowFrames, options);
    ASSERT_EQ(analysis.runs.size(), 2u);
    const FrameFigures& figures = analysis.runs[0].figures;
    // All five rows of a.exe are counted whatever is dropped, the NA among them; the drops change
    // only the figures.
    EXPECT_EQ(analysis.runs[0].rows, 5);
    EXPECT_EQ(figures.frames, drop.frames);
    EXPECT_EQ(figures.framesWithoutValue, drop.withoutValue);
    // The conditional yields a std::string, so the texts are compared and not the pointers.
    EXPECT_EQ(figures.average ? figures.average->text : "-", drop.average);
}

constexpr DropUnit kRows = DropUnit::Rows;
constexpr DropUnit kSeconds = DropUnit::Seconds;

// Both edges are tested on exact hits: the 600 ms frame ends at 1 s and goes with the first
// second, and the next 500 ms frame starts at 1 s and goes with the last. RowsAndSeconds drops 400
// by row and everything from 1 s on by time, leaving 600 ms, or 1000 / 600 = 1.67 FPS. A drop
// longer than the run, as in AllSeconds, leaves no frames and is no error.
INSTANTIATE_TEST_SUITE_P(
    Drops, CaptureDropTest,
    testing::Values(DropCase{"None", 0, kSeconds, 0, kSeconds, 4, 1, "2"},
                    // The frames that end by the first second: 400 and 600 (and the NA after them, at 1 s).
                    DropCase{"FirstSecond", 1, kSeconds, 0, kSeconds, 2, 0, "2"},
                    // The frames that start in the last second: from 1 s on, the NA among them.
                    DropCase{"LastSecond", 0, kSeconds, 1, kSeconds, 2, 0, "2"},
                    DropCase{"BothSeconds", 1, kSeconds, 1, kSeconds, 0, 0, "-"},
                    DropCase{"AllSeconds", 5, kSeconds, 0, kSeconds, 0, 0, "-"},
                    DropCase{"FirstRows", 2, kRows, 0, kSeconds, 2, 1, "2"},
                    DropCase{"LastRows", 0, kSeconds, 3, kRows, 2, 0, "2"},
                    DropCase{"RowsAndSeconds", 1, kRows, 1, kSeconds, 1, 0, "1.66666666666667"}),
    [](const testing::TestParamInfo<DropCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace korvale

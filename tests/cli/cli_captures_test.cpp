// korvale-cli on frame-time captures: alone and beside logs, as text, JSON
// with the keys a checker reads, CSV and a list; the options that do not
// apply to them; and a file that is neither a log nor a capture.

#include <string>

#include <gtest/gtest.h>

#include "tests/analysis/captures/capture_fixtures.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/session_log_builder.h"

namespace korvale::test {
namespace {

// Write and Cli come from CliFixture; the empty class gives these tests a suite name of their own.
class CliCaptures : public CliFixture {};

// The figures of run 1 come from frames of 10, 10 and 20 ms: 3 frames in 0.04 s average 75, where
// a plain mean of the rates 100, 100 and 50 would give 83.3. The 20 ms frame is the one below 60
// and takes half the time. The block for all runs repeats run 1, because the compositor's run is
// left out of it yet still reported on its own.
TEST_F(CliCaptures, TextGivesAllRunsThenEachRun) {
    Write("pm.csv", kCurrentLayout);
    const auto run = Cli({"pm.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Capture: PresentMon 2.3.1 on, frame time MsBetweenPresents\n"
              "All runs (1 of 2, the desktop compositor left out):\n"
              "Frames: 3 (1 without a value), 0.04 s\n"
              "Minimum: 50\nAverage: 75\nMaximum: 100\nMedian: 100\n"
              "P1: 50 (20 ms), P0.1: 50 (20 ms)\n"
              "1% low: 50, 0.1% low: 50\n"
              "Stutter: 0 frames (0%, 0% of the time), below 30: 0 s (0% of the time), below 60: 0.02 s (50% of "
              "the time)\n"
              "\nRun 1: game.exe (100), swap chain 0x1A, the most frames\n"
              "Frames: 3 (1 without a value), 0.04 s\n"
              "Minimum: 50\nAverage: 75\nMaximum: 100\nMedian: 100\n"
              "P1: 50 (20 ms), P0.1: 50 (20 ms)\n"
              "1% low: 50, 0.1% low: 50\n"
              "Stutter: 0 frames (0%, 0% of the time), below 30: 0 s (0% of the time), below 60: 0.02 s (50% of "
              "the time)\n"
              "\nRun 2: dwm.exe (50), swap chain 0x2B, the desktop compositor\n"
              "Frames: 4 (0 without a value), 0.064 s\n"
              "Minimum: 62.5\nAverage: 62.5\nMaximum: 62.5\nMedian: 62.5\n"
              "P1: 62.5 (16 ms), P0.1: 62.5 (16 ms)\n"
              "1% low: 62.5, 0.1% low: 62.5\n"
              "Stutter: 0 frames (0%, 0% of the time), below 30: 0 s (0% of the time), below 60: 0 s (0% of the "
              "time)\n");
}

// The five frames last 0.13 s, so the average is 5 / 0.13 = 38.46. The one frame below 30 is the
// 50 ms frame behind the minimum of 20, and its share is of the time: 0.05 / 0.13 = 0.3846.
TEST_F(CliCaptures, JsonHoldsTheKeysOfEachRunAndOfAll) {
    Write("cfx.json", kCapFrameX);
    const auto run = Cli({"--json", "--percentile", "50", "cfx.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    // A match at position 0 means that these keys open the object in just this order. The figures
    // cover all runs, although defaultSession names run 2.
    EXPECT_EQ(out.rfind("{\"file\":\"cfx.json\",\"format\":\"capframex\",\"layout\":\"CapFrameX\",\"frametimeColumn\":"
                        "\"MsBetweenPresents\",\"endsEarly\":false,\"application\":\"Judgment.exe\",\"processId\":null,"
                        "\"session\":\"all\",\"defaultSession\":2,\"frames\":5,\"framesWithoutValue\":0,"
                        "\"durationSeconds\":0.13,",
                        0),
              0u)
        << out;
    // These pieces may stand anywhere in the output, but the text within each one is fixed. The
    // 50th percentile gives the median again, as a rate and as its frame time: 1000 / 40 = 25 ms.
    for (const char* key :
         {"\"average\":38.46153846153846,", "\"minimum\":20,", "\"maximum\":100,", "\"median\":40,", "\"frameP1\":20,",
          "\"frameP01\":20,", "\"frameLow1\":20,", "\"frameLow01\":20,", "\"stutterFrames\":0,", "\"stutterShare\":0,",
          "\"stutterTimeShare\":0,",
          "\"below\":[{\"fps\":30,\"frames\":1,\"seconds\":0.05,\"share\":0.38461538461538464}",
          "\"percentiles\":[{\"percent\":50,\"fps\":40,\"ms\":25}]", "\"summary\":null,",
          "\"info\":{\"ProcessName\":\"Judgment.exe\",\"GameName\":\"Judgment\",\"GPU\":\"NVIDIA GeForce GTX 1070\","
          "\"Comment\":\"1440p ultra\"}",
          "\"sessions\":[{\"number\":1,\"name\":\"Judgment.exe run 1\",\"application\":\"Judgment.exe\","
          "\"processId\":null,\"swapChain\":null,\"compositor\":false,\"rows\":2,\"frames\":2,"})
        EXPECT_NE(out.find(key), std::string::npos) << key << " in " << out;
}

TEST_F(CliCaptures, ReadsCapturesBesideLogsWithTheirOwnDrops) {
    Write("pm.csv", kVersion1Layout);
    Write("run.hml", SessionStart() + Names({"Framerate"}) + Data({"60"}) + Data({"30"}));
    // No drops are given, so the log and the capture each use their own defaults. The log loses
    // both its rows, which alone makes the exit status 3 although the capture is reported in full.
    const auto run = Cli({"--json", "run.hml", "pm.csv"});
    EXPECT_EQ(run.status, 3) << "the log's two rows go to its default drops";
    const size_t capture = run.out.find("{\"file\":\"pm.csv\"");
    ASSERT_NE(capture, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"format\":\"hml\""), std::string::npos);
    EXPECT_NE(run.out.find("\"frames\":3,", capture), std::string::npos) << "a capture drops nothing by default";
    // Drops given by hand do apply to a capture: 3 frames less one at each end leave 1.
    const auto dropped = Cli({"--json", "--drop-first", "1", "--drop-last", "1", "pm.csv"});
    EXPECT_NE(dropped.out.find("\"frames\":1,"), std::string::npos) << dropped.out;
    // The first second covers the whole capture, so no frame is left and the exit status is 3, as
    // for a log that loses all its rows.
    const auto seconds = Cli({"--json", "--drop-first", "1s", "pm.csv"});
    EXPECT_NE(seconds.out.find("\"frames\":0,"), std::string::npos) << seconds.out;
    EXPECT_EQ(seconds.status, 3);
}

// One header serves logs and captures: the log's columns come first and keep their places, and a
// capture's row leaves most of them blank.
TEST_F(CliCaptures, CsvAddsTheCapturesColumnsAfterTheLogs) {
    Write("pm.csv", kVersion2Layout);
    Write("run.hml", SessionStart() + Names({"Framerate"}) + Data({"60"}));
    const auto run = Cli({"--csv", "--drop-first", "0", "--drop-last", "0", "run.hml", "pm.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string header = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(header.rfind("file,session,start,", 0), 0u);
    const std::string captureColumns =
        ",format,frametimeColumnName,application,processId,frames,framesWithoutValue,frameDurationSeconds,"
        "frameAverage,frameMinimum,frameMaximum,frameMedian,frameP1,frameP01,frameLow1,frameLow01,stutterFrames,"
        "stutterShare,stutterTimeShare";
    ASSERT_GT(header.size(), captureColumns.size());
    EXPECT_EQ(header.substr(header.size() - captureColumns.size()), captureColumns);
    // The text of the capture's columns starts with a comma, so its commas equal its columns,
    // while the whole header has one comma fewer than it has columns. The difference plus 1 is
    // therefore the number of log columns.
    const size_t logColumns = static_cast<size_t>(std::count(header.begin(), header.end(), ',')) -
                              static_cast<size_t>(std::count(captureColumns.begin(), captureColumns.end(), ',')) + 1;
    // The file and the run fill two log columns; the others are blank and add a comma each. With 8
    // log columns this would be 6 commas.
    const std::string empty(logColumns - 2, ',');
    // Three frames in 0.1 s average 30: one of 50 ms, the minimum of 20, and two of 25 ms.
    EXPECT_NE(
        run.out.find("\npm.csv,1" + empty + ",presentmon,FrameTime,app.exe,9,3,0,0.1,30,20,40,40,20,20,20,20,0,0,0\n"),
        std::string::npos)
        << run.out;
    // The row for all runs has one more frame, of 40 ms: 4 / 0.14 = 28.57. The median stays at 40,
    // a rate that a frame really has, rather than the mean of the middle two, 25 and 40.
    EXPECT_NE(run.out.find("\npm.csv,all" + empty +
                           ",presentmon,FrameTime,app.exe,9,4,0,0.14,28.5714285714286,20,40,40,20,20,20,20,0,0,0\n"),
              std::string::npos)
        << run.out;
}

// Rows are counted whether or not they hold a frame time: run 1 lists 4, which the text report
// splits into 3 frames and 1 without a value.
TEST_F(CliCaptures, ListsTheRuns) {
    Write("pm.csv", kCurrentLayout);
    const auto run = Cli({"--list", "pm.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Capture: PresentMon 2.3.1 on, frame time MsBetweenPresents\n"
              "Run 1: game.exe (100), swap chain 0x1A, the most frames, 4 rows\n"
              "Run 2: dwm.exe (50), swap chain 0x2B, the desktop compositor, 4 rows\n");
}

TEST_F(CliCaptures, TakesTheFrameTimeColumnByName) {
    Write("pm.csv", kCurrentLayout);
    const auto display = Cli({"--json", "--frametime-column", "MsBetweenDisplayChange", "pm.csv"});
    EXPECT_EQ(display.status, 0) << display.err;
    EXPECT_NE(display.out.find("\"frametimeColumn\":\"MsBetweenDisplayChange\""), std::string::npos);
    // The same four rows split differently by column: 3 values and 1 gap in MsBetweenPresents, 2
    // and 2 here.
    EXPECT_NE(display.out.find("\"frames\":2,\"framesWithoutValue\":2,"), std::string::npos) << display.out;
    struct Refused {
        std::vector<std::string> arguments;
        std::string message;
    };
    // These arguments are well formed and fail only against what the file holds, so the exit
    // status is 1, not the 2 of a malformed command line. Nothing may reach standard output.
    for (const Refused& refused : std::vector<Refused>{
             {{"--frametime-column", "Nope", "pm.csv"},
              "korvale-cli: pm.csv: The capture has no column \"Nope\"; its columns are: Application, ProcessID, "
              "SwapChainAddress, PresentRuntime, TimeInSeconds, MsBetweenPresents, MsBetweenDisplayChange, "
              "MsBetweenAppStart.\n"},
             {{"--frametime-column", "6", "pm.csv"},
              "korvale-cli: pm.csv: name a capture's frame-time column, such as MsBetweenDisplayChange, rather "
              "than number it\n"},
             {{"--classic", "pm.csv"},
              "korvale-cli: pm.csv: --classic reads logs only, and this is a frame-time "
              "capture\n"},
             {{"--session", "3", "pm.csv"}, "korvale-cli: pm.csv: there is no session 3: the capture holds 2 runs\n"},
         }) {
        const auto run = Cli(refused.arguments);
        EXPECT_EQ(run.status, 1) << refused.message;
        EXPECT_EQ(run.err, refused.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliCaptures, NamesWhatKorvaleReadsForAFileThatIsNeither) {
    Write("plain.txt", "no data here\r\n");
    const auto run = Cli({"plain.txt"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "korvale-cli: plain.txt: No data lines found: neither a log nor a capture. Korvale reads "
              "hardware-monitoring logs (.hml), PresentMon captures (CSV of 1.x, 2.x and the PresentMon app), "
              "FrameView logs (CSV) and CapFrameX captures (JSON)\n");
    // A session start and a line of names are enough to make the file a log, so the message is the
    // short one, without the list of formats that can be read.
    Write("empty.hml", SessionStart() + Names({"Framerate"}));
    EXPECT_EQ(Cli({"empty.hml"}).err, "korvale-cli: empty.hml: No data lines found\n") << "a log all the same";
}

}  // namespace
}  // namespace korvale::test

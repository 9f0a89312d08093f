// FrameView's summary row for a log, found by its "Log Name" in the file
// beside the log.

#include <gtest/gtest.h>

#include "analysis/captures/capture_file.h"
#include "analysis/captures/frameview_summary.h"
#include "tests/analysis/captures/capture_fixtures.h"
#include "tests/support/scratch_directory.h"

namespace korvale {
namespace {

// A blank column name, as FrameView writes one, a quoted field with a comma,
// and CR LF breaks.
const std::string kSummary =
    "\xEF\xBB\xBF"
    "TimeStamp,Application,Log Name,Avg FPS,    ,1% Low FPS,OS\r\n"
    "2024-04-16T235310,a.exe,FrameView_a.exe_Log.csv,105.747,  ,58.430,\"Windows 10, 2009\"\r\n"
    "2024-04-16T235400,b.exe,log.csv,60.000,  ,NA,Linux\r\n";

// The column with a blank name is left out of the row, the byte order mark does not stick to
// TimeStamp, and the quoted comma does not split the OS field.
TEST(FrameViewSummary, TakesTheRowOfTheLogByTheSummarysNames) {
    const std::vector<NamedText> expected = {{"TimeStamp", "2024-04-16T235310"},
                                             {"Application", "a.exe"},
                                             {"Log Name", "FrameView_a.exe_Log.csv"},
                                             {"Avg FPS", "105.747"},
                                             {"1% Low FPS", "58.430"},
                                             {"OS", "Windows 10, 2009"}};
    EXPECT_EQ(SummaryRowFor(kSummary, "FrameView_a.exe_Log.csv"), expected);
    // With the blank column gone, the sixth column of the file is at index 4. NA is passed on as
    // text, not treated as a missing value.
    EXPECT_EQ(SummaryRowFor(kSummary, "log.csv")->at(4), NamedText("1% Low FPS", "NA"));
    EXPECT_EQ(SummaryRowFor(kSummary, "other.csv"), std::nullopt);
    // Without a Log Name column no row can be matched, so the answer is the same as for a log that
    // is not listed.
    EXPECT_EQ(SummaryRowFor("TimeStamp,Avg FPS\n1,2\n", "log.csv"), std::nullopt);
    EXPECT_EQ(SummaryRowFor("", "log.csv"), std::nullopt);
}

TEST(FrameViewSummary, IsShownBesideAFrameViewLogOnly) {
    test::ScratchDirectory folder;
    const std::string log = folder.Write("log.csv", test::kFrameViewLog);
    const std::string presentMon = folder.Write("pm.csv", test::kCurrentLayout);
    // This has to run before the summary is written: it shows that a missing summary leaves the
    // field empty and the analysis intact.
    EXPECT_EQ(AnalyseCaptureFile(log, {}).summary, std::nullopt);
    const std::string summary = folder.Write("FrameView_Summary.csv", kSummary);
    const CaptureAnalysis analysis = AnalyseCaptureFile(log, {});
    ASSERT_TRUE(analysis.summary);
    EXPECT_EQ(analysis.summary->at(3), NamedText("Avg FPS", "60.000"));
    EXPECT_EQ(AnalyseCaptureFile(presentMon, {}).summary, std::nullopt);
    // The summary is a CSV file in the same folder as the captures, so it must not be taken for
    // one itself.
    EXPECT_EQ(RecogniseCaptureFile(summary), std::nullopt);
    EXPECT_EQ(RecogniseCaptureFile(log), CaptureLayout::FrameView);
}

}  // namespace
}  // namespace korvale

// The shared real captures: one capture written in PresentMon's three
// layouts gives the same figures from each, FrameView's own average agrees
// with ours, and every file reads the same as a file and as one text.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "analysis/captures/capture_analysis.h"
#include "analysis/captures/capture_file.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/parse_extended.h"
#include "tests/support/capture_description.h"
#include "tests/support/text_chunks.h"

namespace korvale {
namespace {

std::string CaptureFile(const std::string& name) { return std::string(KORVALE_CAPTURES_DIR) + "/" + name; }

std::string ContentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RealCaptures : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KORVALE_CAPTURES_DIR)) GTEST_SKIP() << "no " << KORVALE_CAPTURES_DIR;
    }
};

// Each run's figures by its name: the layouts write a swap chain's address
// with different zeros, and the processes in the same order.
std::map<std::string, std::string> ByRun(const CaptureAnalysis& analysis) {
    std::map<std::string, std::string> runs;
    for (const CaptureRun& run : analysis.runs)
        runs[run.name + " " + std::to_string(runs.size())] = test::Describe(run.figures);
    return runs;
}

TEST_F(RealCaptures, FrameTimeOfVersion2IsTheTimeBetweenAppStarts) {
    for (const char* capture : {"presentmon-test_case_0", "presentmon-test_case_3"}) {
        SCOPED_TRACE(capture);
        CaptureOptions appStart;
        appStart.frameTimeColumn = "MsBetweenAppStart";
        const CaptureAnalysis current = AnalyseCaptureFile(CaptureFile(std::string(capture) + ".csv"), appStart);
        const CaptureAnalysis version2 = AnalyseCaptureFile(CaptureFile(std::string(capture) + "_v2.csv"), {});
        EXPECT_EQ(version2.layout, CaptureLayout::PresentMon2);
        EXPECT_GT(current.runs.size(), 2u);
        EXPECT_EQ(ByRun(current), ByRun(version2));
        EXPECT_EQ(test::Describe(current.pooled), test::Describe(version2.pooled));
    }
}

// The rows of a capture up to `rows` of each run, named "Application (PID)".
std::string FirstRows(const std::string& text, std::map<std::string, std::int64_t> rows) {
    std::string kept;
    std::istringstream lines(text);
    std::string line;
    for (bool header = true; std::getline(lines, line); header = false) {
        const size_t application = line.find(',');
        const std::string name = line.substr(0, application) + " (" +
                                 line.substr(application + 1, line.find(',', application + 1) - application - 1) + ")";
        if (header || rows[name]-- > 0) kept += line + "\n";
    }
    return kept;
}

TEST_F(RealCaptures, Version1GivesTheCurrentFiguresOverTheFramesBothHold) {
    for (const char* capture : {"presentmon-test_case_0", "presentmon-test_case_3"}) {
        SCOPED_TRACE(capture);
        const CaptureAnalysis current = AnalyseCaptureFile(CaptureFile(std::string(capture) + ".csv"), {});
        std::map<std::string, std::int64_t> rows;
        for (const CaptureRun& run : current.runs) rows[run.name] = run.rows;
        // The 1.x layout holds a frame or two more of a process, at its end.
        const std::string version1Text = ContentsOf(CaptureFile(std::string(capture) + "_v1.csv"));
        test::TextChunks version1Rows(FirstRows(version1Text, rows));
        const CaptureAnalysis version1 = AnalyseCapture(version1Rows, {});
        EXPECT_EQ(version1.layout, CaptureLayout::PresentMon1);
        EXPECT_EQ(ByRun(current), ByRun(version1));
        EXPECT_EQ(test::Describe(current.pooled), test::Describe(version1.pooled));
        EXPECT_EQ(current.defaultRun, version1.defaultRun);
        EXPECT_LT(FirstRows(version1Text, rows).size(), version1Text.size());
    }
}

TEST_F(RealCaptures, FrameViewsAverageIsOurs) {
    const CaptureAnalysis analysis =
        AnalyseCaptureFile(CaptureFile("FrameView_AlanWake2.exe_2024_04_16T235240_Log.csv"), {});
    ASSERT_TRUE(analysis.summary);
    std::map<std::string, std::string> summary(analysis.summary->begin(), analysis.summary->end());
    // The summary writes three decimals, trailing zeros and all.
    auto inThousandths = [](Extended value) { return RoundedText(value, 3, '.'); };
    auto summarys = [&](const std::string& name) { return inThousandths(ParseExtended(summary.at(name), '.')); };
    EXPECT_EQ(inThousandths(analysis.pooled.average->value), summarys("Avg FPS"));
    // Its lows average the slowest frames, as ours do.
    EXPECT_EQ(inThousandths(analysis.pooled.low1->value), summarys("1% Low FPS"));
    EXPECT_EQ(inThousandths(analysis.pooled.low01->value), summarys("0.1% Low FPS"));
}

TEST_F(RealCaptures, ReadTheSameAsAFileAndAsOneText) {
    for (const auto& entry : std::filesystem::directory_iterator(KORVALE_CAPTURES_DIR)) {
        const std::string path = entry.path().string();
        if (!RecogniseCaptureFile(path)) continue;
        SCOPED_TRACE(path);
        test::TextChunks whole(ContentsOf(path));
        CaptureAnalysis fromText = AnalyseCapture(whole, {});
        const CaptureAnalysis fromFile = AnalyseCaptureFile(path, {});
        EXPECT_EQ(test::Describe(fromFile), test::Describe(fromText));
        EXPECT_GT(fromFile.pooled.frames, 0);
    }
}

}  // namespace
}  // namespace korvale

// Recordings made by users, read from beside the repo. They show what the
// generated fixtures may miss: real padding, long lines, "N/A" runs, several
// sessions in one file, and both kinds of line break.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/classic/frame_rate.h"
#include "analysis/text/log_text.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FindRealLogs() {
    std::vector<fs::path> logs;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(KORVALE_REAL_LOGS_DIR, error))
        if (entry.path().extension() == ".hml") logs.push_back(entry.path());
    std::sort(logs.begin(), logs.end());
    return logs;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(fs::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The file's lines, found by a plain search without the log object's index.
std::vector<std::string> NaiveLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t stop = bytes.find_first_of("\r\n", start);
        lines.emplace_back(bytes.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
        if (stop == std::string_view::npos) break;
        start = stop + (bytes.substr(stop, 2) == "\r\n" ? 2 : 1);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

class RealLogs : public ::testing::Test {
protected:
    void SetUp() override {
        logs_ = FindRealLogs();
        if (logs_.empty())
            GTEST_SKIP() << "no real logs in " << KORVALE_REAL_LOGS_DIR << " (they are not part of the repo)";
    }

    std::vector<fs::path> logs_;
};

TEST_F(RealLogs, LinesMatchNaiveSplit) {
    for (const fs::path& file : logs_) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::string> expected = NaiveLines(ReadBytes(file));
        LogText log;
        ASSERT_TRUE(log.LoadLogFile(file.string()));
        ASSERT_EQ(log.LineCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < log.LineCount(); ++i)
            ASSERT_EQ(log.LineAt(i), expected[static_cast<size_t>(i)].substr(0, LogText::kLineLimit)) << "line " << i;
    }
}

// Its reference values come from the C library's conversion to the x87's type.
#ifdef KORVALE_HAS_X87_EXTENDED
TEST_F(RealLogs, FirstSessionAnalyzesUnderFullStop) {
    KORVALE_SKIP_UNDER_VALGRIND();
    for (const fs::path& file : logs_) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::string> lines = NaiveLines(ReadBytes(file));
        // The first run of data rows; a later session's header would not convert.
        size_t first = 0;
        while (first < lines.size() && lines[first].find("80, ") == std::string::npos) ++first;
        ASSERT_LT(first, lines.size()) << "no data row";
        size_t last = first;
        while (last + 1 < lines.size() && lines[last + 1].starts_with("80, ")) ++last;

        // Reference figures from the first field after the time stamp.
        int samples = 0;
        Extended minimum = 0, maximum = 0, sum = 0;
        for (size_t i = first; i <= last; ++i) {
            const size_t afterTime = lines[i].find(", ", lines[i].find(", ") + 2) + 2;
            const std::string field = lines[i].substr(afterTime, lines[i].find(',', afterTime) - afterTime);
            if (field.find("N/A") != std::string::npos) continue;
            const Extended value = test::ReferenceStrtold(field.substr(0, field.find_last_not_of(' ') + 1));
            minimum = samples == 0 ? value : std::min(minimum, value);
            maximum = samples == 0 ? value : std::max(maximum, value);
            sum += value;
            ++samples;
        }

        LogText log;
        ASSERT_TRUE(log.LoadLogFile(file.string()));
        const auto dropLast = static_cast<std::int32_t>(lines.size() - 1 - last);
        std::optional<TFrameRateResult> result;
        ASSERT_NO_THROW(result = AnalyzeFrameRates(log, 0, dropLast, '.'));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->SampleCount, samples);
        EXPECT_EQ(result->Minimum, minimum);
        EXPECT_EQ(result->Maximum, maximum);
        ASSERT_GT(samples, 0);
        EXPECT_EQ(result->Average, sum / samples);
        EXPECT_EQ(result->MinimumText.find(','), std::string::npos);
    }
}
#endif

}  // namespace
}  // namespace korvale

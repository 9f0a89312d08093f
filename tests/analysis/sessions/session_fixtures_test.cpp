// The session analysis on whole logs: the generated fixtures, one for each
// shape that real logs take (tools/gen_fixture_logs.py), and the recordings
// of users kept beside the repo.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/text/log_text.h"
#include "analysis/sessions/session_analysis.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Loads logs from disk, runs the session analysis on them and compares the outcome with figures
// known beforehand. For the generated logs, one parameterised test turns each analysis into lines
// of text and compares these with a table. The recordings are checked against the column they
// should yield and against the summary the recorder wrote for one of them. All of it goes through
// this helper, with drops of 0 wherever figures are compared.
SessionAnalysis AnalyzeFile(const fs::path& file, std::int64_t dropFirst, std::int64_t dropLast) {
    LogText log;
    log.LoadLogFile(file.string());
    SessionOptions options;
    options.dropFirst = dropFirst;
    options.dropLast = dropLast;
    return AnalyzeSessions(log, options);
}

// "number how rows samples short duration" for each session.
std::vector<std::string> Summary(const SessionAnalysis& analysis) {
    // The caller compares the whole vector, so a missing, extra or reordered session fails as well
    // as a wrong figure. For example, "4 name 25 24 1 24" is column 4 found by name, 25 rows with
    // 24 samples, one short row and 24 seconds. An unknown duration gives "?", which matches no
    // number.
    std::vector<std::string> lines;
    for (const SessionResult& s : analysis.sessions)
        lines.push_back(std::to_string(s.column.column.number) + " " + ColumnHowText(s.column) + " " +
                        std::to_string(s.rows) + " " + std::to_string(s.statistics.samples) + " " +
                        std::to_string(s.shortRows) + " " +
                        (s.durationSeconds ? std::to_string(*s.durationSeconds) : "?"));
    return lines;
}

struct FixtureCase {
    const char* file;
    std::vector<std::string> sessions;
    // Compared as text, so the formatting counts too; "N/A" means no average, as for the log whose
    // 30 rows hold no sample.
    const char* pooledAverage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixtureCase; failures then show the file name instead of raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class Fixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(Fixtures, GiveTheExpectedSessions) {
    const FixtureCase& c = GetParam();
    const fs::path file = fs::path(KORVALE_FIXTURES_DIR) / c.file;
    ASSERT_TRUE(fs::exists(file)) << "run tools/gen_fixture_logs.py tests/fixtures";
    // Nothing is dropped here, so the sample counts cover whole sessions. The later call with 10
    // and 10 only has to return without throwing, even where the table has a session of just 16
    // rows over 15 seconds.
    const SessionAnalysis analysis = AnalyzeFile(file, 0, 0);
    EXPECT_EQ(Summary(analysis), c.sessions);
    EXPECT_EQ(analysis.pooled.average ? analysis.pooled.average->text : "N/A", c.pooledAverage);
    // The default drops leave every fixture readable.
    EXPECT_NO_THROW(AnalyzeFile(file, 10, 10));
}

// Frame rates cycle through 58, 60, 62 and 64, so whole cycles average 61.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Fixtures,
    testing::Values(
        FixtureCase{"several-sessions.hml", {"3 name 40 40 0 39", "3 name 44 44 0 43", "3 name 48 48 0 47"}, "61"},
        FixtureCase{"framerate-column-7.hml", {"7 name 24 24 0 23"}, "61"},
        FixtureCase{"no-header.hml", {"1 first 24 24 0 23"}, "61"},
        FixtureCase{"starts-in-03-block.hml", {"4 inferred-name 20 20 0 19", "4 name 16 16 0 15"}, "61"},
        FixtureCase{"starts-at-02.hml", {"2 name 24 24 0 23"}, "61"},
        FixtureCase{"framerate-na-throughout.hml", {"2 name 30 0 0 29"}, "N/A"},
        FixtureCase{"repeated-time-stamps.hml", {"3 name 48 48 0 11"}, "61"},
        FixtureCase{"v15-details.hml", {"4 name 24 24 0 23"}, "61"},
        FixtureCase{"empty-sessions.hml", {"2 name 24 24 0 23", "2 name 28 28 0 27"}, "61"},
        FixtureCase{"cut-last-row.hml", {"4 name 25 24 1 24"}, "61"},
        FixtureCase{"na-runs.hml", {"2 name 40 24 0 39"}, "61"},
        FixtureCase{"across-midnight.hml", {"2 name 24 24 0 23"}, "61"},
        FixtureCase{"long-rows.hml", {"240 name 24 24 0 23"}, "61"},
        FixtureCase{"fps-unit-only.hml", {"4 unit 24 24 0 23"}, "61"}),
    [](const testing::TestParamInfo<FixtureCase>& test) {
        std::string name = test.param.file;
        // GoogleTest wants unique names made of letters, digits and underscores:
        // "framerate-column-7.hml" becomes "framerate_column_7". Files that differ only after the
        // first dot would clash.
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// ---------------------------------------------------------------------------
// Recordings of users, read from beside the repo.

class RealLogSessions : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a checkout without the recordings
        // reports skipped tests, not failures.
        if (!fs::is_directory(KORVALE_REAL_LOGS_DIR))
            GTEST_SKIP() << "no real logs in " << KORVALE_REAL_LOGS_DIR << " (they are not part of the repo)";
    }
    static fs::path Log(const char* name) { return fs::path(KORVALE_REAL_LOGS_DIR) / name; }
};

TEST_F(RealLogSessions, FindTheFramerateColumnByName) {
    const std::pair<const char*, int> logs[] = {
        {"multi-session-5runs.hml", 3}, {"framerate-col88-crlf.hml", 89}, {"framerate-col33-na-start.hml", 34}};
    for (const auto& [name, column] : logs) {
        SCOPED_TRACE(name);
        const SessionAnalysis analysis = AnalyzeFile(Log(name), 10, 10);
        // Without sessions the loop below would check nothing and the test would pass.
        ASSERT_FALSE(analysis.sessions.empty());
        for (const SessionResult& session : analysis.sessions) {
            EXPECT_EQ(session.column.column.number, column);
            EXPECT_EQ(session.column.column.name, "Framerate");
            EXPECT_EQ(ColumnHowText(session.column), "name");
        }
    }
}

// The recorder's summary of each run: average, minimum, maximum, 1% and 0.1% low.
std::vector<std::vector<std::string>> BenchmarkFigures(const fs::path& file) {
    std::ifstream in(file);
    // Captures only the number: ": 61.5 FPS" gives "61.5".
    const std::regex figure(R"(:\s+([0-9.]+) FPS)");
    std::vector<std::vector<std::string>> runs;
    std::string line;
    while (std::getline(in, line)) {
        // A run has to be opened before figures are collected, since they go to the last run; FPS
        // lines ahead of the first marker are ignored. A file that cannot be opened gives no runs,
        // which the caller's count of 5 catches.
        if (line.find("benchmark completed") != std::string::npos) runs.emplace_back();
        std::smatch match;
        if (!runs.empty() && std::regex_search(line, match, figure)) runs.back().push_back(match[1]);
    }
    return runs;
}

TEST_F(RealLogSessions, FiveRunsMatchTheRecordersSummary) {
    const std::vector<std::vector<std::string>> runs = BenchmarkFigures(Log("multi-session-5runs.benchmark.txt"));
    const SessionAnalysis analysis = AnalyzeFile(Log("multi-session-5runs.hml"), 0, 0);
    // The loop indexes both lists in parallel, run i against session i, so both counts must hold
    // first.
    ASSERT_EQ(runs.size(), 5u);
    ASSERT_EQ(analysis.sessions.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const SessionResult& session = analysis.sessions[i];
        ASSERT_EQ(runs[i].size(), 5u);
        ASSERT_TRUE(session.recorded && session.statistics.average);
        const RecordedFigures& r = *session.recorded;
        ASSERT_TRUE(r.average && r.minimum && r.maximum && r.low1 && r.low01);
        // Must keep the order of the lines in the summary file, because index k pairs the two
        // lists. These figures have to be exactly equal; only the computed average gets a
        // tolerance.
        const Extended recorded[] = {r.average->value, r.minimum->value, r.maximum->value, r.low1->value,
                                     r.low01->value};
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(recorded[k], test::ReferenceValue(runs[i][k])) << runs[i][k];
        // The recorder cuts its average to one decimal.
        EXPECT_LT(std::fabs(static_cast<double>(session.statistics.average->value - r.average->value)), 0.1);
    }
}

// The estimated frame lows against the recorder's own, which come from
// single frames: 0.1% within 5%, 1% within 10% (docs/smoothness.md).
TEST_F(RealLogSessions, EstimatedLowsComeNearTheRecordersOwn) {
    const SessionAnalysis analysis = AnalyzeFile(Log("multi-session-5runs.hml"), 0, 0);
    ASSERT_EQ(analysis.sessions.size(), 5u);
    for (const SessionResult& session : analysis.sessions) {
        SCOPED_TRACE("session " + std::to_string(session.number));
        const Smoothness& s = session.smoothness;
        ASSERT_TRUE(session.recorded && session.recorded->low1 && session.recorded->low01);
        ASSERT_TRUE(s.estLow1 && s.estLow01);
        const double recorded1 = static_cast<double>(session.recorded->low1->value);
        const double recorded01 = static_cast<double>(session.recorded->low01->value);
        // The error is relative to the recorder's figure: 54 against a recorded 50 is off by 0.08
        // and passes, 56 is off by 0.12 and fails.
        EXPECT_LE(std::fabs(static_cast<double>(s.estLow1->value) / recorded1 - 1), 0.10) << s.estLow1->text;
        EXPECT_LE(std::fabs(static_cast<double>(s.estLow01->value) / recorded01 - 1), 0.05) << s.estLow01->text;
    }
}

}  // namespace
}  // namespace korvale

/*
 * Checks how reports of done and total become thousandths of the whole, and that loading, listing
 * and analysing a log report their progress and throw WorkCancelled once cancelled. The second
 * test writes a long log to disk and also loads it once for the works that take a text already
 * held. It then runs each work twice, first with a cancelled progress and then with a fresh one.
 * The works that load share the fixture's log_, so its former text is put back after each round.
 */
#include "analysis/base/work_progress.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/classic/frame_rate.h"
#include "analysis/sessions/session_analysis.h"
#include "tests/analysis/load_log_file_fixture.h"

namespace korvale {
namespace {

TEST(WorkProgressTest, ReportsFillTheCurrentPartOfTheWhole) {
    struct Case {
        const char* name;
        int from, to;
        std::int64_t done, total;
        int expected;  // thousandths of the whole
    };
    // The result is from + (to - from) * done / total, rounded down: a quarter of 500 to 1000 is
    // 500 + 125 = 625, and a third of the whole is 333. A total of 0 stays at the start of the
    // part. The gigabyte case needs 64 bits, as 536870912 * 1000 does not fit in 32.
    for (const Case& c : {
             Case{"whole, a third", 0, 1000, 1, 3, 333},
             Case{"whole, done", 0, 1000, 7, 7, 1000},
             Case{"second half, a quarter of it", 500, 1000, 1, 4, 625},
             Case{"first fifth, half of it", 0, 200, 50, 100, 100},
             Case{"nothing to do yet", 300, 800, 0, 0, 300},
             Case{"past the total is the end of the part", 300, 800, 12, 10, 800},
             Case{"a gigabyte of bytes", 0, 1000, 536870912, 1073741824, 500},
             Case{"a part beyond the whole is cut to it", 900, 1200, 1, 1, 1000},
         }) {
        SCOPED_TRACE(c.name);
        WorkProgress progress;
        progress.Part(c.from, c.to);
        // Setting a part moves the bar to its start before anything is reported.
        EXPECT_EQ(progress.Done(), std::min(c.from, WorkProgress::kWhole));
        progress.Report(c.done, c.total);
        EXPECT_EQ(progress.Done(), c.expected);
    }
}

// Lines enough that the analyses report more than once.
std::string LongLog() {
    std::string log =
        "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6\r\n"
        "02, 01-01-2024 10:00:00, Framerate\r\n";
    // Each line is 31 bytes, which makes about 1.24 MB.
    for (int i = 0; i < 40000; ++i) log += "80, 01-01-2024 10:00:01, 60.5\r\n";
    return log;
}

class CancelledWorkTest : public test::LoadLogFile {};

TEST_F(CancelledWorkTest, EveryLongWorkReportsAndStopsWhenCancelled) {
    const std::string file = dir_.Write("long.hml", LongLog());
    // Kept apart from log_, which the loading works overwrite.
    LogText loaded;
    ASSERT_TRUE(loaded.LoadLogFile(file));
    const SessionOptions options;
    const std::pair<const char*, std::function<void(WorkProgress&)>> works[] = {
        {"load", [&](WorkProgress& p) { log_.LoadLogFile(file, &p); }},
        {"list", [&](WorkProgress& p) { ListSessions(loaded, &p); }},
        {"list file", [&](WorkProgress& p) { ListSessionsOfFile(file, &p); }},
        // Cancelled while the first chunk is listed on the side thread.
        {"load and list", [&](WorkProgress& p) { LoadListingSessions(log_, file, &p); }},
        {"analyze", [&](WorkProgress& p) { AnalyzeSessions(loaded, options, nullptr, &p); }},
        {"analyze file", [&](WorkProgress& p) { AnalyzeSessionsOfFile(file, options, 4096, nullptr, &p); }},
        {"classic", [&](WorkProgress& p) { AnalyzeFrameRates(loaded, 0, 0, '.', &p); }},
    };
    for (const auto& [name, work] : works) {
        SCOPED_TRACE(name);
        // Cancelled before the work begins, so a work that never reports would run to its end and
        // fail here.
        WorkProgress cancelled;
        cancelled.Cancel();
        EXPECT_THROW(work(cancelled), WorkCancelled);
        // A cancelled load keeps the text held before.
        ExpectFormerText();
        WorkProgress running;
        EXPECT_NO_THROW(work(running));
        EXPECT_GT(running.Done(), 0);
        // The load that just succeeded left the long log in log_, and the next round's
        // ExpectFormerText needs the former one.
        log_.SetLogText(kFormerText);
    }
}

}  // namespace
}  // namespace korvale

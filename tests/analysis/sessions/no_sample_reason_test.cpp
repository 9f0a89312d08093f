// Why a session has no sample, from real analyses of small logs.

#include "analysis/sessions/no_sample_reason.h"

#include <gtest/gtest.h>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data;
using test::Names;
using test::SessionStart;

TEST(NoSampleReason, SaysWhyEachSessionHasNone) {
    struct Case {
        const char* name;
        std::string log;
        std::string column;
        std::int64_t drop;  // at each end
        std::string reason;
    };
    // No row gives the second column a value. The empty field of the last row counts along with
    // the N/A ones, so the reason still says "in every row".
    const std::string rows = Data({"1", "N/A"}) + Data({"2", "N/A"}) + Data({"3", ""});
    const Case cases[] = {
        {"Samples", SessionStart() + Names({"A", "Framerate"}) + Data({"1", "60"}), "auto", 0, ""},
        {"AllDropped", SessionStart() + Names({"A", "Framerate"}) + rows, "auto", 2, "all 3 rows dropped"},
        {"NotAvailable", SessionStart() + Names({"A", "Framerate"}) + rows, "auto", 0, "Framerate is N/A in every row"},
        {"UnnamedNotAvailable", rows, "2", 0, "column 2 is N/A in every row"},
        {"Short", SessionStart() + Names({"A", "B"}) + rows, "12", 1, "column 12 missing from every row"},
        {"MissingName",
         SessionStart() + Names({"A", "Power"}) + Data({"1", "2"}) + SessionStart() + Names({"A", "B"}) + rows, "Power",
         0, "no column named Power"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogText log;
        log.SetLogText(c.log);
        SessionOptions options;
        options.column = ColumnRequest::FromText(c.column);
        // One count serves both ends. With 2 on three rows, the first drop takes two and the last
        // finds one left, hence "all 3 rows dropped"; with 1, the middle row stays and the reason
        // is its missing column.
        options.dropFirst = options.dropLast = c.drop;
        const SessionAnalysis analysis = AnalyzeSessions(log, options);
        ASSERT_FALSE(analysis.sessions.empty());
        // The last session is asked because the MissingName case needs an earlier one that does
        // hold Power: a name found in no session makes the analysis throw instead.
        EXPECT_EQ(NoSampleReason(analysis.sessions.back()), c.reason);
    }
}

}  // namespace
}  // namespace korvale

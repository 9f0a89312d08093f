// Open lists the sessions while the text is read. A file that grows past the
// size it had when opened moves the text's buffer as it grows, which the
// listing beside must have finished with first.

#include <string>

#include <gtest/gtest.h>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

TEST(ListingWhileLoading, AFileThatGrowsIsListedAsItsWholeText) {
    // A pipe has size 0 when opened: the buffer grows many times.
    std::string text;
    for (int session = 0; session < 40; ++session) {
        text += test::SessionStart() + test::Names({"Framerate", "B"});
        for (int row = 0; row < 1000; ++row) text += test::Data({std::to_string(row), "1"});
    }
    test::ScratchDirectory scratch;
    const std::string path = scratch.PathOf("growing.hml");
    LogText loaded;
    SessionAnalysis listed;
    {
        const test::FifoWriter fifo(path, text);
        ASSERT_TRUE(fifo.Made());
        listed = LoadListingSessions(loaded, path);
    }
    ASSERT_EQ(loaded.Text(), text);
    const SessionAnalysis expected = ListSessions(loaded);
    ASSERT_EQ(listed.sessions.size(), expected.sessions.size());
    for (size_t i = 0; i < expected.sessions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed.sessions[i].firstLine, expected.sessions[i].firstLine);
        EXPECT_EQ(listed.sessions[i].lastLine, expected.sessions[i].lastLine);
        EXPECT_EQ(listed.sessions[i].rows, expected.sessions[i].rows);
        EXPECT_EQ(listed.sessions[i].start, expected.sessions[i].start);
        EXPECT_EQ(listed.sessions[i].end, expected.sessions[i].end);
    }
    EXPECT_EQ(expected.sessions.size(), 40u);
}

}  // namespace
}  // namespace korvale

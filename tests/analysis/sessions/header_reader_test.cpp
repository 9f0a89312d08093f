// Sessions whose header lines repeat an earlier session's share its header
// rather than read it again: each session must still get the columns its own
// lines name, whatever the sessions before it held or became.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/log_text.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data;
using test::Details;
using test::Line;
using test::Names;
using test::SessionStart;

// "name/unit" of each column, joined by "|".
std::string ColumnsText(const LogColumns& columns) {
    // Each column adds at least its slash, so the text is empty only before the first one and the
    // bar lands between columns. A column without a unit still shows: a names line without unit
    // lines gives "Framerate/|GPU usage/".
    std::string text;
    for (const LogColumn& column : columns) text += (text.empty() ? "" : "|") + column.name + "/" + column.unit;
    return text;
}

struct HeaderCase {
    const char* name;
    std::string log;
    std::vector<std::string> columns;  // per session
};

// One names line, then a unit line for each of the column indexes 0 and 1. kLaterHeader repeats
// these three lines under other stamps, so the two match once the stamps are set aside.
const std::string kHeader = Names({"Framerate", "GPU usage"}) + Details({"FPS", "%"});
const std::string kRows = Data({"60", "97"}) + Data({"61", "98"});
// A session under another clock: its header lines differ only in their stamps.
const std::string kLaterHeader = Line("02", test::PaddedAll({"Framerate", "GPU usage"}), "07-01-2026 16:00:00") +
                                 Line("03", test::PaddedAll({"0", "FPS"}), "07-01-2026 16:00:00") +
                                 Line("03", test::PaddedAll({"1", "%"}), "07-01-2026 16:00:00");

// A session that shares a header and then meets a line of its own must not alter what the others
// hold: after Names({"Frames", "GPU load"}) at the end of the second session, the third still
// expects "Framerate/FPS|GPU usage/%".
TEST(HeaderReader, EachSessionGetsTheColumnsOfItsOwnLines) {
    const std::string same = "Framerate/FPS|GPU usage/%";
    // Where unit lines repeat an index, the later one counts: kHeader gives index 1 the unit "%",
    // the extra line with "1" and "W" follows, and that session ends with "GPU usage/W". A session
    // with names but no unit lines gets empty units, not those of the session before it.
    const HeaderCase cases[] = {
        {"repeated, stamps aside",
         SessionStart() + kHeader + kRows + SessionStart() + kLaterHeader + kRows + SessionStart() + kHeader + kRows,
         {same, same, same}},
        {"one unit differs, then the first header again",
         SessionStart() + kHeader + kRows + SessionStart() + Names({"Framerate", "GPU usage"}) + Details({"FPS", "W"}) +
             kRows + SessionStart() + kHeader + kRows,
         {same, "Framerate/FPS|GPU usage/W", same}},
        {"a header that stops short, then one that goes on",
         SessionStart() + kHeader + kRows + SessionStart() + Names({"Framerate", "GPU usage"}) + kRows +
             SessionStart() + kHeader + Line("03", test::PaddedAll({"1", "W"})) + kRows,
         {same, "Framerate/|GPU usage/", "Framerate/FPS|GPU usage/W"}},
        {"a header line after the rows changes that session alone",
         SessionStart() + kHeader + kRows + SessionStart() + kHeader + kRows + Names({"Frames", "GPU load"}) +
             SessionStart() + kHeader + kRows,
         {same, "Frames/FPS|GPU load/%", same}},
        {"a session without header lines borrows the next one's names",
         SessionStart() + kHeader + kRows + SessionStart() + kRows + SessionStart() + kHeader + kRows,
         {same, same, same}},
        {"a names line instead of the header",
         SessionStart() + kHeader + kRows + SessionStart() + Line("Names", {"Frames", "GPU load"}) + kRows +
             SessionStart() + kHeader + kRows,
         {same, "Frames/|GPU load/", same}},
        // The fuzzer's find: a "02" line led by a tab was read as a "03" line.
        {"types padded with blanks, then the same lines unpadded",
         SessionStart() + Line("\t02", test::PaddedAll({"Framerate", "GPU usage"})) +
             Line(" 03", test::PaddedAll({"0", "FPS"})) + Line("03\t", test::PaddedAll({"1", "%"})) + kRows +
             SessionStart() + kHeader + kRows + SessionStart() + Line(" 02", test::PaddedAll({"Frames", "GPU usage"})) +
             kRows,
         {same, same, "Frames/|GPU usage/"}},
    };
    for (const HeaderCase& c : cases) {
        LogText log;
        log.SetLogText(c.log);
        // The listing and the full analysis must find the same columns, so one expectation serves
        // both.
        for (const SessionAnalysis& analysis : {ListSessions(log), AnalyzeSessions(log, {})}) {
            // A wrong session count ends the test here, before the loop below could index past the
            // shorter list.
            ASSERT_EQ(analysis.sessions.size(), c.columns.size()) << c.name;
            for (size_t s = 0; s < c.columns.size(); ++s)
                EXPECT_EQ(ColumnsText(analysis.sessions[s].columns), c.columns[s]) << c.name << ", session " << s + 1;
        }
    }
}

}  // namespace
}  // namespace korvale

// Runs of a log chosen for a set: the list as written, the sessions it takes
// from a log, and a run claimed in two places.

#include "analysis/compare/run_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// The text is split at commas, and a piece made only of sessions belongs to the file before it if
// that file already has sessions: in "a.hml:1-2,4" the 4 becomes the range {4, 4} of a.hml. A
// single number is a range whose ends are equal, and an empty list of ranges stands for the whole
// log. A file named twice keeps two entries, in the order written.
TEST(ReadLogSelections, ReadsFilesWithAndWithoutSessions) {
    struct Case {
        std::string text;
        std::vector<LogSelection> logs;
    };
    const Case cases[] = {
        {"a.hml", {{"a.hml", {}}}},
        {"a.hml:1-2,4", {{"a.hml", {{1, 2}, {4, 4}}}}},
        {"a.hml:1-2,a.hml:4,b.hml", {{"a.hml", {{1, 2}}}, {"a.hml", {{4, 4}}}, {"b.hml", {}}}},
        // Only digits, "-" and "," after the last colon make sessions.
        {"C:\\logs\\a.hml", {{"C:\\logs\\a.hml", {}}}},
        {"C:\\logs\\a.hml:3", {{"C:\\logs\\a.hml", {{3, 3}}}}},
        {"run 10:30.hml", {{"run 10:30.hml", {}}}},
        {"a.hml:", {{"a.hml:", {}}}},
        // A number after a whole file is a file.
        {"a.hml,4", {{"a.hml", {}}, {"4", {}}}},
        {"a.hml:2,5-7,b.hml:1", {{"a.hml", {{2, 2}, {5, 7}}}, {"b.hml", {{1, 1}}}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto logs = ReadLogSelections(c.text, error);
        // Stops the test before the empty optional would be dereferenced below, and prints the
        // reader's own error.
        ASSERT_TRUE(logs) << c.text << ": " << error;
        EXPECT_EQ(*logs, c.logs) << c.text;
    }
}

// A refusal is an empty result plus a message. A number too large for a 32-bit int gets the same
// message as a malformed range, and a trailing comma counts as an empty file name, not as an empty
// session.
TEST(ReadLogSelections, BadSessionsAreRefusedNamingTheFile) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a.hml:0", "a.hml: there is no session 0: sessions count from 1"},
        {"a.hml:2,0-1", "a.hml: there is no session 0: sessions count from 1"},
        {"a.hml:3-1", "a.hml: the sessions 3-1 run backwards; write 1-3"},
        {"a.hml:1--2", "a.hml: '1--2' is not a session or a range of sessions such as 2 or 1-3"},
        {"a.hml:1,-", "a.hml: '-' is not a session or a range of sessions such as 2 or 1-3"},
        {"a.hml:1-", "a.hml: '1-' is not a session or a range of sessions such as 2 or 1-3"},
        {"a.hml:99999999999", "a.hml: '99999999999' is not a session or a range of sessions such as 2 or 1-3"},
        {"a.hml,,b.hml", "a file name is empty"},
        {"a.hml:1,", "a file name is empty"},
        {":1", "no file name before ':1'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(ReadLogSelections(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Numbers the sessions from 1 and leaves the rest at its defaults. The count must not be negative,
// since the cast would turn it into a huge size.
SessionResults Sessions(int count) {
    SessionResults sessions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) sessions[static_cast<size_t>(i)].number = i + 1;
    return sessions;
}

std::vector<int> Numbers(const SessionResults& sessions) {
    std::vector<int> numbers;
    for (const SessionResult& session : sessions) numbers.push_back(session.number);
    return numbers;
}

TEST(SelectSessions, TakesTheNamedSessionsInTheLogsOrder) {
    EXPECT_EQ(Numbers(SelectSessions(Sessions(5), {"a.hml", {}})), (std::vector<int>{1, 2, 3, 4, 5}));
    // The ranges are given as 4-5 then 1, yet the result is 1, 4, 5.
    EXPECT_EQ(Numbers(SelectSessions(Sessions(5), {"a.hml", {{4, 5}, {1, 1}}})), (std::vector<int>{1, 4, 5}));
}

TEST(SelectSessions, ASessionTheLogLacksIsNamed) {
    // The session named is the first absent one within the range: of 4-7 the log holds 4 and 5, so
    // 6 is named, while 8-9 starts past the end and names 8.
    for (const auto& [range, message] :
         {std::pair{SessionRange{4, 7}, "there is no session 6: the log holds 5 sessions"},
          std::pair{SessionRange{8, 9}, "there is no session 8: the log holds 5 sessions"}}) {
        try {
            SelectSessions(Sessions(5), {"a.hml", {{1, 1}, range}});
            // Reached only when nothing was thrown; it is not fatal, so the other range is still
            // tried.
            ADD_FAILURE() << message;
        } catch (const ENoSuchSession& failure) {
            EXPECT_STREQ(failure.what(), message);
        }
    }
    EXPECT_EQ(NoSuchSessionText(2, 1), "there is no session 2: the log holds 1 session");
}

// An entry without ranges claims every session, so it collides with any range of the same file,
// and the session named comes from that range. Ranges 1-3 and 3-5 meet at 3. Where both entries
// are whole files there is no number to name, so the message speaks of the file. Overlaps count
// within one entry, between entries of a set, and between sets.
TEST(RunInTwoPlaces, NamesTheFirstRunClaimedTwice) {
    struct Case {
        std::vector<SelectedSet> sets;
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {{{"A", {{"a.hml", {{1, 2}}}}}, {"B", {{"a.hml", {{3, 5}}}, {"b.hml", {}}}}}, std::nullopt},
        {{{"A", {{"a.hml", {{1, 3}}}}}, {"B", {{"a.hml", {{3, 5}}}}}},
         "session 3 of 'a.hml' is in the sets 'A' and 'B'"},
        {{{"A", {{"a.hml", {}}}}, {"B", {{"a.hml", {{4, 4}}}}}}, "session 4 of 'a.hml' is in the sets 'A' and 'B'"},
        {{{"A", {{"a.hml", {{2, 2}}}}}, {"B", {{"a.hml", {}}}}}, "session 2 of 'a.hml' is in the sets 'A' and 'B'"},
        {{{"A", {{"a.hml", {{1, 2}, {2, 2}}}}}}, "session 2 of 'a.hml' is given twice in the set 'A'"},
        {{{"A", {{"a.hml", {{1, 1}}}, {"a.hml", {{1, 1}}}}}}, "session 1 of 'a.hml' is given twice in the set 'A'"},
        {{{"A", {{"a.hml", {}}}}, {"B", {{"a.hml", {}}}}}, "the file 'a.hml' is in two sets"},
        {{{"A", {{"a.hml", {}}, {"a.hml", {}}}}}, "the file 'a.hml' is given twice in the set 'A'"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunInTwoPlaces(c.sets), c.said) << c.said.value_or("none");
}

}  // namespace
}  // namespace korvale

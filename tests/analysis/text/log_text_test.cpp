/*
 * Checks how raw bytes become the stored text and lines of a log, and how that text is then
 * replaced, appended to or loaded from a file. Texts go in through SetLogText, Append or
 * LoadLogFile, and come back out as the normalized text, the line count and the lines. Expected
 * results are either spelled out in tables or, for appending, taken from a second object given the
 * whole text at once. The return values matter as much as the contents: they tell whether the
 * normalized text changed, not whether the bytes handed in differ. The file tests use the log and
 * directory their fixture provides.
 */
#include "analysis/text/log_text.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/load_log_file_fixture.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

using test::LinesOf;
using test::LoadLogFile;
using Lines = std::vector<std::string>;

using namespace std::string_literals;

// ---------------------------------------------------------------------------
// How a text becomes lines.

struct LineCase {
    const char* name;
    std::string text;
    std::string stored;  // the text once every break is CR LF and cut at NUL
    // Lines come without their break bytes, so "a\r\n\r\n" is listed as "a" and "".
    Lines lines;
};

// Gives each case a new LogText, so no text is compared with one left by the case before. The
// stored text, the count and the lines are checked separately, because a right text can still be
// split wrongly.
void ExpectLines(std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogText log;
        log.SetLogText(c.text);
        EXPECT_EQ(log.Text(), c.stored);
        EXPECT_EQ(log.LineCount(), static_cast<int>(c.lines.size()));
        EXPECT_EQ(LinesOf(log), c.lines);
    }
}

// A CR pairs only with an LF directly behind it. In "a\r\r\nb" the first CR stands alone and the
// second takes the LF, which makes two breaks with an empty line between them.
TEST(LogTextLines, EachKindOfBreakEndsOneLine) {
    ExpectLines({
        {"Empty", "", "", {}},
        {"OneLineNoBreak", "abc", "abc", {"abc"}},
        {"CrLf", "a\r\nb", "a\r\nb", {"a", "b"}},
        {"LoneCr", "a\rb", "a\r\nb", {"a", "b"}},
        {"LoneLf", "a\nb", "a\r\nb", {"a", "b"}},
        {"LfCrIsTwoBreaks", "a\n\rb", "a\r\n\r\nb", {"a", "", "b"}},
        {"CrCrLfIsTwoBreaks", "a\r\r\nb", "a\r\n\r\nb", {"a", "", "b"}},
        {"MixedBreaks", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd", {"a", "b", "c", "d"}},
    });
}

// A break ends a line and does not by itself begin another. "\n\r\n\r" reads as LF, CR LF and CR:
// three breaks, three empty lines, and no fourth after the last.
TEST(LogTextLines, EmptyLastLineIsNotCounted) {
    ExpectLines({
        {"FinalBreakNotCounted", "abc\r\n", "abc\r\n", {"abc"}},
        {"TwoFinalCrLfLeaveEmptyLastLine", "a\r\n\r\n", "a\r\n\r\n", {"a", ""}},
        {"TwoFinalLfLeaveEmptyLastLine", "a\n\n", "a\r\n\r\n", {"a", ""}},
        {"FinalLoneCr", "a\r", "a\r\n", {"a"}},
        {"FinalLoneCrAfterLines", "a\nb\r", "a\r\nb\r\n", {"a", "b"}},
        {"OnlyCr", "\r", "\r\n", {""}},
        {"OnlyCrLf", "\r\n", "\r\n", {""}},
        {"OnlyBreaks", "\n\r\n\r", "\r\n\r\n\r\n", {"", "", ""}},
    });
}

TEST(LogTextLines, TextEndsBeforeFirstNul) {
    // The s suffix keeps the bytes behind the NUL in the string; a plain literal converted to
    // std::string would stop at the NUL and the cut would go untested.
    ExpectLines({
        {"NulCutsText", "a\r\nb\0c\r\nd"s, "a\r\nb", {"a", "b"}},
        {"NulFirst", "\0abc"s, "", {}},
        {"NulAfterBreak", "a\n\0b"s, "a\r\n", {"a"}},
    });
}

TEST(LogTextLines, BytesAreKeptAsCharacters) {
    ExpectLines({
        {"Utf8BomKept",
         "\xEF\xBB\xBF"
         "00, x\r\n80, y",
         "\xEF\xBB\xBF"
         "00, x\r\n80, y",
         {"\xEF\xBB\xBF"
          "00, x",
          "80, y"}},
        {"HighBytes",
         "\xB0"
         "C\r\n\xFF",
         "\xB0"
         "C\r\n\xFF",
         {"\xB0"
          "C",
          "\xFF"}},
    });
}

TEST(LogTextLines, LongLineIsCutTo4096Characters) {
    std::string longLine(5000, 'x');
    // Letters repeating every 26 places make a shifted cut visible, which a run of one letter
    // would hide. The last character kept, at index 4095, is 'n', and the first one cut is 'o'.
    for (size_t i = 0; i < longLine.size(); ++i) longLine[i] = static_cast<char>('a' + i % 26);
    LogText log;
    log.SetLogText("first\r\n" + longLine + "\r\nlast");
    ASSERT_EQ(log.LineCount(), 3);
    EXPECT_EQ(log.LineAt(1), longLine.substr(0, 4096));
    // The limit belongs to LineAt alone; the held text keeps all 5000 characters and FullLine
    // returns them.
    EXPECT_EQ(log.FullLine(1), longLine);
    // The cut touches only the long line.
    EXPECT_EQ(log.LineAt(0), "first");
    EXPECT_EQ(log.LineAt(2), "last");
}

TEST(LogTextLines, LineOfExactly4096CharactersIsWhole) {
    const std::string line(4096, 'q');
    LogText log;
    // The second line has 4097 characters, one over the limit, so LineAt drops just its "z" and
    // both lines read the same.
    log.SetLogText(line + "\n" + line + "z");
    EXPECT_EQ(log.LineAt(0), line);
    EXPECT_EQ(log.LineAt(1), line);
}

TEST(LogTextLines, NewObjectAndClearedTextHaveNoLines) {
    LogText log;
    EXPECT_EQ(log.LineCount(), 0);
    log.SetLogText("a\r\nb\r\n");
    ASSERT_EQ(log.LineCount(), 2);
    log.ClearLog();
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(log.Text(), "");
}

// ---------------------------------------------------------------------------
// Replacing the text.

TEST(LogTextReplace, ReportsWhetherTextChanged) {
    LogText log;
    EXPECT_TRUE(log.SetLogText("a\r\nb"));
    // Equal once normalized: other breaks, or bytes past a NUL, change nothing.
    EXPECT_FALSE(log.SetLogText("a\r\nb"));
    EXPECT_FALSE(log.SetLogText("a\nb"));
    // Three differences at once: a lone CR, a NUL and bytes behind it. What remains after
    // normalizing is still "a\r\nb".
    EXPECT_FALSE(log.SetLogText("a\rb\0zzz"s));
    EXPECT_EQ(log.Text(), "a\r\nb");
    // Same length, other bytes.
    EXPECT_TRUE(log.SetLogText("a\r\nc"));
    EXPECT_EQ(LinesOf(log), (Lines{"a", "c"}));
    // A prefix of the held text is a different text.
    EXPECT_TRUE(log.SetLogText("a\r\n"));
    EXPECT_EQ(LinesOf(log), (Lines{"a"}));
    log.ClearLog();
    // A cleared log already holds the empty text, so setting it again is no change.
    EXPECT_FALSE(log.SetLogText(""));
}

// ---------------------------------------------------------------------------
// Appending what a recorder writes after the text was read.

TEST(LogTextAppend, AnyCutOfATextAppendedGivesTheWholeText) {
    // Every kind of break, a CR LF and a lone CR at every place relative to
    // the cut, a last line without a break, and a NUL ending the text.
    const std::vector<std::string> texts{
        "00, head\r\n80, a\n80, b\r80, c\r\n", "a\r\r\nb\n\rc\r", "80, a\r\n80, unfinished", "a\r\nb\0c\r\nd"s, "",
    };
    for (const std::string& text : texts) {
        LogText whole;
        whole.SetLogText(text);
        // Both ends are included: cut 0 appends the whole text to an empty one, and the last cut
        // appends nothing. A cut between CR and LF is the hard one, since the CR is already stored
        // as a full break when its LF arrives.
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(::testing::PrintToString(text) + " cut at " + std::to_string(cut));
            LogText log;
            log.SetLogText(text.substr(0, cut));
            log.Append(text.substr(cut));
            EXPECT_EQ(log.Text(), whole.Text());
            EXPECT_EQ(LinesOf(log), LinesOf(whole));
            // The stored text alone would not show a miscounted LF or a lost end mark, so the raw
            // length and the ended state are compared too.
            EXPECT_EQ(log.SourceLength(), whole.SourceLength());
            EXPECT_EQ(log.Ended(), whole.Ended());
        }
    }
}

TEST(LogTextAppend, ReportsWhetherTextChanged) {
    struct Case {
        const char* name;
        std::string before;
        std::string appended;
        bool changed;
        std::string text;
    };
    // The result follows the stored text. After "a\r" the text is already "a\r\n", so the late LF
    // adds nothing, and once a NUL has ended the text, later bytes are ignored.
    const std::vector<Case> cases{
        {"lines after the last break", "a\r\n", "b\r\n", true, "a\r\nb\r\n"},
        {"an unfinished line goes on", "a\r\nb", "c\n", true, "a\r\nbc\r\n"},
        {"only the LF of a CR LF", "a\r", "\n", false, "a\r\n"},
        {"nothing", "a\r\n", "", false, "a\r\n"},
        {"a NUL first", "a\r\n", "\0b"s, false, "a\r\n"},
        {"after a NUL ended the text", "a\0"s, "b\r\n", false, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogText log;
        log.SetLogText(c.before);
        EXPECT_EQ(log.Append(c.appended), c.changed);
        EXPECT_EQ(log.Text(), c.text);
    }
}

TEST(LogTextAppend, UnfinishedLastLineIsTakenOutAndComesBackWhole) {
    LogText log;
    log.SetLogText("a\r\nb\rpart");
    EXPECT_EQ(log.TakeUnfinishedLastLine(), "part");
    EXPECT_EQ(LinesOf(log), (Lines{"a", "b"}));
    // Counted in raw bytes, with the part taken out left off: "a\r\nb\r" is 5, although the stored
    // text has 6 because the lone CR became two.
    EXPECT_EQ(log.SourceLength(), 5u);
    // Taking again finds every line finished.
    EXPECT_EQ(log.TakeUnfinishedLastLine(), "");
    EXPECT_TRUE(log.Append("part of it\r\n"));
    EXPECT_EQ(LinesOf(log), (Lines{"a", "b", "part of it"}));
    // The 5 bytes kept plus the 12 of "part of it\r\n"; "part" is not counted twice.
    EXPECT_EQ(log.SourceLength(), 17u);
}

TEST(LogTextAppend, FinishedOrEndedTextHasNoUnfinishedLine) {
    // A lone CR at the end already finishes its line. In "a\0b" the line "a" has no break, but the
    // NUL ended the text, so nothing more can complete it and it stays in.
    for (const std::string& text : {"a\r\n"s, "a\r"s, "a\0b"s, ""s}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        LogText log;
        log.SetLogText(text);
        // A copy, so the comparison does not depend on storage the next call may change.
        const std::string before(log.Text());
        EXPECT_EQ(log.TakeUnfinishedLastLine(), "");
        EXPECT_EQ(log.Text(), before);
    }
}

// ---------------------------------------------------------------------------
// Loading files.

TEST_F(LoadLogFile, ReadsWholeFileIntoLines) {
    const std::string file = dir_.Write("run.hml", "00, head \r\n80, a\n80, b\r80, c\r\n");
    EXPECT_TRUE(log_.LoadLogFile(file));
    EXPECT_EQ(LinesOf(log_), (Lines{"00, head ", "80, a", "80, b", "80, c"}));
    EXPECT_EQ(log_.Text(), "00, head \r\n80, a\r\n80, b\r\n80, c\r\n");
}

TEST_F(LoadLogFile, SameFileAgainChangesNothing) {
    const std::string file = dir_.Write("run.hml", "80, a\n80, b\n");
    EXPECT_TRUE(log_.LoadLogFile(file));
    EXPECT_FALSE(log_.LoadLogFile(file));
    // A file whose text only differs in its breaks is the same text.
    EXPECT_FALSE(log_.LoadLogFile(dir_.Write("crlf.hml", "80, a\r\n80, b\r\n")));
    EXPECT_EQ(LinesOf(log_), (Lines{"80, a", "80, b"}));
}

TEST_F(LoadLogFile, EmptyFileHasNoLines) {
    EXPECT_TRUE(log_.LoadLogFile(dir_.Write("empty.hml", "")));
    EXPECT_EQ(log_.LineCount(), 0);
}

TEST_F(LoadLogFile, TextEndsBeforeFirstNul) {
    // A UTF-16 file, say, shows only what precedes its first zero byte.
    EXPECT_TRUE(log_.LoadLogFile(dir_.Write("utf16.hml",
                                            "\xFF\xFE"
                                            "0\0"
                                            "0\0"s)));
    // Of the six bytes written, the three before the first zero byte remain.
    EXPECT_EQ(LinesOf(log_), (Lines{"\xFF\xFE"
                                    "0"}));
}

TEST_F(LoadLogFile, LargeFileArrivesWhole) {
    // Several reads' worth, with breaks of both kinds falling across chunks.
    std::string text;
    std::string stored;
    for (int i = 0; i < 80000; ++i) {
        const std::string line = "80, 01-01-2024 00:00:00, " + std::to_string(i) + ".000, x";
        text += line + (i % 3 == 0 ? "\n" : "\r\n");
        stored += line + "\r\n";
    }
    // Guards the premise of the test: 80000 lines of at least 34 bytes give over 2.7 million,
    // against 2097152.
    ASSERT_GT(text.size(), size_t{2} << 20);
    EXPECT_TRUE(log_.LoadLogFile(dir_.Write("large.hml", text)));
    EXPECT_EQ(log_.LineCount(), 80000);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes long, on a
    // mismatch.
    EXPECT_TRUE(log_.Text() == stored);
    EXPECT_EQ(log_.LineAt(79999), "80, 01-01-2024 00:00:00, 79999.000, x");
}

}  // namespace
}  // namespace korvale

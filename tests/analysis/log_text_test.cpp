/*
 * Puts texts into a LogText by three routes, by setting them, appending to them and loading them
 * from a file, and compares the stored text and its lines with what is expected. The stored text
 * has CR LF for each break and stops before the first NUL, and that normalized form decides
 * whether a call reports a change. The tests of line splitting run tables through one helper,
 * while appending is checked against the same text set in one go. The loading tests start with a
 * text already held, so that a failed load can be shown to leave it alone.
 */
#include "log_text.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "errors.h"
#include "test_support.h"

namespace korvale {
namespace {

using test::LinesOf;
using test::ScratchDirectory;
using Lines = std::vector<std::string>;

using namespace std::string_literals;

// ---------------------------------------------------------------------------
// How a text becomes lines.

struct LineCase {
    const char* name;
    std::string text;
    std::string stored;  // the text once every break is CR LF and cut at NUL
    // An empty text has no lines at all, while a text that is one break has a single empty line.
    Lines lines;
};

// Each case gets a LogText of its own, so no result depends on the case before. A mismatch is
// reported under the case's name and the loop goes on.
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

// A CR directly followed by LF is the one pair that counts as a single break. So "\n\r" is an LF
// and then a lone CR, and "\r\r\n" is a lone CR and then a CR LF; both leave an empty line between
// "a" and "b".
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

// A break ends the line before it and does not start a new one, so "abc\r\n" is one line.
// "\n\r\n\r" reads as LF, CR LF, CR: three breaks that end three empty lines.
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

// The s suffix is needed here: a plain literal converted to std::string would stop at the NUL, and
// the bytes after it would never reach SetLogText.
TEST(LogTextLines, TextEndsBeforeFirstNul) {
    ExpectLines({
        {"NulCutsText", "a\r\nb\0c\r\nd"s, "a\r\nb", {"a", "b"}},
        {"NulFirst", "\0abc"s, "", {}},
        {"NulAfterBreak", "a\n\0b"s, "a\r\n", {"a"}},
    });
}

// The literals are split after the escapes because a hexadecimal escape takes in all hex digits
// that follow: "\xB0C" would be one escape, not the byte B0 and the letter C.
TEST(LogTextLines, BytesAreKeptAsCharacters) {
    ExpectLines({
        {"Utf8BomKept", "\xEF\xBB\xBF" "00, x\r\n80, y", "\xEF\xBB\xBF" "00, x\r\n80, y",
         {"\xEF\xBB\xBF" "00, x", "80, y"}},
        {"HighBytes", "\xB0" "C\r\n\xFF", "\xB0" "C\r\n\xFF", {"\xB0" "C", "\xFF"}},
    });
}

// The limit applies to what LineAt returns, not to what is stored: FullLine still gives all 5000
// characters of the same line.
TEST(LogTextLines, LongLineIsCutTo4096Characters) {
    std::string longLine(5000, 'x');
    // The running alphabet makes each place differ from its neighbours, so a piece of the right
    // length taken from the wrong offset would not compare equal, as it would with the plain 'x'
    // fill.
    for (size_t i = 0; i < longLine.size(); ++i) longLine[i] = static_cast<char>('a' + i % 26);
    LogText log;
    log.SetLogText("first\r\n" + longLine + "\r\nlast");
    ASSERT_EQ(log.LineCount(), 3);
    EXPECT_EQ(log.LineAt(1), longLine.substr(0, 4096));
    EXPECT_EQ(log.FullLine(1), longLine);
    // The cut touches only the long line.
    EXPECT_EQ(log.LineAt(0), "first");
    EXPECT_EQ(log.LineAt(2), "last");
}

// The two sides of the limit: 4096 characters come back whole, and of 4097 just the final "z" is
// dropped.
TEST(LogTextLines, LineOfExactly4096CharactersIsWhole) {
    const std::string line(4096, 'q');
    LogText log;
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
    // The NUL leaves "a\rb", which normalizes to the "a\r\nb" already held, so nothing changes.
    EXPECT_FALSE(log.SetLogText("a\rb\0zzz"s));
    EXPECT_EQ(log.Text(), "a\r\nb");
    // Same length, other bytes.
    EXPECT_TRUE(log.SetLogText("a\r\nc"));
    EXPECT_EQ(LinesOf(log), (Lines{"a", "c"}));
    // A prefix of the held text is a different text.
    EXPECT_TRUE(log.SetLogText("a\r\n"));
    EXPECT_EQ(LinesOf(log), (Lines{"a"}));
    log.ClearLog();
    // Clearing left an empty text, so setting an empty one is no change.
    EXPECT_FALSE(log.SetLogText(""));
}

// ---------------------------------------------------------------------------
// Appending what a recorder writes after the text was read.

TEST(LogTextAppend, AnyCutOfATextAppendedGivesTheWholeText) {
    // Every kind of break, a CR LF and a lone CR at every place relative to
    // the cut, a last line without a break, and a NUL ending the text.
    const std::vector<std::string> texts{
        "00, head\r\n80, a\n80, b\r80, c\r\n",
        "a\r\r\nb\n\rc\r",
        "80, a\r\n80, unfinished",
        "a\r\nb\0c\r\nd"s,
        "",
    };
    for (const std::string& text : texts) {
        LogText whole;
        whole.SetLogText(text);
        // The cut runs from 0 to the full length, so both an empty start and an empty appended
        // part occur. A cut between CR and LF is the hard case: the CR has already been stored as
        // CR LF, and the LF that then arrives must not count as a second break.
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(::testing::PrintToString(text) + " cut at " + std::to_string(cut));
            LogText log;
            log.SetLogText(text.substr(0, cut));
            log.Append(text.substr(cut));
            EXPECT_EQ(log.Text(), whole.Text());
            EXPECT_EQ(LinesOf(log), LinesOf(whole));
            // Equal texts are not enough: the position in the source and the state after a NUL
            // must also match, since later appends depend on them.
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
        // This tells whether the normalized text changed, not whether bytes arrived: "\n" after
        // "a\r" completes a break already stored as CR LF, so Append returns false.
        bool changed;
        std::string text;
    };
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

// This is how a half-written line is handled: it is taken out, and the source is then appended
// again from SourceLength, so that the line arrives complete and is not doubled.
TEST(LogTextAppend, UnfinishedLastLineIsTakenOutAndComesBackWhole) {
    LogText log;
    log.SetLogText("a\r\nb\rpart");
    EXPECT_EQ(log.TakeUnfinishedLastLine(), "part");
    EXPECT_EQ(LinesOf(log), (Lines{"a", "b"}));
    // The length counts source bytes up to the end of the last finished line: "a\r\nb\r" is 5,
    // although the lone CR makes the stored text 6 long.
    EXPECT_EQ(log.SourceLength(), 5u);
    // Taking again finds every line finished.
    EXPECT_EQ(log.TakeUnfinishedLastLine(), "");
    EXPECT_TRUE(log.Append("part of it\r\n"));
    EXPECT_EQ(LinesOf(log), (Lines{"a", "b", "part of it"}));
    // The 5 bytes kept plus the 12 of "part of it\r\n".
    EXPECT_EQ(log.SourceLength(), 17u);
}

// In "a\0b" the "a" has no break after it, yet the NUL has ended the text, so no more of that line
// can come and it stays in place.
TEST(LogTextAppend, FinishedOrEndedTextHasNoUnfinishedLine) {
    for (const std::string& text : {"a\r\n"s, "a\r"s, "a\0b"s, ""s}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        LogText log;
        log.SetLogText(text);
        // A copy of its own, so that a change made by the next call shows in the comparison
        // whatever kind of value Text() returns.
        const std::string before(log.Text());
        EXPECT_EQ(log.TakeUnfinishedLastLine(), "");
        EXPECT_EQ(log.Text(), before);
    }
}

// ---------------------------------------------------------------------------
// Loading files.

class LoadLogFile : public ::testing::Test {
protected:
    // Its break is already CR LF and it holds no NUL, so Text() must give it back byte for byte.
    static constexpr const char* kFormerText = "00, former\r\n80, a, 1, b";

    // With a text held from the start, the result of LoadLogFile means "differs from this text".
    // That is why even an empty file reports a change.
    void SetUp() override { ASSERT_TRUE(log_.SetLogText(kFormerText)); }

    // The failure leaves the text that was held before.
    void ExpectFormerText() const {
        EXPECT_EQ(log_.Text(), kFormerText);
        EXPECT_EQ(LinesOf(log_), (Lines{"00, former", "80, a, 1, b"}));
    }

    ScratchDirectory dir_;
    LogText log_;
};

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

// The literal is split because \0 followed by the digit 0 would be read as one octal escape. The
// file holds FF FE 30 00 30 00, of which the first three bytes remain.
TEST_F(LoadLogFile, TextEndsBeforeFirstNul) {
    // A UTF-16 file, say, shows only what precedes its first zero byte.
    EXPECT_TRUE(log_.LoadLogFile(dir_.Write("utf16.hml", "\xFF\xFE" "0\0" "0\0"s)));
    EXPECT_EQ(LinesOf(log_), (Lines{"\xFF\xFE" "0"}));
}

TEST_F(LoadLogFile, LargeFileArrivesWhole) {
    // Several reads' worth, with breaks of both kinds falling across chunks.
    std::string text;
    std::string stored;
    for (int i = 0; i < 80000; ++i) {
        const std::string line = "80, 01-01-2024 00:00:00, " + std::to_string(i) + ".000, x";
        // Every third line ends in a lone LF, so the stored text is longer than the file and
        // cannot be a plain copy of its bytes.
        text += line + (i % 3 == 0 ? "\n" : "\r\n");
        stored += line + "\r\n";
    }
    ASSERT_GT(text.size(), size_t{2} << 20);
    EXPECT_TRUE(log_.LoadLogFile(dir_.Write("large.hml", text)));
    EXPECT_EQ(log_.LineCount(), 80000);
    // EXPECT_EQ would print both texts on failure, megabytes each; this reports just that they
    // differ.
    EXPECT_TRUE(log_.Text() == stored);
    EXPECT_EQ(log_.LineAt(79999), "80, 01-01-2024 00:00:00, 79999.000, x");
}

TEST_F(LoadLogFile, ReadsToEndPastSizeAtOpen) {
    // A pipe has size 0 when opened; all that is written to it must still arrive.
    const std::string fifo = (dir_.path() / "growing.hml").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "80, t, " + std::to_string(i) + ", x\r\n";
    // Opening a FIFO for writing waits until a reader opens it, and the other way round, so the
    // writer needs a thread of its own while this one loads.
    std::thread writer([&] {
        // Should the reader stop early, the write fails instead of killing the run.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        size_t done = 0;
        while (done < text.size()) {
            // A write may take just part of what is offered, so the loop goes on from the bytes
            // already taken.
            const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
        // Closing the last write end is what gives the reader its end of file; without it the load
        // would wait for more.
        close(fd);
    });
    bool changed = false;
    // An exception must not get past this line: destroying the writer thread before it is joined
    // would terminate the whole program.
    EXPECT_NO_THROW(changed = log_.LoadLogFile(fifo));
    writer.join();
    EXPECT_TRUE(changed);
    EXPECT_EQ(log_.Text(), text);
    EXPECT_EQ(log_.LineCount(), 100000);
}

// An exception of another type is not caught here; it leaves the helper and fails the calling
// test.
void ExpectLoadFails(LogText& log, const std::string& fileName, const std::string& message) {
    try {
        log.LoadLogFile(fileName);
        ADD_FAILURE() << "loading " << fileName << " did not fail";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST_F(LoadLogFile, MissingFileGivesOpenError) {
    const std::string file = (dir_.path() / "missing.hml").string();
    ExpectLoadFails(log_, file, "Cannot open file \"" + file + "\". No such file or directory");
    ExpectFormerText();
}

// The message must show the absolute path, with a leading "./" removed. The process id makes it
// unlikely that a file of that name exists in the current directory.
TEST_F(LoadLogFile, RelativeNameIsExpandedInMessage) {
    const std::string name = "korvale-missing-" + std::to_string(getpid()) + ".hml";
    const std::string expected = (std::filesystem::current_path() / name).string();
    ExpectLoadFails(log_, name, "Cannot open file \"" + expected + "\". No such file or directory");
    ExpectLoadFails(log_, "./" + name, "Cannot open file \"" + expected + "\". No such file or directory");
    ExpectFormerText();
}

// On Linux a directory can be opened for reading and fails only when read, yet it is expected as
// an open error, unlike the EIO case in the last test.
TEST_F(LoadLogFile, DirectoryGivesOpenError) {
    const std::string path = dir_.path().string();
    ExpectLoadFails(log_, path, "Cannot open file \"" + path + "\". Is a directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, UnreadableFileGivesOpenError) {
    const std::string file = dir_.Write("secret.hml", "80, a, 1, b\r\n");
    ASSERT_EQ(chmod(file.c_str(), 0000), 0);
    const std::string message = "Cannot open file \"" + file + "\". Permission denied";
    if (geteuid() != 0) {
        ExpectLoadFails(log_, file, message);
        ExpectFormerText();
        return;
    }
    // Root reads any file, so the load runs in a child that has given up root.
    // The child reports one code through a pipe rather than its exit status,
    // which valgrind or a sanitizer may replace with its own.
    enum Outcome : char { kHeld, kCannotDropRoot, kLoaded, kWrongMessage, kWrongFailure, kFormerTextChanged };
    // The child needs to pass through the directory to reach the file. Otherwise the directory
    // could refuse it with the same message, and the file's own mode would not be tested.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0) << std::strerror(errno);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        close(report[0]);
        // Does not return: _exit ends the child without running destructors or exit handlers, and
        // without going on to the remaining tests a second time. The calls below rely on this to
        // stop at the first outcome.
        const auto finish = [&](Outcome outcome) {
            const ssize_t ignored = write(report[1], &outcome, 1);
            (void)ignored;
            _exit(0);
        };
        const gid_t nobodyGroup = 65534;
        const uid_t nobody = 65534;
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Setting the real, effective and saved ids together leaves no way back to root.
        if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0 ||
            setresuid(nobody, nobody, nobody) != 0)
            finish(kCannotDropRoot);
        try {
            log_.LoadLogFile(file);
            finish(kLoaded);
        } catch (const EFOpenError& e) {
            // With the right message control falls out of the handler to the check of the former
            // text below.
            if (std::string(e.what()) != message) finish(kWrongMessage);
        } catch (...) {
            finish(kWrongFailure);
        }
        finish(log_.Text() == kFormerText ? kHeld : kFormerTextChanged);
    }
    // The parent's copy of the write end has to go first, or the read below would wait forever if
    // the child died without reporting.
    close(report[1]);
    char outcome = -1;
    const ssize_t got = read(report[0], &outcome, 1);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child ended without a report, status " << status;
    if (outcome == kCannotDropRoot) GTEST_SKIP() << "cannot drop to uid/gid 65534 here";
    // The numbers are the values of Outcome counted from kHeld as 0, so they must follow any
    // change in its order.
    EXPECT_EQ(outcome, kHeld) << "2: loaded, 3: wrong message, 4: wrong failure, 5: former text changed";
}

TEST_F(LoadLogFile, ReadFailureAfterOpenGivesReadError) {
    // /proc/self/mem opens for reading, but reading at offset 0 (an address
    // never mapped) fails with EIO.
    const std::string file = "/proc/self/mem";
    // A trial open separates a system that refuses this file, where the test is skipped, from a
    // load that fails in the wrong way.
    const int probe = open(file.c_str(), O_RDONLY);
    if (probe < 0) GTEST_SKIP() << file << " cannot be opened here: " << std::strerror(errno);
    close(probe);
    try {
        log_.LoadLogFile(file);
        ADD_FAILURE() << "loading " << file << " did not fail";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read file \"/proc/self/mem\". Input/output error");
    }
    ExpectFormerText();
}

}  // namespace
}  // namespace korvale

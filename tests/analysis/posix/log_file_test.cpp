// Loading files where Linux decides: pipes, permissions, error texts.

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "errors.h"
#include "load_log_file_fixture.h"

namespace korvale {
namespace {

using test::ExpectLoadFails;
using test::LoadLogFile;

TEST_F(LoadLogFile, ReadsToEndPastSizeAtOpen) {
    // A pipe has size 0 when opened; all that is written to it must still arrive.
    const std::string fifo = (dir_.path() / "growing.hml").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "80, t, " + std::to_string(i) + ", x\r\n";
    // The writer needs a thread of its own: opening a FIFO blocks until the other end is opened
    // too, and the text is far larger than a pipe's buffer, so writing and loading must go on at
    // the same time.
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
            // A write to a pipe may take only part of the data, so the next one goes on from done.
            const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
        // Closing the last writing end is what gives the reader its end of file; without it the
        // load would wait forever.
        close(fd);
    });
    bool changed = false;
    // An exception is caught here so that join is still reached; destroying a thread that was not
    // joined would end the whole program.
    EXPECT_NO_THROW(changed = log_.LoadLogFile(fifo));
    writer.join();
    EXPECT_TRUE(changed);
    EXPECT_EQ(log_.Text(), text);
    // The text ends in a line break, which must not count as the start of another line.
    EXPECT_EQ(log_.LineCount(), 100000);
}

TEST_F(LoadLogFile, MissingFileGivesOpenError) {
    const std::string file = (dir_.path() / "missing.hml").string();
    ExpectLoadFails(log_, file, "Cannot open file \"" + file + "\". No such file or directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, RelativeNameIsExpandedInMessage) {
    // The process id makes it unlikely that a file of this name exists in the current directory.
    const std::string name = "korvale-missing-" + std::to_string(getpid()) + ".hml";
    const std::string expected = (std::filesystem::current_path() / name).string();
    ExpectLoadFails(log_, name, "Cannot open file \"" + expected + "\". No such file or directory");
    // The leading "./" must be gone from the message, not merely appended to the directory.
    ExpectLoadFails(log_, "./" + name, "Cannot open file \"" + expected + "\". No such file or directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, DirectoryGivesOpenError) {
    const std::string path = dir_.path().string();
    // Linux lets a directory be opened for reading and fails only at the read, yet the error must
    // be reported as one of opening.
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
    // The child must be able to pass through the directory as another user. Otherwise the refusal
    // would come from the directory, with the same text, and say nothing about the file.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0) << std::strerror(errno);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        close(report[0]);
        const auto finish = [&](Outcome outcome) {
            const ssize_t ignored = write(report[1], &outcome, 1);
            (void)ignored;
            // _exit skips the destructors and exit handlers the child inherited from the test
            // program. As finish never returns, the calls below need no return after them.
            _exit(0);
        };
        const gid_t nobodyGroup = 65534;
        const uid_t nobody = 65534;
        // The groups go first, since after setresuid the process has no right to change them.
        // Setting the real, effective and saved ids leaves no way back to root.
        if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0 ||
            setresuid(nobody, nobody, nobody) != 0)
            finish(kCannotDropRoot);
        try {
            log_.LoadLogFile(file);
            finish(kLoaded);
        } catch (const EFOpenError& e) {
            if (std::string(e.what()) != message) finish(kWrongMessage);
        } catch (...) {
            finish(kWrongFailure);
        }
        // Reached only after the expected error. The text is compared here because the child has
        // its own copy of log_, which the parent cannot see.
        finish(log_.Text() == kFormerText ? kHeld : kFormerTextChanged);
    }
    // With the parent's writing end still open, the read below would never see end of file if the
    // child died without a report.
    close(report[1]);
    char outcome = -1;
    const ssize_t got = read(report[0], &outcome, 1);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child ended without a report, status " << status;
    if (outcome == kCannotDropRoot) GTEST_SKIP() << "cannot drop to uid/gid 65534 here";
    EXPECT_EQ(outcome, kHeld) << "2: loaded, 3: wrong message, 4: wrong failure, 5: former text changed";
}

TEST_F(LoadLogFile, ReadFailureAfterOpenGivesReadError) {
    // /proc/self/mem opens for reading, but reading at offset 0 (an address
    // never mapped) fails with EIO.
    const std::string file = "/proc/self/mem";
    // Opening the file first tells a system that refuses it, where the test is skipped, from a
    // failure of the read itself.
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

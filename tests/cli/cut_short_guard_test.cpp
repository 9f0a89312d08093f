// A log cut short while korvale-cli has it mapped raises SIGBUS; the guard
// must turn that into the read error of the file, on stderr, with status 1.

#include "cli/cut_short_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

TEST(CutShortGuard, ReportsTheFileBeingReadAndFails) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        korvale::cli::GuardReadsOf("first.hml");
        korvale::cli::GuardReadsOf("run 2.hml");
        raise(SIGBUS);
        _exit(99);
    }
    close(pipeEnds[1]);
    std::string err;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string path = (std::filesystem::current_path() / "run 2.hml").string();
    EXPECT_EQ(err, "Cannot read file \"" + path + "\". It was cut short while it was read.\n");
}

}  // namespace

#include "tests/support/without_root.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <system_error>

namespace korvale::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNobodyGroup = 65534;

// The child's first byte tells how it went; the answer or the exception's
// text follows.
constexpr char kAnswered = '+';
constexpr char kThrew = '!';
constexpr char kKeptRoot = '-';

bool GiveUpRoot() {
    return setgroups(0, nullptr) == 0 && setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) == 0 &&
           setresuid(kNobody, kNobody, kNobody) == 0;
}

void WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// The child's report: a tag, then what body answered or threw. An exception
// must not leave the child, or the child would go on with the parent's tests.
std::string Report(const std::function<std::string()>& body) {
    if (!GiveUpRoot()) return std::string(1, kKeptRoot);
    try {
        return kAnswered + body();
    } catch (const std::exception& e) {
        return kThrew + std::string(e.what());
    } catch (...) {
        return kThrew + std::string("an exception that is no std::exception");
    }
}

std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

}  // namespace

std::optional<std::string> RunWithoutRoot(const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();
    int channel[2];
    if (pipe(channel) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(channel[0]);
        close(channel[1]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (child == 0) {
        close(channel[0]);
        WriteAll(channel[1], Report(body));
        // Straight out: the parent's exit handlers and buffered output are not the child's.
        _exit(0);
    }
    close(channel[1]);
    const std::string report = ReadAll(channel[0]);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    if (report.empty())
        throw std::runtime_error("the child that gave up root ended without an answer: " + HowItEnded(status));
    if (report[0] == kKeptRoot) return std::nullopt;
    if (report[0] == kThrew) throw std::runtime_error("the child that gave up root threw: " + report.substr(1));
    return report.substr(1);
}

}  // namespace korvale::test

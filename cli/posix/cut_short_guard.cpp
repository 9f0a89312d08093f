/*
 * Turns the SIGBUS of a mapped file that shrinks while it is read into a message on stderr and
 * exit status 1.
 */
#include "cli/cut_short_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "analysis/files/log_file.h"

namespace korvale::cli {
namespace {

// Written ahead, since a signal handler may not build a string.
char g_report[8192];
size_t g_reportLength = 0;

// Returning would run the faulting read again, so the handler ends the process, using only
// async-signal-safe calls.
extern "C" void ReportCutShort(int) {
    if (g_reportLength > 0 && write(STDERR_FILENO, g_report, g_reportLength) < 0) _exit(1);
    _exit(1);
}

}  // namespace

void GuardReadsOf(const std::string& file) {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = ReportCutShort;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)installed;
    const std::string path = korvale::ShownPath(file);
    const int length = std::snprintf(g_report, sizeof g_report,
                                     "Cannot read file \"%s\". It was cut short while it was read.\n", path.c_str());
    // snprintf returns the length before truncation, so a long path is clamped to the 8191
    // characters stored.
    g_reportLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof g_report - 1);
}

}  // namespace korvale::cli

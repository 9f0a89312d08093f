/*
 * Words the messages about one log and, for two of the functions, writes them to a stream.
 * AboutLine gives the stderr lines their shape; StandInColumnWarning returns its text bare, for
 * the caller to wrap. The functions that go through sessions return an empty string where there is
 * nothing to say, so their result can be tested or printed as it is. Nothing is kept between
 * calls.
 */
#include "analysis/report/file_messages.h"

#include <cctype>

#include "analysis/sessions/no_sample_reason.h"
#include "analysis/report/json_text.h"

namespace korvale::cli {
namespace {

// The N of a message that ends in "(line N)", as the analysis words it.
std::string LineOf(const std::string& message) {
    constexpr std::string_view kOpen = "(line ";
    // The last "(line " counts, so the same words earlier in the message, in a file name for
    // instance, do not win.
    const size_t open = message.rfind(kOpen);
    if (open == std::string::npos) return "null";
    const size_t digits = open + kOpen.size();
    size_t end = digits;
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    if (end == digits || end >= message.size() || message[end] != ')') return "null";
    return message.substr(digits, end - digits);
}

// The warning where the session read the first column for want of a
// frame-rate column; else empty.
std::string StandInColumnText(const SessionResult& session) {
    if (session.column.how != ColumnHow::First) return {};
    const LogColumn& column = session.column.column;
    std::string read = "column " + std::to_string(column.number);
    if (!column.name.empty()) read += ", " + column.name;
    return "no frame-rate column found: read " + read + "; choose the column with --column";
}

}  // namespace

std::string AboutLine(const std::string& file, const std::string& message) {
    return "korvale-cli: " + file + ": " + message + "\n";
}

void SayAbout(std::FILE* err, const std::string& file, const std::string& message) {
    std::fputs(AboutLine(file, message).c_str(), err);
}

void PrintJsonFailure(std::FILE* out, const std::string& file, const std::string& message) {
    std::fprintf(out, "{\"file\":%s,\"error\":%s,\"line\":%s}\n", JsonString(file).c_str(), JsonString(message).c_str(),
                 LineOf(message).c_str());
}

std::string StandInColumnWarning(const SessionAnalysis& analysis, const SessionResult* single) {
    for (const SessionResult& session : analysis.sessions) {
        // Sessions are compared by address: `single` must point into analysis.sessions, as a copy
        // of a session would match none and give no warning.
        if (single != nullptr && single != &session) continue;
        if (std::string warning = StandInColumnText(session); !warning.empty()) return warning;
    }
    return {};
}

std::string StandInColumnLines(const std::string& file, const SessionResults& runs) {
    std::string lines;
    for (const SessionResult& run : runs)
        if (std::string warning = StandInColumnText(run); !warning.empty())
            lines += AboutLine(file, "session " + std::to_string(run.number) + ": " + warning);
    return lines;
}

std::string NoSampleLines(const std::string& file, const SessionAnalysis& analysis, const SessionResult* single) {
    return single != nullptr ? NoSampleLines(file, SessionResults{*single}) : NoSampleLines(file, analysis.sessions);
}

// Joins neighbouring sessions with the same reason into runs. `first` is 0 while no run is open,
// which relies on session numbers starting at 1.
std::string NoSampleLines(const std::string& file, const SessionResults& sessions) {
    std::string lines;
    int first = 0, last = 0;
    std::string runReason;
    auto endRun = [&] {
        if (first == 0) return;
        // A run of 4 alone gives "session 4 has", 4 and 5 "sessions 4 and 5 have", 4 up to 9
        // "sessions 4 to 9 have".
        const std::string which = first == last ? "session " + std::to_string(first) + " has"
                                  : first + 1 == last
                                      ? "sessions " + std::to_string(first) + " and " + std::to_string(last) + " have"
                                      : "sessions " + std::to_string(first) + " to " + std::to_string(last) + " have";
        lines += AboutLine(file, which + " no samples: " + runReason);
        first = 0;
    };
    for (const SessionResult& session : sessions) {
        std::string reason = NoSampleReason(session);
        // This comes before the run's fields are changed, since endRun still reads them. A session
        // with samples has an empty reason, which differs from the run's and so closes it: with 1
        // to 3 and 5 alike and 4 sampled, the lines are for "sessions 1 to 3" and "session 5".
        if (first != 0 && (reason != runReason || session.number != last + 1)) endRun();
        if (reason.empty()) continue;
        if (first == 0) {
            first = session.number;
            runReason = std::move(reason);
        }
        last = session.number;
    }
    // The last run has no session after it to close it.
    endRun();
    return lines;
}

}  // namespace korvale::cli

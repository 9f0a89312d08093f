/*
 * Words what is said about a file, for people on stderr and for scripts as JSON. SayAbout writes
 * the line that AboutLine builds, while PrintJsonFailure gets its line number out of the message's
 * own text through LineOf. StandInColumnWarning only returns its text, which the caller hands to
 * SayAbout.
 */
#include "cli/file_messages.h"

#include <cctype>

#include "cli/json_text.h"

namespace korvale::cli {
namespace {

// The N of a message that ends in "(line N)", as the analysis words it.
std::string LineOf(const std::string& message) {
    constexpr std::string_view kOpen = "(line ";
    const size_t open = message.rfind(kOpen);
    if (open == std::string::npos) return "null";
    const size_t digits = open + kOpen.size();
    size_t end = digits;
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    if (end == digits || end >= message.size() || message[end] != ')') return "null";
    return message.substr(digits, end - digits);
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
        // Sessions are told apart by address: `single` has to point into this analysis, for a copy
        // would match nothing.
        if (single != nullptr && single != &session) continue;
        if (session.column.how != ColumnHow::First) continue;
        const LogColumn& column = session.column.column;
        std::string read = "column " + std::to_string(column.number);
        if (!column.name.empty()) read += ", " + column.name;
        return "no frame-rate column found: read " + read + "; choose the column with --column";
    }
    return {};
}

}  // namespace korvale::cli

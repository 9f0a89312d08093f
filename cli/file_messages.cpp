#include "cli/file_messages.h"

namespace korvale::cli {

void SayAbout(std::FILE* err, const std::string& file, const std::string& message) {
    std::fprintf(err, "korvale-cli: %s: %s\n", file.c_str(), message.c_str());
}

std::string StandInColumnWarning(const SessionAnalysis& analysis, const SessionResult* single) {
    for (const SessionResult& session : analysis.sessions) {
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

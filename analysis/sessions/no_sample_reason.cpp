/*
 * Words the reason a session has no samples, testing the causes in order: all rows dropped, column
 * not found, rows too short, and otherwise N/A values.
 */
#include "analysis/sessions/no_sample_reason.h"

namespace korvale {

std::string NoSampleReason(const SessionResult& session) {
    if (session.statistics.samples > 0) return {};
    const LogColumn& column = session.column.column;
    const std::int64_t dropped = session.droppedFirst + session.droppedLast;
    if (session.rows <= dropped)
        return session.rows == 1 ? "its one row dropped" : "all " + std::to_string(session.rows) + " rows dropped";
    if (session.column.how == ColumnHow::Missing) return "no column named " + column.name;
    const std::string name = column.name.empty() ? "column " + std::to_string(column.number) : column.name;
    // Short rows are held against the rows kept: of 14 with 4 dropped, 10 suffice.
    if (session.shortRows >= session.rows - dropped)
        return "column " + std::to_string(column.number) + " missing from every row";
    return name + " is N/A in every row";
}

}  // namespace korvale

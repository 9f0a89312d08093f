#pragma once
// The line above the Sessions table: which column was analysed and how it was
// chosen, which sessions borrowed their column names from another session,
// the rows the drops left out, and, where the selection has no samples, why.

#include <QString>
#include <cstdint>

#include "analysis/sessions/session_analysis.h"

// The lines of the note that stay whichever session is chosen: worked out
// once for an analysis, since they go over every session.
QString LogNote(const korvale::SessionAnalysis& analysis);

// `logNote` is LogNote(analysis); `selected` is an index into the analysis'
// sessions, or -1 for all of them; the drops are the seconds asked for,
// which the note tells in rows.
QString SessionNote(const korvale::SessionAnalysis& analysis, const QString& logNote, int selected,
                    std::int64_t dropFirst, std::int64_t dropLast);

// "Framerate (FPS)", "Framerate", "Column 3": the column as an axis title.
QString ColumnTitle(const korvale::LogColumn& column);

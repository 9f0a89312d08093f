#pragma once
// The analysis of a log as its recording sessions: each "00" line starts a
// session, the frame-rate column is found by name in the session's header,
// and each session gets its own statistics beside those of all sessions
// pooled. One model serves the whole text held by the window and a file read
// in chunks by korvale-cli.

#include <cstddef>
#include <string>

#include "analysis/base/errors.h"
#include "analysis/base/work_progress.h"
#include "analysis/files/log_file.h"
#include "analysis/text/log_text.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// A column name that no session's header holds.
class EColumnNotFound : public Exception {
public:
    using Exception::Exception;
};

// What the file reader takes at a time, into one buffer that is reused.
constexpr size_t kSessionReadChunk = LogFile::kReadChunk;

// The sessions of a whole log text. Fails with EConvertError ("'%s' is not a
// valid floating point value (line N)") on a sample that does not read, with
// EOverflow when a sum leaves the extended range, and with EColumnNotFound.
// Reports the lines walked to `progress`, which may cancel (WorkCancelled).
// `lines`, where given, gets every kept row whole in the same pass.
SessionAnalysis AnalyzeSessions(const LogText& log, const SessionOptions& options, SessionRowSink* sink = nullptr,
                                WorkProgress* progress = nullptr, SessionLineSink* lines = nullptr);

// The same analysis of a file read in chunks and not kept; also the failures
// of opening and reading it.
// `chunkSize` is how much is read at a time. Reports the bytes read to
// `progress`, which may cancel (WorkCancelled).
SessionAnalysis AnalyzeSessionsOfFile(const std::string& fileName, const SessionOptions& options,
                                      size_t chunkSize = kSessionReadChunk, SessionRowSink* sink = nullptr,
                                      WorkProgress* progress = nullptr, SessionLineSink* lines = nullptr);

// Sessions, their time stamps, rows and columns, without reading any value:
// never fails on what the rows hold.
SessionAnalysis ListSessions(const LogText& log, WorkProgress* progress = nullptr);
SessionAnalysis ListSessionsOfFile(const std::string& fileName, WorkProgress* progress = nullptr);
// Loads `text` from the file, as LogText::LoadLogFile does and with its
// failures, and gives its ListSessions: the sessions are listed on a second
// thread, each chunk while the next one is read.
SessionAnalysis LoadListingSessions(LogText& text, const std::string& fileName, WorkProgress* progress = nullptr);

}  // namespace korvale

#pragma once
// Reads the "02" and "03" lines of each session into its header. A session
// whose header lines repeat, line for line, those of the last header read
// in full shares that header instead of reading them again: a log of
// thousands of short sessions, each with the same wide header, reads it once.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sessions/session_header.h"
#include "analysis/text/log_records.h"

namespace korvale {

class HeaderReader {
public:
    // A "02" or "03" line of the latest session, as `type` says.
    void HeaderLine(RecordType type, std::string_view line, bool utf8, SessionHeaders& headers);
    // The latest header must now hold every line given so far: at the
    // session's first data row, before a names line and at its end. Lines
    // after that are read at once.
    void Settle(bool utf8, SessionHeaders& headers);
    // Something other than its header lines changed the latest header (a
    // names line): the next session reads its header in full.
    void Forget();
    // After headers.StartNext().
    void NextSession();

private:
    // Reads the lines known_[0, count) into the latest header, which keeps them as its own.
    void ReadKnown(size_t count, bool utf8, SessionHeaders& headers);

    // The header lines of knownHeader_, each its record type, two commas and
    // its text from the first value on: the time stamps differ from one
    // session to the next.
    std::vector<std::string> known_;
    std::shared_ptr<SessionHeader> knownHeader_;
    // Of the latest session.
    size_t matched_ = 0;             // lines that repeat known_ from its first
    bool matching_ = true;           // every header line so far did
    std::vector<std::string> read_;  // the lines read in full, once they stopped matching
    bool settled_ = false;
};

}  // namespace korvale

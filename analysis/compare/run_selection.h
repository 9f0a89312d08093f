#pragma once
// Which runs a set takes: whole logs, or chosen sessions of a log, as
// "FILE" or "FILE:1-2,4". The recorder appends every run to one file, so
// runs of one log often belong in different sets; a run may be in one place
// only.

#include <optional>
#include <string>
#include <vector>

#include "analysis/base/errors.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// A session the log does not hold.
class ENoSuchSession : public Exception {
public:
    using Exception::Exception;
};

// Sessions `first` to `last`, numbered from 1.
struct SessionRange {
    int first = 1;
    int last = 1;
    friend bool operator==(const SessionRange&, const SessionRange&) = default;
};

// A log of a set and the sessions taken from it: all where `sessions` is empty.
struct LogSelection {
    std::string file;
    std::vector<SessionRange> sessions;
    friend bool operator==(const LogSelection&, const LogSelection&) = default;
};

struct SelectedSet {
    std::string name;
    std::vector<LogSelection> logs;
};

// The logs of a list such as "a.hml:1-2,4,b.hml". An entry's sessions are
// what follows its last ":" where that holds only digits, "-" and ","
// (else the whole entry is the file, as "C:\logs\a.hml" is); a piece of
// digits and "-" after an entry with sessions adds to them. Absent, with
// `error` naming the file, where an empty entry or bad sessions are given.
std::optional<std::vector<LogSelection>> ReadLogSelections(const std::string& text, std::string& error);

// "there is no session 6: the log holds 5 sessions".
std::string NoSuchSessionText(int number, size_t held);

// The sessions that `selection` takes from `sessions` (those of its log), in
// the log's order. Fails with ENoSuchSession for a number the log lacks.
SessionResults SelectSessions(SessionResults sessions, const LogSelection& selection);

// What is wrong where a run is in two sets, or twice in one, as "session 3
// of 'a.hml' is in the sets 'A' and 'B'"; absent where every run is in one
// place. A whole log counts as every session the others name.
std::optional<std::string> RunInTwoPlaces(const std::vector<SelectedSet>& sets);

}  // namespace korvale

/*
 * Turns the text of a log list into files with session ranges, takes the chosen sessions out of an
 * analysed log, and finds a run that is claimed twice. Reading the text cannot tell whether a
 * session exists; SelectSessions checks that once the log's sessions are known. The search for
 * double claims flattens the sets into ranges and compares them pair by pair.
 */
#include "analysis/compare/run_selection.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace korvale {
namespace {

bool SessionCharacters(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789-") == std::string::npos;
}

// A session number of digits alone; absent where it is not one or is beyond an int.
std::optional<int> NumberOf(const std::string& digits) {
    // Ten digits are enough for INT_MAX and keep stoll from overflowing. The test for '-' refuses
    // "1-2-3", whose part after the first dash is "2-3".
    if (digits.empty() || digits.size() > 10 || digits.find('-') != std::string::npos) return std::nullopt;
    const long long number = std::stoll(digits);
    if (number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

// "4" or "1-3" of `file`, added to `sessions`; else the reason, naming the file.
std::optional<std::string> ReadRange(const std::string& file, const std::string& text,
                                     std::vector<SessionRange>& sessions) {
    const size_t dash = text.find('-');
    // Without a dash, substr takes the whole text, and "4" becomes the range 4 to 4. In "-3" the
    // first part is empty and is refused.
    const std::optional<int> first = NumberOf(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? first : NumberOf(text.substr(dash + 1));
    if (!first || !last) return file + ": '" + text + "' is not a session or a range of sessions such as 2 or 1-3";
    if (*first == 0 || *last == 0) return file + ": there is no session 0: sessions count from 1";
    if (*first > *last)
        return file + ": the sessions " + text + " run backwards; write " + std::to_string(*last) + "-" +
               std::to_string(*first);
    sessions.push_back({*first, *last});
    return std::nullopt;
}

// The runs a set claims of a log: sessions `first` to `last`, every one where `whole`.
struct Claim {
    // Both pointers lead into the caller's sets, which must outlive the claims.
    const std::string* file;
    const std::string* set;
    int first;
    int last;
    bool whole;
};

std::vector<Claim> ClaimsOf(const std::vector<SelectedSet>& sets) {
    std::vector<Claim> claims;
    for (const SelectedSet& set : sets)
        for (const LogSelection& log : set.logs) {
            // A whole log reaches to INT_MAX because its number of sessions is not known here; it
            // thus overlaps every range of the same file.
            if (log.sessions.empty()) claims.push_back({&log.file, &set.name, 1, INT_MAX, true});
            for (const SessionRange& range : log.sessions)
                claims.push_back({&log.file, &set.name, range.first, range.last, false});
        }
    return claims;
}

std::string Places(const Claim& a, const Claim& b) {
    // Compares addresses, not names, so two sets that share a name still count as two.
    if (a.set == b.set) return "given twice in the set '" + *a.set + "'";
    return "in the sets '" + *a.set + "' and '" + *b.set + "'";
}

}  // namespace

std::optional<std::vector<LogSelection>> ReadLogSelections(const std::string& text, std::string& error) {
    std::vector<LogSelection> logs;
    for (size_t start = 0;;) {
        // The last piece has no comma after it and ends at the text's size, which also ends the
        // loop below. After a trailing comma one more piece follows, empty, and is refused.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        if (piece.empty()) {
            error = "a file name is empty";
            return std::nullopt;
        }
        const size_t colon = piece.rfind(':');
        // In "a.hml:1-2,4" the piece "4" adds to a.hml, but in "a.hml,4" it is a file of its own,
        // since a.hml has no sessions to add to.
        const bool more = !logs.empty() && !logs.back().sessions.empty() && SessionCharacters(piece);
        const bool selected = !more && colon != std::string::npos && SessionCharacters(piece.substr(colon + 1));
        if (selected && colon == 0) {
            error = "no file name before '" + piece + "'";
            return std::nullopt;
        }
        if (!more) logs.push_back({selected ? piece.substr(0, colon) : piece, {}});
        if (more || selected) {
            if (auto reason =
                    ReadRange(logs.back().file, more ? piece : piece.substr(colon + 1), logs.back().sessions)) {
                error = std::move(*reason);
                return std::nullopt;
            }
        }
        if (comma == text.size()) return logs;
        start = comma + 1;
    }
}

std::string NoSuchSessionText(int number, size_t held) {
    return "there is no session " + std::to_string(number) + ": the log holds " + std::to_string(held) +
           (held == 1 ? " session" : " sessions");
}

SessionResults SelectSessions(SessionResults sessions, const LogSelection& selection) {
    if (selection.sessions.empty()) return sessions;
    const size_t held = sessions.size();
    // All ranges are checked before any session is moved. The number reported is the first one
    // lacking: with 5 sessions held, 4-8 names session 6 and 7-8 names session 7.
    for (const SessionRange& range : selection.sessions)
        if (static_cast<size_t>(range.last) > held)
            throw ENoSuchSession(NoSuchSessionText(std::max(range.first, static_cast<int>(held) + 1), held));
    SessionResults taken;
    for (SessionResult& session : sessions) {
        // Asking for each session whether some range holds it takes a session once even where
        // ranges overlap.
        const bool take = std::any_of(selection.sessions.begin(), selection.sessions.end(), [&](const SessionRange& r) {
            return r.first <= session.number && session.number <= r.last;
        });
        if (take) taken.push_back(std::move(session));
    }
    return taken;
}

std::optional<std::string> RunInTwoPlaces(const std::vector<SelectedSet>& sets) {
    const std::vector<Claim> claims = ClaimsOf(sets);
    for (size_t i = 0; i < claims.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            // The earlier claim is `a`, so the message names the sets in the order given.
            const Claim& a = claims[j];
            const Claim& b = claims[i];
            // Ranges overlap when the later start is not past the earlier end: 1-3 and 2-5 share
            // sessions from 2, while 1-2 and 3-4 share none.
            if (*a.file != *b.file || std::max(a.first, b.first) > std::min(a.last, b.last)) continue;
            if (a.whole && b.whole) {
                // Two whole logs: no session is named to blame.
                return "the file '" + *a.file + "' is " + (a.set == b.set ? Places(a, b) : "in two sets");
            }
            return "session " + std::to_string(std::max(a.first, b.first)) + " of '" + *a.file + "' is " + Places(a, b);
        }
    return std::nullopt;
}

}  // namespace korvale

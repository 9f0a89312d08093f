/*
 * Writes the notes that explain which column was analysed, what the drops removed and why there
 * may be no sample. LogNote gives the part that depends on the log alone; SessionNote takes that
 * text and adds lines for the sessions selected. Most lines work alike: SessionsBy groups the
 * sessions that would get the same words, and SessionsText names each group, so a log of many
 * sessions gets few clauses.
 */
#include "app/sessions/session_note.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Gives for example "column 3, Framerate, " followed by the note for how it was chosen; the name
// is skipped where the header gave none. It starts in lower case because ColumnsLine may place it
// in mid-sentence.
QString ColumnText(const korvale::ChosenColumn& chosen) {
    if (chosen.how == korvale::ColumnHow::Missing) return QStringLiteral("no column chosen, none in the header fits");
    QString text = QStringLiteral("column %1").arg(chosen.column.number);
    if (!chosen.column.name.empty()) text += QStringLiteral(", ") + QString::fromStdString(chosen.column.name);
    return text + QStringLiteral(", ") + QString::fromUtf8(korvale::WordsFor(chosen.how).note);
}

// The test for empty text guards the access to the first character.
QString Capitalized(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// "session 2", "sessions 1, 3 and 4", "sessions 1 to 40 and 42": a run of
// three or more goes as its ends, so that a log of thousands of sessions
// keeps the note short. `numbers` rise.
QString SessionsText(const std::vector<int>& numbers) {
    // Needs at least one number, since takeLast below has to find a text. For 1, 2, 3, 5 and 6 the
    // runs are 1 to 3 and 5 to 6; the second is too short to shorten, so the result is "sessions 1
    // to 3, 5 and 6".
    QStringList texts;
    for (size_t i = 0; i < numbers.size();) {
        // `end` is one past the run, so the run holds end - i numbers and the next one starts at
        // `end`.
        size_t end = i + 1;
        while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
        if (end - i >= 3) {
            texts << QStringLiteral("%1 to %2").arg(numbers[i]).arg(numbers[end - 1]);
        } else {
            for (size_t j = i; j < end; ++j) texts << QString::number(numbers[j]);
        }
        i = end;
    }
    // Tests the count of numbers, not of texts: a single run such as "1 to 40" is one text but
    // still needs the plural.
    if (numbers.size() == 1) return QStringLiteral("session ") + texts.front();
    const QString last = texts.takeLast();
    // With one text left there is nothing to join, and the "and" is left out.
    return QStringLiteral("sessions ") +
           (texts.isEmpty() ? last : texts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

// The numbers of the sessions alike by `keyOf`, a group for each key in the
// order of its first session; only session `selected` (an index) where it is 0 or more.
template <class KeyOf>
auto SessionsBy(const korvale::SessionAnalysis& analysis, KeyOf keyOf, int selected = -1) {
    using Key = decltype(keyOf(analysis.sessions.front()));
    std::vector<std::pair<Key, std::vector<int>>> groups;
    for (const korvale::SessionResult& session : analysis.sessions) {
        // `selected` counts from 0 and session numbers from 1, so index 1 keeps session 2.
        if (selected >= 0 && session.number != selected + 1) continue;
        const Key key = keyOf(session);
        // A linear search keeps the groups in order of first appearance and asks only == of the
        // key. It stays cheap while the groups are few.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end())
            groups.push_back({key, {session.number}});
        else
            group->second.push_back(session.number);
    }
    return groups;
}

// One clause for each column chosen, with the sessions it was chosen in where they differ.
QString ColumnsLine(const korvale::SessionAnalysis& analysis) {
    // The finished text is the key, so sessions that differ in number, name or way of choosing
    // fall into separate clauses.
    const auto groups = SessionsBy(analysis, [](const korvale::SessionResult& s) { return ColumnText(s.column); });
    // When all sessions agree, naming them would add nothing.
    if (groups.size() == 1) return Capitalized(groups.front().first) + QLatin1Char('.');
    QStringList clauses;
    for (const auto& [text, numbers] : groups) clauses << text + QStringLiteral(" in ") + SessionsText(numbers);
    return Capitalized(clauses.join(QStringLiteral("; "))) + QLatin1Char('.');
}

QString InferredLine(const korvale::SessionAnalysis& analysis) {
    std::vector<int> numbers;
    for (const korvale::SessionResult& session : analysis.sessions)
        if (session.namesInferred) numbers.push_back(session.number);
    if (numbers.empty()) return {};
    return Capitalized(SessionsText(numbers)) +
           QStringLiteral(" took the column names from another session's header, having none of its own.");
}

// "Drop First 10 s and Drop Last 10 s left out 20 and 20 rows of sessions 1
// and 3, 19 and 20 of session 2": the seconds became rows of each session's own.
QString DropsLine(const korvale::SessionAnalysis& analysis, int selected, std::int64_t dropFirst,
                  std::int64_t dropLast) {
    // With both drops at zero no line is wanted, and SessionNote skips an empty one.
    if (dropFirst == 0 && dropLast == 0) return {};
    const auto groups = SessionsBy(
        analysis,
        [](const korvale::SessionResult& s) {
            // The two counts as text serve both as the key and as the start of the clause.
            return QStringLiteral("%1 and %2").arg(s.droppedFirst).arg(s.droppedLast);
        },
        selected);
    QStringList clauses;
    // Only the first clause says "rows"; the later ones lean on it.
    for (const auto& [text, numbers] : groups)
        clauses << text + (clauses.isEmpty() ? QStringLiteral(" rows of ") : QStringLiteral(" of ")) +
                       SessionsText(numbers);
    return QStringLiteral("Drop First %1 s and Drop Last %2 s left out ").arg(dropFirst).arg(dropLast) +
           clauses.join(QStringLiteral(", ")) + QLatin1Char('.');
}

enum class NoSample { Dropped, NoColumn, NoNumber };

NoSample NoSampleOf(const korvale::SessionResult& session) {
    // Tested first, because a session without rows left gives no sample whatever its column. With
    // 20 rows and drops of 10 and 10 nothing remains, hence <= and not <.
    if (session.rows <= session.droppedFirst + session.droppedLast) return NoSample::Dropped;
    // What is left after these two tests is a session with rows and a column but no number in
    // them. The callers make sure that there was no sample.
    if (session.column.how == korvale::ColumnHow::Missing) return NoSample::NoColumn;
    return NoSample::NoNumber;
}

// Why the sessions that `which` names gave no sample; `rows` is how many
// each had where the drops left none.
QString NoSampleText(NoSample why, const QString& which, std::int64_t rows, bool several) {
    // Only the Dropped text uses `rows` and `several`; the other two ignore them.
    switch (why) {
        case NoSample::Dropped:
            return QStringLiteral("Drop First and Drop Last leave no rows of %1 (%2 rows%3).")
                .arg(which)
                .arg(rows)
                .arg(several ? QStringLiteral(" each") : QString());
        case NoSample::NoColumn: return QStringLiteral("No column of %1 fits the column asked for.").arg(which);
        case NoSample::NoNumber:
            return QStringLiteral("The column holds no number (N/A) in the rows of %1 that the drops keep.").arg(which);
    }
    return {};
}

QString NoSampleReason(const korvale::SessionResult& session) {
    return NoSampleText(NoSampleOf(session), QStringLiteral("session %1").arg(session.number), session.rows, false);
}

// Every session's reason, those alike said once for all of them.
QString NoSampleReasons(const korvale::SessionAnalysis& analysis) {
    const auto groups = SessionsBy(analysis, [](const korvale::SessionResult& s) {
        const NoSample why = NoSampleOf(s);
        // The row count joins the key only where the text quotes it. Two emptied sessions of 5 and
        // 8 rows get a sentence each, so that "each" stays true, while sessions without a fitting
        // column share one whatever their length.
        return std::pair{why, why == NoSample::Dropped ? s.rows : std::int64_t{0}};
    });
    QStringList reasons;
    for (const auto& [reason, numbers] : groups)
        reasons << NoSampleText(reason.first, SessionsText(numbers), reason.second, numbers.size() > 1);
    return reasons.join(QLatin1Char(' '));
}

}  // namespace

// Gives "Framerate (FPS)" with a unit, "Framerate" without one, and "Column 3" where there is no
// name; a unit without a name is not shown.
QString ColumnTitle(const korvale::LogColumn& column) {
    if (column.name.empty()) return QStringLiteral("Column %1").arg(column.number);
    QString title = QString::fromStdString(column.name);
    if (!column.unit.empty()) title += QStringLiteral(" (") + QString::fromStdString(column.unit) + QLatin1Char(')');
    return title;
}

// Takes no selection, so one result can serve SessionNote for any session chosen in the same
// analysis.
QString LogNote(const korvale::SessionAnalysis& analysis) {
    if (analysis.sessions.empty()) return QStringLiteral("The log holds no data rows, so there is nothing to analyse.");
    QString note = ColumnsLine(analysis);
    if (const QString inferred = InferredLine(analysis); !inferred.isEmpty()) note += QLatin1Char('\n') + inferred;
    return note;
}

QString SessionNote(const korvale::SessionAnalysis& analysis, const QString& logNote, int selected,
                    std::int64_t dropFirst, std::int64_t dropLast) {
    // Without sessions LogNote has already said all there is, and neither drops nor reasons have a
    // session to speak of.
    if (analysis.sessions.empty()) return logNote;
    QStringList lines{logNote};
    // An index past the end counts as all sessions, which also keeps the access to
    // sessions[selected] below in range.
    const bool all = selected < 0 || selected >= static_cast<int>(analysis.sessions.size());
    if (const QString drops = DropsLine(analysis, all ? -1 : selected, dropFirst, dropLast); !drops.isEmpty())
        lines << drops;
    // For all sessions the reasons appear only when the pooled result is empty; a single session
    // without samples among others is explained when it is selected.
    if (all && analysis.pooled.samples == 0) {
        lines << QStringLiteral("No session has a sample: ") + NoSampleReasons(analysis);
    } else if (!all) {
        const korvale::SessionResult& session = analysis.sessions[static_cast<std::size_t>(selected)];
        if (session.statistics.samples == 0) lines << NoSampleReason(session);
    }
    return lines.join(QLatin1Char('\n'));
}

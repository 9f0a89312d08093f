// korvale-cli reads a log in chunks and keeps none of it; its session
// analysis must be the one the window makes of the whole text, wherever the
// chunks are cut.

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "analysis/files/log_file.h"
#include "analysis/text/log_text.h"
#include "tests/support/scratch_directory.h"
#include "analysis/sessions/session_analysis.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using namespace std::string_literals;
using test::Data;
using test::Names;
using test::SessionStart;

// Checks that different ways of reading a log lead to the same analysis, by turning each analysis
// into one long text and comparing the texts. The Describe overloads build the parts, Outcome
// joins them and turns a failure into text too, and Whole and Streamed feed it from a string in
// memory and from a file read in chunks. The tests run these over small hand-made logs and the
// generated fixtures, then compare listing during the load with listing after it. A field left out
// of the text is a field these tests cannot see differ.
std::string Describe(const std::optional<Figure>& figure) {
    if (!figure) return "-";
    char bits[64];
    // Hexadecimal floating point shows the value without decimal rounding, so a difference in the
    // last bit appears even where the two display texts agree.
    std::snprintf(bits, sizeof bits, "%La", ToLongDouble(figure->value));
    return figure->text + "=" + bits;
}

std::string Describe(const Statistics& s) {
    return std::to_string(s.samples) + " " + Describe(s.minimum) + " " + Describe(s.average) + " " +
           Describe(s.maximum) + " " + Describe(s.median) + " " + Describe(s.low1) + " " + Describe(s.low01);
}

std::string Describe(const Statistics& s, const Smoothness& smooth) {
    std::string text = Describe(s);
    // The percentile itself is part of the text, so the same values in another order, or for other
    // percentiles, do not compare equal.
    for (const RowPercentile& p : s.percentiles) text += " p" + std::to_string(p.percentMilli) + Describe(p.value);
    text += " ft " + (smooth.frameTimeColumn ? std::to_string(smooth.frameTimeColumn->column.number) + " " +
                                                   ColumnHowText(*smooth.frameTimeColumn)
                                             : "none");
    text += " est " + Describe(smooth.estLow1) + " " + Describe(smooth.estLow01);
    // Both counts are optional; "-" keeps a count that is absent apart from a count of 0.
    text += " hitches " + (smooth.hitchRows ? std::to_string(*smooth.hitchRows) : "-") + "/" +
            (smooth.rowsWithBoth ? std::to_string(*smooth.rowsWithBoth) : "-");
    text +=
        " unreadable " + std::to_string(smooth.unreadableFrameTimes) + "@" + std::to_string(smooth.firstUnreadableLine);
    for (const TimeBelow& b : smooth.below) {
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%La", ToLongDouble(b.seconds));
        text += " below" + std::to_string(b.fpsMilli) + " " + std::to_string(b.rows) + " " + seconds;
    }
    return text;
}

// Everything the analysis gives, as one comparable text; or its failure.
template <class Analyse>
std::string Outcome(Analyse&& analyse) {
    // A failure is a result like any other: both ways of reading must then fail with the same
    // message. Only exceptions derived from Exception are turned into text; others leave this
    // function and fail the test.
    try {
        const SessionAnalysis analysis = analyse();
        std::string text = "pooled " + Describe(analysis.pooled, analysis.pooledSmoothness) + "\n";
        for (const SessionResult& s : analysis.sessions) {
            text += std::to_string(s.number) + " lines " + std::to_string(s.firstLine) + "-" +
                    std::to_string(s.lastLine) + " " + s.start.value_or("?") + " " + s.end.value_or("?") + " " +
                    (s.durationSeconds ? std::to_string(*s.durationSeconds) : "?") + " rows " + std::to_string(s.rows) +
                    " short " + std::to_string(s.shortRows) + " dropped " + std::to_string(s.droppedFirst) + "+" +
                    std::to_string(s.droppedLast) + " column " + std::to_string(s.column.column.number) + " " +
                    s.column.column.name + " " + s.column.column.unit + " " + ColumnHowText(s.column) + " " +
                    Describe(s.statistics, s.smoothness);
            if (s.recorded) text += " recorded " + Describe(s.recorded->minimum) + Describe(s.recorded->average);
            // The brackets and the bar mark where each name and unit ends, so text that moves from
            // one to the other shows up as a difference.
            for (const LogColumn& c : s.columns) text += " [" + c.name + "|" + c.unit + "]";
            text += "\n";
        }
        return text;
    } catch (const Exception& failure) {
        return "failure: "s + failure.what();
    }
}

std::string Whole(const std::string& text, const SessionOptions& options) {
    return Outcome([&] {
        LogText log;
        log.SetLogText(text);
        return AnalyzeSessions(log, options);
    });
}

std::string Streamed(const std::string& file, const SessionOptions& options, size_t chunkSize) {
    return Outcome([&] { return AnalyzeSessionsOfFile(file, options, chunkSize); });
}

struct StreamCase {
    const char* name;
    std::string text;
};

// Each text has something that a cut between chunks could split or hide: a header after the first
// rows, lone CR, LF, CRLF and CR CR LF breaks, a byte order mark, a two-byte character, a row of
// over 9000 characters. The s suffix on the NUL case keeps the characters after the NUL, and its
// literal is split there so that the following 1 does not become part of the escape. "6O" and "2O"
// hold a letter O, not a zero.
const StreamCase kCases[] = {
    {"SessionsWithLateHeader", Data({"1", "60"}) + SessionStart() + Names({"A", "Framerate"}) + Data({"2", "61.5"}) +
                                   Data({"3", "N/A"}) + SessionStart() + Data({"9", "62"}) + Names({"Framerate", "B"}) +
                                   Data({"64", "0"})},
    {"EveryKindOfBreak",
     "00, x\r02, 07-01-2026 15:00:00, Framerate, B\n80, 07-01-2026 15:00:01, 60, 1\r\n\n\r80, 07-01-2026 "
     "15:00:02, 61, 2\r\r\n80, 07-01-2026 15:00:03, 62, 3"},
    {"EndsWithLoneCr", Names({"Framerate"}) + Data({"60"}) + "80, 07-01-2026 15:00:09, 61\r"},
    {"NulEndsTheText", Names({"Framerate"}) + Data({"60"}) +
                           "80, 07-01-2026 15:00:09, 6\0"
                           "1\r\n"s +
                           Data({"99"})},
    {"ByteOrderMark", "\xEF\xBB\xBF" + SessionStart() + Names({"Temp \xC2\xB0", "Framerate"}) + Data({"1", "60"})},
    {"LongRow", Names({"Framerate", "B"}) + Data({"60", std::string(9000, 'x')}) + Data({"62", "1"})},
    {"UnreadableSample", Names({"Framerate"}) + Data({"60"}) + Data({"6O"}) + Data({"61"})},
    {"FrameTimes", SessionStart() + Names({"Framerate", "Frametime"}) + Data({"60", "16.7"}, "07-01-2026 15:00:00") +
                       Data({"20", "120"}, "07-01-2026 15:00:00") + Data({"0", "5"}, "07-01-2026 15:00:01") +
                       Data({"45", "N/A"}, "07-01-2026 15:00:01") + Data({"50", "2O"}, "07-01-2026 15:00:02") +
                       SessionStart() + Names({"Frametime", "Framerate"}) + Data({"33.3", "30"}) + Data({"90", "5"})},
    {"RecordedFigures",
     Names({"Framerate", "Framerate Min", "Framerate Avg"}) + Data({"60", "59", "60"}) + Data({"61", "58", "N/A"})},
};

TEST(SessionStream, EqualsTheWholeTextAtEveryChunkSize) {
    test::ScratchDirectory scratch;
    SessionOptions options;
    options.dropFirst = 1;
    options.dropLast = 1;
    options.smoothness.percentMilli = {5'000, 100};
    options.smoothness.belowMilli = {45'000};
    // Copied after the other settings are made, so the two option sets differ only in the unit of
    // the drops.
    SessionOptions inSeconds = options;
    inSeconds.dropFirstUnit = inSeconds.dropLastUnit = DropUnit::Seconds;
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = scratch.Write("log.hml", c.text);
        for (const SessionOptions& o : {SessionOptions{}, options, inSeconds}) {
            const std::string expected = Whole(c.text, o);
            // Size n puts the first cut after n bytes, so the sizes together cut the text at every
            // position, and the last one is larger than the whole file. The bytes read grow with
            // the square of the text's length, which is a reason to keep new cases short.
            for (size_t chunk = 1; chunk <= c.text.size() + 1; ++chunk)
                ASSERT_EQ(Streamed(file, o, chunk), expected) << "chunk size " << chunk;
        }
    }
}

TEST(SessionStream, EqualsTheWholeTextOnTheFixtures) {
    std::error_code error;
    int seen = 0;
    // With an error code the iterator does not throw for a folder that cannot be opened but gives
    // an empty range; the count after the loop then fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(KORVALE_FIXTURES_DIR, error)) {
        if (entry.path().extension() != ".hml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++seen;
        LogText log;
        log.LoadLogFile(entry.path().string());
        // The reference starts from the text as LogText holds it after loading, not from the raw
        // bytes of the file.
        const std::string text(log.Text());
        // A few sizes stand in for all of them here: single bytes, an odd size that drifts across
        // the rows, both sides of 4096, and the named read size.
        for (const size_t chunk : {size_t{1}, size_t{7}, size_t{4095}, size_t{4096}, kSessionReadChunk})
            EXPECT_EQ(Streamed(entry.path().string(), SessionOptions{}, chunk), Whole(text, SessionOptions{}))
                << "chunk size " << chunk;
    }
    EXPECT_GT(seen, 0) << "no fixtures in " << KORVALE_FIXTURES_DIR;
}

// The window lists the sessions while it reads the text, each chunk of the
// file on a second thread: the same list as that of the text read, with the
// chunks cut at a few places in each case.
TEST(SessionStream, ListingWhileLoadingEqualsTheListingOfTheText) {
    test::ScratchDirectory scratch;
    const auto listedAfter = [](const std::string& file) {
        // Declared outside the lambda because the log is gone once that returns. The text is
        // compared along with the list, so a load that lists correctly but stores other text still
        // fails.
        std::string text;
        const std::string outcome = Outcome([&] {
            LogText log;
            log.LoadLogFile(file);
            text = log.Text();
            return ListSessions(log);
        });
        return outcome + text;
    };
    const auto listedWhile = [](const std::string& file) {
        std::string text;
        const std::string outcome = Outcome([&] {
            LogText log;
            const SessionAnalysis listed = LoadListingSessions(log, file);
            // Taken only after the call above, which is what fills the log.
            text = log.Text();
            return listed;
        });
        return outcome + text;
    };
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A first line long enough that the case starts just before the end of the first chunk.
        for (const size_t before : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, size_t{23}}) {
            // The fixed parts take 6 bytes, 4 for "01, " and 2 for the line break, so the filler
            // is kReadChunk - before bytes long. With before = 5, the first 5 bytes of the case
            // end the first chunk and the rest falls into the next. With 0 there is no filler and
            // the case starts the file.
            const std::string filler =
                before == 0 ? "" : "01, " + std::string(LogFile::kReadChunk - before - 6, 'y') + "\r\n";
            const std::string file = scratch.Write("log.hml", filler + c.text);
            ASSERT_EQ(listedWhile(file), listedAfter(file)) << before << " bytes before the chunk's end";
        }
    }
    // A load that throws leaves the text empty on both sides, so this compares the failure
    // messages.
    EXPECT_EQ(listedWhile("/nonexistent/korvale.hml"), listedAfter("/nonexistent/korvale.hml"));
}

TEST(SessionStream, MissingFileGivesTheOpenError) {
    // Checks the type of the exception, which the comparisons through Outcome do not see because
    // they keep only the message.
    EXPECT_THROW(AnalyzeSessionsOfFile("/nonexistent/korvale.hml", SessionOptions{}), EFOpenError);
}

}  // namespace
}  // namespace korvale

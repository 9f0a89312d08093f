// The session analysis: which column each session reads, how rows become
// samples, the statistics and the recorder's own figures, on small logs made
// for each rule.

#include "analysis/sessions/session_analysis.h"

#include <algorithm>
#include <cfenv>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/classic/frame_rate.h"
#include "analysis/text/log_text.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/session_log_builder.h"
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

using test::Data;
using test::Details;
using test::Names;
using test::SessionStart;

// The log is local and gone when the caller looks at the result, so the tests rely on the analysis
// owning its texts rather than pointing into the log.
SessionAnalysis Analyze(const std::string& text, const SessionOptions& options = {}) {
    LogText log;
    log.SetLogText(text);
    return AnalyzeSessions(log, options);
}

// The text takes the forms of the command line: "auto" looks for the frame rate column, "3" asks
// for a column by number and "CPU" for one by name.
SessionOptions WithColumn(const std::string& column) {
    SessionOptions options;
    options.column = ColumnRequest::FromText(column);
    return options;
}

// A figure that is absent reads "N/A", so one string comparison covers both the value and its
// absence, as in a log whose rows are all dropped.
std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : "N/A"; }

// ---------------------------------------------------------------------------
// Which column each session reads, and how it was found.

struct ColumnCase {
    const char* name;
    std::string log;
    std::string column;                 // as given on the command line
    std::vector<std::string> expected;  // per kept session: "number how"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColumnCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }

class ColumnChoiceTest : public testing::TestWithParam<ColumnCase> {};

// Comparing whole lists checks the number of kept sessions as well: a session without rows adds no
// entry, while one that lacks the requested column adds "0 missing".
TEST_P(ColumnChoiceTest, ChoosesTheColumnOfEachSession) {
    const ColumnCase& c = GetParam();
    const SessionAnalysis analysis = Analyze(c.log, WithColumn(c.column));
    std::vector<std::string> chosen;
    for (const SessionResult& session : analysis.sessions)
        chosen.push_back(std::to_string(session.column.column.number) + " " + ColumnHowText(session.column));
    EXPECT_EQ(chosen, c.expected);
}

// Three values wide, which decides whose names fit: a session with two names cannot lend them to
// these rows.
const std::string kTwoRows = Data({"50", "60", "70"}) + Data({"51", "61", "71"});

// Borrowed names must match the row width, and a later session is preferred to an earlier one. In
// TheNearestSessionOfTheRowWidthLends the second session has two values; the third has three names
// and is passed over, the fourth has A and Framerate, so the result is "2 inferred-name". The
// sixth session has none after it and takes Framerate and X from the fifth, giving "1
// inferred-name".
INSTANTIATE_TEST_SUITE_P(
    Rules, ColumnChoiceTest,
    testing::Values(
        ColumnCase{"ByName", SessionStart() + Names({"GPU usage", "Framerate", "CPU"}) + kTwoRows, "auto", {"2 name"}},
        ColumnCase{"ByUnitWhenNoName",
                   SessionStart() + Names({"A", "B", "C"}) + Details({"%", "FPS", "FPS"}) + kTwoRows,
                   "auto",
                   {"2 unit"}},
        ColumnCase{"FirstWhenNeither", SessionStart() + Names({"A", "B", "C"}) + kTwoRows, "auto", {"1 first"}},
        ColumnCase{"NamesCompareExactly",
                   SessionStart() + Names({"framerate", "Framerate ", " Framerate"}) + kTwoRows,
                   "auto",
                   {"2 name"}},
        ColumnCase{"RepeatedNameMeansTheFirst",
                   SessionStart() + Names({"A", "Framerate", "Framerate"}) + kTwoRows,
                   "auto",
                   {"2 name"}},
        ColumnCase{"LastNamesLineCounts",
                   SessionStart() + Names({"Framerate", "B", "C"}) + Names({"A", "B", "Framerate"}) + kTwoRows,
                   "auto",
                   {"3 name"}},
        ColumnCase{"LastDetailsLineOfAnIndexCounts",
                   SessionStart() + Names({"A", "B", "C"}) + Details({"FPS", "%", "%"}) +
                       test::Line("03", {"0", "MB"}) + test::Line("03", {"2", "FPS"}) + kTwoRows,
                   "auto",
                   {"3 unit"}},
        ColumnCase{"DetailsIndexThatIsNoWholeNumberIsIgnored",
                   SessionStart() + Names({"A", "B", "C"}) + test::Line("03", {"1.0", "FPS"}) +
                       test::Line("03", {"x", "FPS"}) + kTwoRows,
                   "auto",
                   {"1 first"}},
        ColumnCase{"NamesAfterTheRows", SessionStart() + kTwoRows + Names({"A", "Framerate", "C"}), "auto", {"2 name"}},
        ColumnCase{"RowsBeforeTheFirstHeaderBorrowFromTheNextSession",
                   kTwoRows + SessionStart() + Names({"A", "B", "Framerate"}) + kTwoRows,
                   "auto",
                   {"3 inferred-name", "3 name"}},
        ColumnCase{"BorrowsFromAnEarlierSessionWhenNoLaterOneFits",
                   SessionStart() + Names({"Framerate", "B", "C"}) + kTwoRows + SessionStart() + kTwoRows +
                       SessionStart() + Names({"Framerate", "B"}) + Data({"1", "2"}),
                   "auto",
                   {"1 name", "1 inferred-name", "1 name"}},
        ColumnCase{"TheNearestSessionOfTheRowWidthLends",
                   SessionStart() + Names({"Framerate", "B"}) + Data({"1", "2"}) + SessionStart() + Data({"1", "2"}) +
                       SessionStart() + Names({"A", "Framerate", "C"}) + kTwoRows + SessionStart() +
                       Names({"A", "Framerate"}) + Data({"1", "2"}) + SessionStart() + Names({"Framerate", "X"}) +
                       Data({"1", "2"}) + SessionStart() + Data({"1", "2"}),
                   "auto",
                   {"1 name", "2 inferred-name", "2 name", "2 name", "1 name", "1 inferred-name"}},
        // The fuzzer's find: a "02" line without fields, read again for the
        // second session, came back naming one empty column.
        ColumnCase{"NamesLineWithoutFieldsNamesNoColumn",
                   "02\r\n" + SessionStart() + "02\r\n03\r\n" + SessionStart() + Data({"60"}),
                   "auto",
                   {"1 first"}},
        ColumnCase{"NoHeaderOfTheRowWidthKeepsItsOwnUnits",
                   SessionStart() + Names({"Framerate", "B"}) + Data({"1", "2"}) + SessionStart() +
                       Details({"%", "%", "FPS"}) + kTwoRows,
                   "auto",
                   {"1 name", "3 unit"}},
        ColumnCase{"EmptySessionStillLendsItsNames",
                   kTwoRows + SessionStart() + Names({"A", "Framerate", "C"}) + SessionStart(),
                   "auto",
                   {"2 inferred-name"}},
        ColumnCase{"TrailingCommaCountsAnEmptyValue",
                   SessionStart() + Names({"Framerate", "B", ""}) + Data({"1", "2", ""}) + SessionStart() +
                       test::Line("80", {"1", "2", ""}),
                   "auto",
                   {"1 name", "1 inferred-name"}},
        ColumnCase{"ByNumber", SessionStart() + Names({"A", "Framerate", "C"}) + kTwoRows, "3", {"3 number"}},
        ColumnCase{"ByGivenName", SessionStart() + Names({"A", "Framerate", "CPU"}) + kTwoRows, "CPU", {"3 name"}},
        ColumnCase{
            "GivenNameMissingInOneSession",
            SessionStart() + Names({"A", "Power", "C"}) + kTwoRows + SessionStart() + Names({"A", "B", "C"}) + kTwoRows,
            "Power",
            {"2 name", "0 missing"}}),
    [](const testing::TestParamInfo<ColumnCase>& test) { return std::string(test.param.name); });

// A line of names without a record number, as a log edited for a
// spreadsheet has, names the columns where no "02" line does.
std::string NamesLine(const std::vector<std::string>& names, const std::string& type = "Number") {
    // The default type is a word, which is what lets the line count as names: with "90" in its
    // place the same fields name nothing.
    return test::Line(type, test::PaddedAll(names), "Time");
}

// Such a line counts when it stands before the session's first data row, has as many names as the
// rows have values, and holds no field that reads as a number. A "02" line of the same session
// beats it from either side, even from after the rows, but it beats names borrowed from another
// session.
INSTANTIATE_TEST_SUITE_P(
    NamesLine, ColumnChoiceTest,
    testing::Values(
        ColumnCase{
            "AtTheStartOfTheLog", NamesLine({"GPU1 temperature", "Framerate", "CPU"}) + kTwoRows, "auto", {"2 name"}},
        ColumnCase{"InASessionHeader",
                   SessionStart() + NamesLine({"A", "B", "Framerate"}) + Details({"%", "FPS", "%"}) + kTwoRows,
                   "auto",
                   {"3 name"}},
        ColumnCase{"ByGivenName", NamesLine({"A", "Power", "C"}) + kTwoRows, "Power", {"2 name"}},
        ColumnCase{"FewerNamesThanValuesNameNothing", NamesLine({"A", "Framerate"}) + kTwoRows, "auto", {"1 first"}},
        ColumnCase{
            "MoreNamesThanValuesNameNothing", NamesLine({"A", "Framerate", "C", "D"}) + kTwoRows, "auto", {"1 first"}},
        ColumnCase{"AFieldThatReadsAsANumberNamesNothing",
                   NamesLine({"A", "Framerate", "1.5"}) + kTwoRows,
                   "auto",
                   {"1 first"}},
        ColumnCase{"ANumberAsRecordTypeNamesNothing",
                   NamesLine({"A", "Framerate", "C"}, "90") + kTwoRows,
                   "auto",
                   {"1 first"}},
        ColumnCase{
            "AfterTheFirstDataRowNamesNothing",
            SessionStart() + Data({"50", "60", "70"}) + NamesLine({"A", "Framerate", "C"}) + Data({"51", "61", "71"}),
            "auto",
            {"1 first"}},
        ColumnCase{"TheLastLineBeforeTheRowsCounts",
                   NamesLine({"Framerate", "B", "C"}) + NamesLine({"A", "B", "Framerate"}) + kTwoRows,
                   "auto",
                   {"3 name"}},
        ColumnCase{"ANamesLineOfTheSessionWinsOverBorrowing",
                   SessionStart() + NamesLine({"A", "Framerate", "C"}) + kTwoRows + SessionStart() +
                       Names({"Framerate", "B", "C"}) + kTwoRows,
                   "auto",
                   {"2 name", "1 name"}},
        ColumnCase{"A02LineBeforeItWins",
                   SessionStart() + Names({"Framerate", "B", "C"}) + NamesLine({"A", "Framerate", "C"}) + kTwoRows,
                   "auto",
                   {"1 name"}},
        ColumnCase{"A02LineAfterTheRowsWins",
                   NamesLine({"A", "Framerate", "C"}) + kTwoRows + Names({"A", "B", "Framerate"}),
                   "auto",
                   {"3 name"}}),
    [](const testing::TestParamInfo<ColumnCase>& test) { return std::string(test.param.name); });

TEST(SessionAnalysis, ColumnNameThatNoSessionHoldsIsAnError) {
    const std::string log = SessionStart() + Names({"A", "Framerate", "C"}) + kTwoRows;
    try {
        Analyze(log, WithColumn("Power"));
        // Reached only if the analysis returned without throwing, which would otherwise let the
        // test pass with nothing checked.
        FAIL() << "no failure";
    } catch (const EColumnNotFound& failure) {
        EXPECT_STREQ(failure.what(), "No session of the log has a column named \"Power\"");
    }
}

// One session with the column is enough to avoid the error. The other stays in the result with no
// samples, and its rows are not counted as short, since no column was chosen that they could fall
// short of. The pooled figures rest on the single value of the first session.
TEST(SessionAnalysis, MissingColumnGivesNoSamples) {
    const std::string log = SessionStart() + Names({"A", "Power"}) + Data({"1", "2"}) + SessionStart() +
                            Names({"A", "B"}) + Data({"1", "2"});
    const SessionAnalysis analysis = Analyze(log, WithColumn("Power"));
    ASSERT_EQ(analysis.sessions.size(), 2u);
    EXPECT_EQ(analysis.sessions[1].statistics.samples, 0);
    EXPECT_EQ(analysis.sessions[1].shortRows, 0);
    EXPECT_EQ(analysis.pooled.samples, 1);
}

// ---------------------------------------------------------------------------
// Rows, drops and samples.

TEST(SessionAnalysis, DropsCountTheDataRowsOfEachSession) {
    // Session 1: five rows, the second N/A; session 2: three rows. Header
    // lines between them are no rows.
    const std::string log = SessionStart() + Names({"Framerate"}) + Data({"10"}) + Data({"N/A"}) + Data({"30"}) +
                            Data({"40"}) + Data({"50"}) + SessionStart() + Names({"Framerate"}) + Data({"1"}) +
                            Data({"2"}) + Data({"3"});
    struct Case {
        std::int64_t dropFirst, dropLast;
        // Three entries: the first session, the second, and the two pooled.
        std::vector<std::int64_t> samples;  // per session, then pooled
        std::string pooledAverage;
    };
    // Drops count rows, not samples, so an N/A row uses one up: dropping two from the start of
    // session 1 removes 10 and N/A and leaves 30, 40 and 50. With the 3 left in session 2 that
    // makes 123 / 4 = 30.75. The largest drops add up to 4294967294, more than a signed 32-bit sum
    // can hold, and must still just empty both sessions.
    const Case cases[] = {
        {0, 0, {4, 3, 7}, "19.4285714285714"},
        {1, 1, {2, 1, 3}, "24"},  // session 1 keeps N/A, 30, 40; session 2 keeps 2
        {2, 0, {3, 1, 4}, "30.75"},
        {0, 3, {1, 0, 1}, "10"},
        {4, 0, {1, 0, 1}, "50"},
        {3, 3, {0, 0, 0}, "N/A"},
        {2147483647, 2147483647, {0, 0, 0}, "N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dropFirst) + "/" + std::to_string(c.dropLast));
        SessionOptions options;
        options.dropFirst = c.dropFirst;
        options.dropLast = c.dropLast;
        const SessionAnalysis analysis = Analyze(log, options);
        ASSERT_EQ(analysis.sessions.size(), 2u);
        // The row counts are those of the log and stay the same whatever is dropped.
        EXPECT_EQ(analysis.sessions[0].rows, 5);
        EXPECT_EQ(analysis.sessions[1].rows, 3);
        // The parentheses around the vector are needed: the preprocessor would take the commas
        // inside its braces as separators of macro arguments.
        EXPECT_EQ((std::vector<std::int64_t>{analysis.sessions[0].statistics.samples,
                                             analysis.sessions[1].statistics.samples, analysis.pooled.samples}),
                  c.samples);
        EXPECT_EQ(Text(analysis.pooled.average), c.pooledAverage);
    }
}

TEST(SessionAnalysis, FieldTextsAndWhatTheyGive) {
    struct Case {
        const char* field;
        std::string outcome;  // the sample, "none", "short" or the failure
    };
    const Case cases[] = {
        {"60.5", "60.5"},
        {" \t60.5 \t", "60.5"},
        {"5.", "5"},
        {".5", "0.5"},
        {"1E3", "1000"},
        {"-12.25", "-12.25"},
        {"N/A", "none"},
        {" N/A ", "none"},
        {"", "none"},
        {"   ", "none"},
        {"inf", "'inf' is not a valid floating point value (line 3)"},
        {"nan", "'nan' is not a valid floating point value (line 3)"},
        {"6 0", "'6 0' is not a valid floating point value (line 3)"},
        {"N/A*", "'N/A*' is not a valid floating point value (line 3)"},
        {"1E5000", "'1E5000' is not a valid floating point value (line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string log = SessionStart() + Names({"Framerate"}) + test::Line("80", {c.field});
        std::string outcome;
        try {
            const SessionAnalysis analysis = Analyze(log);
            // With a single sample the average is that sample, so its text shows what the field
            // was read as: "5." comes back as "5".
            outcome = analysis.pooled.samples == 1 ? Text(analysis.pooled.average) : "none";
        } catch (const EConvertError& failure) {
            outcome = failure.what();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

// A row is short when it ends before the chosen column. Of the five rows here, one has a single
// value, one has no values and one is a bare record type; they count as rows and as short, and the
// average comes from 60 and 62 alone.
TEST(SessionAnalysis, ShortRowsGiveNoSampleAndAreCounted) {
    const std::string log = SessionStart() + Names({"A", "Framerate"}) + Data({"1", "60"}) + Data({"1"}) +
                            test::Line("80", {}) + "80\r\n" + Data({"1", "62"});
    const SessionAnalysis analysis = Analyze(log);
    ASSERT_EQ(analysis.sessions.size(), 1u);
    EXPECT_EQ(analysis.sessions[0].rows, 5);
    EXPECT_EQ(analysis.sessions[0].shortRows, 3);
    EXPECT_EQ(Text(analysis.pooled.average), "61");
}

// Dropping one row at each end takes away "bad" and "oops", leaving 60 and 62. The "x" beside 60
// stands in column B, which is not the chosen one, so it never matters.
TEST(SessionAnalysis, UnreadableTextStopsTheAnalysisOnlyWhereItIsRead) {
    const std::string log = SessionStart() + Names({"Framerate", "B"}) + Data({"bad", "1"}) + Data({"60", "x"}) +
                            Data({"62", "1"}) + Data({"oops", "1"});
    SessionOptions dropped;
    dropped.dropFirst = 1;
    dropped.dropLast = 1;
    EXPECT_EQ(Text(Analyze(log, dropped).pooled.average), "61");
    // With nothing dropped, "bad" is the first value to be read and the analysis throws.
    EXPECT_THROW(Analyze(log), EConvertError);
    // Read as a sensor, the column passes over what does not read.
    SessionOptions lenient;
    lenient.unreadableIsNoValue = true;
    const SessionAnalysis read = Analyze(log, lenient);
    // The rows that do not read add nothing to the count, so the average is again 122 / 2 = 61.
    EXPECT_EQ(read.pooled.samples, 2);
    EXPECT_EQ(Text(read.pooled.average), "61");
}

TEST(SessionAnalysis, FirstUnreadableTextInFileOrderIsReported) {
    const std::string log = SessionStart() + Names({"Framerate"}) + Data({"60"}) + Data({"x1"}) + SessionStart() +
                            Names({"Framerate"}) + Data({"x2"});
    try {
        Analyze(log);
        FAIL() << "no failure";
    } catch (const EConvertError& failure) {
        EXPECT_STREQ(failure.what(), "'x1' is not a valid floating point value (line 4)");
    }
    // A header that comes after the rows changes the column: the text that
    // would not read in the first column is never read.
    const std::string late = SessionStart() + Data({"x", "60"}) + Data({"y", "62"}) + Names({"A", "Framerate"});
    // Before the names line is seen there is no better choice than the first column, where "x" and
    // "y" fail. Such a failure has to be held back until the session's header is final, or this
    // log would throw instead of giving (60 + 62) / 2.
    EXPECT_EQ(Text(Analyze(late).pooled.average), "61");
}

TEST(SessionAnalysis, SumBeyondTheExtendedRangeIsAnOverflow) {
    // Valgrind computes x87 arithmetic with the precision and range of a double, where 1E4932 does
    // not fit.
    KORVALE_SKIP_UNDER_VALGRIND();
    const std::string header = SessionStart() + Names({"Framerate"});
    // In one session's sum, and in the sum of all sessions alone.
    for (const auto& [log, line] : {std::pair{header + Data({"1E4932"}) + Data({"1E4932"}), 4},
                                    std::pair{header + Data({"1E4932"}) + header + Data({"1E4932"}), 6}}) {
        try {
            Analyze(log);
            ADD_FAILURE() << "no failure";
        } catch (const EOverflow& failure) {
            EXPECT_EQ(failure.what(), "Floating point overflow (line " + std::to_string(line) + ")");
        }
    }
}

// ---------------------------------------------------------------------------
// Statistics.

TEST(SessionAnalysis, PercentilesAreNearestRanksOfTheSamples) {
    // The counts lie on and beside the steps of the ranks. The 1% low has rank n / 100 rounded up,
    // which is 1 for 100 samples and 2 for 101; the 0.1% low steps in the same way from 1000 to
    // 1001.
    for (const int n : {1, 2, 3, 99, 100, 101, 999, 1000, 1001, 2500}) {
        SCOPED_TRACE(n);
        std::vector<int> values(static_cast<size_t>(n));
        // The values run from 1 to n, so the sample of rank r is r itself and the expected texts
        // can be written as ranks.
        std::iota(values.begin(), values.end(), 1);
        // The order must not affect the result, so the values are mixed. Seeding with n makes a
        // failing count fail again in the next run.
        std::shuffle(values.begin(), values.end(), std::mt19937(static_cast<unsigned>(n)));
        std::string log = SessionStart() + Names({"Framerate"});
        for (const int value : values) log += Data({std::to_string(value)});
        const Statistics s = Analyze(log).pooled;
        // The median is a sample too, not the mean of two: for 2500 values it is 1250, not 1250.5.
        EXPECT_EQ(Text(s.median), std::to_string((n + 1) / 2));
        EXPECT_EQ(Text(s.low1), std::to_string((n + 99) / 100));
        EXPECT_EQ(Text(s.low01), std::to_string((n + 999) / 1000));
        EXPECT_EQ(Text(s.minimum), "1");
        EXPECT_EQ(Text(s.maximum), std::to_string(n));
    }
}

TEST(SessionAnalysis, PercentilesCountRepeatedValuesAndBothZeros) {
    KORVALE_SKIP_UNDER_VALGRIND();  // the sign of zero rests on the x87 unit
    std::string log = SessionStart() + Names({"Framerate"}) + Data({"-0"}) + Data({"0"});
    // This gives 49 rows of 60.5 and 49 of 59.5, which with the two zeros makes 100 samples. In
    // order, the zeros hold ranks 1 and 2, 59.5 holds 3 to 51 and 60.5 the rest, so the 1% low at
    // rank 1 is a zero and the median at rank 50 is 59.5.
    for (int i = 0; i < 98; ++i) log += Data({i % 2 == 0 ? "60.5" : "59.5"});
    const Statistics s = Analyze(log).pooled;
    EXPECT_EQ(Text(s.low1), "0");
    EXPECT_EQ(Text(s.median), "59.5");
    EXPECT_EQ(Text(s.maximum), "60.5");
}

// Where both analyses read the same samples, their results are the same bits.
TEST(SessionAnalysis, EqualsTheClassicAnalysisOnTheSameSamples) {
    KORVALE_SKIP_UNDER_VALGRIND();
    // The fixed seed gives the same log in each run, so a difference in bits can be reproduced.
    std::mt19937 random(11);
    std::uniform_int_distribution<long long> digits(0, 999999999999LL);
    std::string log;
    for (int i = 0; i < 5000; ++i) {
        const long long value = digits(random);
        // Adding 1000000 and cutting off the leading 1 keeps the zeros of the fraction: 42 becomes
        // "1000042" and then "000042", where plain to_string would have written ".42". The log has
        // no header, so the first column is read and the "1.000" beside it is ignored.
        log += test::Line(
            "80",
            {std::to_string(value / 1000000) + "." + std::to_string(value % 1000000 + 1000000).substr(1), "1.000"});
    }
    LogText text;
    text.SetLogText(log);
    // Each line of this log is a data row, so a drop counted in lines and one counted in rows
    // leave out the same ones, and 5000 - 7 - 9 = 4984 samples remain for both.
    const auto classic = AnalyzeFrameRates(text, 7, 9, '.');
    SessionOptions options;
    options.dropFirst = 7;
    options.dropLast = 9;
    const Statistics s = AnalyzeSessions(text, options).pooled;
    // Both are optional and are dereferenced below, so the test has to end here if either is
    // empty.
    ASSERT_TRUE(classic && s.average);
    EXPECT_EQ(s.samples, classic->SampleCount);
    EXPECT_TRUE(test::SameBits(s.minimum->value, classic->Minimum));
    // Most decimal fractions are inexact in binary, so a sum's last bits depend on the order of
    // its additions. Equal bits therefore require both analyses to add in the same order and
    // precision; a sum built up per session or in parts could differ here.
    EXPECT_TRUE(test::SameBits(s.average->value, classic->Average)) << test::Bits(s.average->value);
    EXPECT_TRUE(test::SameBits(s.maximum->value, classic->Maximum));
    EXPECT_EQ(s.average->text, classic->AverageText);
}

TEST(SessionAnalysis, PooledResultSumsEverySessionInFileOrder) {
    const std::string log = SessionStart() + Names({"Framerate"}) + Data({"10"}) + Data({"20"}) + SessionStart() +
                            Names({"A", "Framerate"}) + Data({"0", "60"});
    const SessionAnalysis analysis = Analyze(log);
    ASSERT_EQ(analysis.sessions.size(), 2u);
    EXPECT_EQ(Text(analysis.sessions[0].statistics.average), "15");
    EXPECT_EQ(Text(analysis.sessions[1].statistics.average), "60");
    // The pool is built from samples, not from session averages: 90 / 3 = 30, whereas the mean of
    // 15 and 60 would be 37.5.
    EXPECT_EQ(Text(analysis.pooled.average), "30");
    EXPECT_EQ(Text(analysis.pooled.median), "20");
}

// Each figure is looked up on its own, from the last row backwards until a text reads. The minimum
// comes from the third row, the average from the second because "bad" does not read, and the 0.1%
// low from the first because the later fields are empty and N/A.
TEST(SessionAnalysis, RecordedFiguresComeFromTheLastRowWhereTheyRead) {
    const std::string log =
        SessionStart() + Names({"Framerate", "Framerate Min", "Framerate Avg", "Framerate 0.1% Low"}) +
        Data({"60", "50", "55", "40"}) + Data({"61", "49", "56", "N/A"}) + Data({"62", "48", "bad", ""});
    SessionOptions options;
    options.dropLast = 2;  // drops do not apply to the recorder's figures
    const SessionAnalysis analysis = Analyze(log, options);
    ASSERT_EQ(analysis.sessions.size(), 1u);
    const auto& recorded = analysis.sessions[0].recorded;
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(Text(recorded->minimum), "48");
    EXPECT_EQ(Text(recorded->average), "56");
    EXPECT_EQ(Text(recorded->low01), "40");
    // Without a column of its own a figure stays empty; it is not worked out from the samples.
    EXPECT_FALSE(recorded->maximum.has_value());
    EXPECT_FALSE(recorded->low1.has_value());
    // A log with none of the recorder's columns has no recorded figures at all, rather than a set
    // of empty ones.
    EXPECT_FALSE(Analyze(SessionStart() + Names({"Framerate"}) + Data({"60"})).sessions[0].recorded.has_value());
}

// ---------------------------------------------------------------------------
// Sessions, time stamps and text.

TEST(SessionAnalysis, SessionsWithoutRowsAreLeftOutAndTheRestNumbered) {
    const std::string log = SessionStart() + Names({"Framerate"}) + SessionStart() + Names({"Framerate"}) +
                            Data({"1"}) + SessionStart() + SessionStart() + Names({"Framerate"}) + Data({"2"}) +
                            Data({"3"}) + SessionStart();
    const SessionAnalysis analysis = Analyze(log);
    ASSERT_EQ(analysis.sessions.size(), 2u);
    EXPECT_EQ(analysis.sessions[0].number, 1);
    EXPECT_EQ(analysis.sessions[1].number, 2);
    EXPECT_EQ(analysis.sessions[1].rows, 2);
    EXPECT_EQ(analysis.sessions[1].firstLine, 9);
    EXPECT_EQ(analysis.sessions[1].lastLine, 10);
}

TEST(SessionAnalysis, StartEndAndDurationFromTheFirstAndLastRow) {
    struct Case {
        const char* first;
        const char* last;
        std::optional<std::int64_t> duration;
    };
    // The stamps are day, month, year, so "07-13-2026" asks for a thirteenth month. From 29
    // February to 1 March 2024 is one day of 86400 seconds, while 2025 has no such day. A
    // one-digit day, a second blank or hour 24 leaves the duration empty as well; one unreadable
    // stamp is enough.
    const Case cases[] = {
        {"07-01-2026 15:03:58", "07-01-2026 15:07:48", 230},
        {"31-12-2025 23:59:50", "01-01-2026 00:00:20", 30},   // across midnight and the year
        {"07-01-2026 15:00:10", "07-01-2026 15:00:00", -10},  // a clock put back
        {"29-02-2024 10:00:00", "01-03-2024 10:00:00", 86400},
        {"29-02-2025 10:00:00", "01-03-2025 10:00:00", std::nullopt},  // no such day
        {"7-01-2026 15:00:00", "07-01-2026 15:00:01", std::nullopt},
        {"07-01-2026  15:00:00", "07-01-2026 15:00:01", std::nullopt},
        {"07-01-2026 24:00:00", "07-01-2026 15:00:01", std::nullopt},
        {"07-13-2026 15:00:00", "07-01-2026 15:00:01", std::nullopt},
        {"", "07-01-2026 15:00:01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string log = test::Line("80", {"1"}, c.first) + test::Line("80", {"2"}, c.last);
        const SessionAnalysis analysis = Analyze(log);
        ASSERT_EQ(analysis.sessions.size(), 1u);
        // The stamps are handed on as written even where they do not read as a time, so an empty
        // stamp gives an empty text and not a missing one.
        EXPECT_EQ(analysis.sessions[0].start, std::string(c.first));
        EXPECT_EQ(analysis.sessions[0].end, std::string(c.last));
        EXPECT_EQ(analysis.sessions[0].durationSeconds, c.duration);
    }
    // These rows end before the stamp field, so there is no text to hand on and the start itself
    // is missing.
    const SessionAnalysis noStamp = Analyze("80\r\n80\r\n");
    ASSERT_EQ(noStamp.sessions.size(), 1u);
    EXPECT_FALSE(noStamp.sessions[0].start.has_value());
    EXPECT_FALSE(noStamp.sessions[0].durationSeconds.has_value());
}

TEST(SessionAnalysis, NamesAndUnitsAreWrittenAsUtf8) {
    // The literals are split after \xB0 because a hex escape takes in all hex digits that follow,
    // and the C would become part of it.
    const std::string windows1252 = SessionStart() + Names({"GPU temp\xE9rature", "Framerate"}) +
                                    Details({"\xB0"
                                             "C",
                                             "FPS"}) +
                                    Data({"60", "61"});
    const SessionAnalysis plain = Analyze(windows1252);
    ASSERT_EQ(plain.sessions.size(), 1u);
    // The byte E9 is é in Windows-1252 and takes the two bytes C3 A9 in UTF-8; converting bytes
    // that are UTF-8 already would garble them, which the marked log below rules out.
    EXPECT_EQ(plain.sessions[0].columns[0].name, "GPU temp\xC3\xA9rature");
    EXPECT_EQ(plain.sessions[0].columns[0].unit,
              "\xC2\xB0"
              "C");

    // With a byte-order mark the bytes are UTF-8 already, and the mark is not
    // part of the first line, which still starts the session.
    const std::string utf8 = "\xEF\xBB\xBF" + SessionStart() +
                             Names({"Temp \xC2\xB0"
                                    "C",
                                    "Framerate"}) +
                             Data({"60", "61"});
    const SessionAnalysis marked = Analyze(utf8);
    ASSERT_EQ(marked.sessions.size(), 1u);
    EXPECT_EQ(marked.sessions[0].columns[0].name,
              "Temp \xC2\xB0"
              "C");
    EXPECT_EQ(marked.sessions[0].column.column.number, 2);
    EXPECT_EQ(marked.sessions[0].firstLine, 3);
}

TEST(SessionAnalysis, ListingReadsNoValue) {
    const std::string log = SessionStart() + Names({"Framerate", "B"}) + Details({"FPS", "%"}) + Data({"bad", "x"});
    // The log is a temporary that ends with this statement, so the checks below also need the
    // listing to keep its own copy of names and units.
    const SessionAnalysis listed = ListSessions([&] {
        LogText text;
        text.SetLogText(log);
        return text;
    }());
    ASSERT_EQ(listed.sessions.size(), 1u);
    EXPECT_EQ(listed.sessions[0].rows, 1);
    ASSERT_EQ(listed.sessions[0].columns.size(), 2u);
    EXPECT_EQ(listed.sessions[0].columns[0].unit, "FPS");
    // The same log would make the full analysis throw at "bad"; the listing counts the row and
    // leaves the statistics empty.
    EXPECT_EQ(listed.sessions[0].statistics.samples, 0);
}

// The rows a graph is drawn from: every row, dropped or not, and all of them
// again from the start where a late header makes a second pass.
class RecordingSink : public SessionRowSink {
public:
    // The rows so far came from a pass that is being repeated, perhaps with another column;
    // keeping them would list those rows twice.
    void Restart() override {
        rows.clear();
        ++restarts;
    }
    // Writes "session:row=value@stamp", with both indexes from 0 and "-" for a row without a
    // value. The stamp arrives as a view and is copied into the string, since the text behind it
    // may not outlast the call. The cast to int cuts off fractions, so the logs used here have
    // whole values.
    void Row(size_t session, std::int64_t row, std::optional<Extended> value, std::string_view stamp) override {
        rows.push_back(std::to_string(session) + ":" + std::to_string(row) + "=" +
                       (value ? std::to_string(static_cast<int>(*value)) : "-") + "@" + std::string(stamp));
    }
    std::vector<std::string> rows;
    int restarts = 0;
};

TEST(SessionAnalysis, RowSinkGetsEveryRow) {
    // The first session's names come after its rows, so the first pass reads the "x" column. The
    // names line then moves the choice to column 2, and the sink must end up with 60 and the N/A
    // row, not with what the first pass gave it.
    const std::string log = SessionStart() + Data({"x", "60"}, "07-01-2026 15:00:01") +
                            Data({"x", "N/A"}, "07-01-2026 15:00:02") + Names({"A", "Framerate"}) + SessionStart() +
                            Names({"Framerate"}) + Data({"7"}, "07-01-2026 15:10:00");
    LogText text;
    text.SetLogText(log);
    SessionOptions options;
    // This drops the first row of each session, which is the whole of the second one, and both
    // rows must still reach the sink.
    options.dropFirst = 1;
    const std::vector<std::string> expected = {"0:0=60@07-01-2026 15:00:01", "0:1=-@07-01-2026 15:00:02",
                                               "1:0=7@07-01-2026 15:10:00"};
    RecordingSink fromText;
    AnalyzeSessions(text, options, &fromText);
    // One restart stands for the one repeated pass; the first pass does not announce itself with a
    // restart.
    EXPECT_EQ(fromText.restarts, 1);
    EXPECT_EQ(fromText.rows, expected);
    // A file read in chunks, as the Compare page reads its logs, tells the same.
    const test::ScratchDirectory folder;
    const std::string file = folder.Write("run.hml", log);
    // Chunks of 7 bytes are shorter than a 19-character stamp, so lines, stamps and fields are
    // split between reads and have to be put together again.
    for (const size_t chunk : {size_t{7}, kSessionReadChunk}) {
        RecordingSink fromFile;
        AnalyzeSessionsOfFile(file, options, chunk, &fromFile);
        EXPECT_EQ(fromFile.restarts, 1) << chunk;
        EXPECT_EQ(fromFile.rows, expected) << chunk;
    }
}

// A sink that compares NaN, as drawing code may, raises the invalid flag
// between two conversions; the analysis must not take it for its own.
// WebAssembly has no floating-point flags to raise.
#if defined(FE_INVALID) && defined(FE_OVERFLOW) && defined(FE_INEXACT)
class FlagRaisingSink : public SessionRowSink {
public:
    void Restart() override {}
    void Row(size_t, std::int64_t, std::optional<Extended>, std::string_view) override {
        // The flags belong to the thread, so they stay raised after this returns and are still set
        // when the next row is converted.
        std::feraiseexcept(FE_INVALID | FE_OVERFLOW | FE_INEXACT);
    }
};

TEST(SessionAnalysis, RowSinksArithmeticLeavesTheConversionsAlone) {
    LogText text;
    // Two rows are the least that can show it: the sink raises the flags after the first, and the
    // second must still convert, giving (59.9 + 62) / 2 = 60.95.
    text.SetLogText(SessionStart() + Names({"Framerate"}) + Data({"59.9"}, "07-01-2026 15:00:01") +
                    Data({"62.000"}, "07-01-2026 15:00:02"));
    FlagRaisingSink sink;
    const SessionAnalysis analysis = AnalyzeSessions(text, {}, &sink);
    ASSERT_TRUE(analysis.pooled.average);
    EXPECT_EQ(analysis.pooled.average->text, "60.95");
}
#endif

}  // namespace
}  // namespace korvale

// korvale-cli's session analysis as a script sees it: the text, JSON and CSV
// it prints for a log of several sessions, and its exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

namespace {

using CliSessions = korvale::test::CliFixture;

// Builds one log line, its date fixed and its end a carriage return and line feed. In the logs
// below, type 00 opens a session, 02 names the columns, 03 gives a column's unit and 80 holds a
// row of values.
std::string Line(const std::string& type, const std::string& stamp, const std::string& fields) {
    return type + ", 07-01-2026 " + stamp + ", " + fields + "\r\n";
}

// Two sessions: Framerate is column 2 and the recorder's average column 3.
const std::string kTwoSessions = Line("00", "15:00:00", "Hardware monitoring log v1.6 ") +
                                 Line("02", "15:00:00", "GPU usage ,Framerate ,Framerate Avg") +
                                 Line("03", "15:00:00", "0 ,% ") + Line("03", "15:00:00", "1 ,FPS ") +
                                 Line("80", "15:00:01", "50 ,59 ,59.0") + Line("80", "15:00:02", "51 ,61 ,60.0") +
                                 Line("80", "15:01:05", "52 ,60.5 ,60.2") +
                                 Line("00", "15:10:00", "Hardware monitoring log v1.6 ") +
                                 Line("02", "15:10:00", "GPU usage ,Framerate ,Framerate Avg") +
                                 Line("80", "15:10:01", "40 ,30 ,30.0") + Line("80", "15:10:02", "41 ,N/A ,30.0");

// The default drops take both rows of a two-row log, so the tests on these tiny logs turn them off
// to have every row counted.
const std::vector<std::string> kNoDrops = {"--drop-first", "0", "--drop-last", "0"};

// Puts the zero drops in front of the caller's arguments. The file name therefore stays last,
// which the tests that read arguments.back() rely on, and a drop option passed by the caller would
// still win, as the later one counts.
std::vector<std::string> NoDrops(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kNoDrops.begin(), kNoDrops.end());
    return arguments;
}

// The average is (59 + 61 + 60.5) / 3. Three rows over 64 s have two gaps, so each row stands for
// 32 s, and the one sample below 60 gives 32 s and a third of the samples. The recorded average is
// the last row's 60.2, not a mean of that column. Both blocks begin with the blank line that parts
// them from what comes before.
const std::string kSessionOne =
    "\nSession 1: start 07-01-2026 15:00:01, duration 1:04, 3 rows\n"
    "Minimum: 59\nAverage: 60.1666666666667\nMaximum: 61\nSamples: 3\nMedian: 60.5\n1% low of rows: 59\n"
    "0.1% low of rows: 59\n"
    "1% low (est.): N/A, 0.1% low (est.): N/A, hitches: N/A, below 30: 0 s (0% of samples), below 60: 32 s (33.3% of "
    "samples)\n"
    "Column: 2 Framerate (FPS), by name\nFrame-time column: none found\nRecorded: average 60.2\n";
// The N/A row counts as a row but not as a sample, hence 2 rows and 1 sample. The limits are
// strict: a sample of 30 is not below 30. No unit follows the column name, since this session has
// no lines of type 03.
const std::string kSessionTwo =
    "\nSession 2: start 07-01-2026 15:10:01, duration 0:01, 2 rows\n"
    "Minimum: 30\nAverage: 30\nMaximum: 30\nSamples: 1\nMedian: 30\n1% low of rows: 30\n0.1% low of rows: 30\n"
    "1% low (est.): N/A, 0.1% low (est.): N/A, hitches: N/A, below 30: 0 s (0% of samples), below 60: 1 s (100% of "
    "samples)\n"
    "Column: 2 Framerate, by name\nFrame-time column: none found\nRecorded: average 30\n";

// Pooling works on the samples, not on the sessions' averages: (59 + 61 + 60.5 + 30) / 4 = 52.625,
// where the mean of the two averages would be about 45.08. The median of the four is the lower
// middle value, 59, and the time below 60 is the sum 32 + 1 = 33 s.
TEST_F(CliSessions, TextGivesThePooledResultAndABlockPerSession) {
    Write("run.hml", kTwoSessions);
    const auto run = Cli(NoDrops({"run.hml"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Minimum: 30\nAverage: 52.625\nMaximum: 61\nSamples: 4\nMedian: 59\n1% low of rows: 30\n"
              "0.1% low of rows: 30\n"
              "1% low (est.): N/A, 0.1% low (est.): N/A, hitches: N/A, below 30: 0 s (0% of samples), below 60: 33 s "
              "(50% of samples)\n"
              "Column: 2 Framerate (FPS), by name\nFrame-time column: none found\n" +
                  kSessionOne + kSessionTwo);
    EXPECT_EQ(run.err, "");
}

// 40 rows two a second, the values 1 to 40: the drops' figures tell which rows they left out.
TEST_F(CliSessions, DropsCountRowsOrWithAnSSeconds) {
    // Whole-number division puts two rows in each second, 00 to 19, and the extra "0" pads the
    // seconds below 10, which are those of rows 0 to 19. The log needs no line of type 00 to be
    // read as a session.
    std::string log = Line("02", "15:00:00", "Framerate");
    for (int row = 0; row < 40; ++row)
        log +=
            Line("80", "15:00:" + std::string(row < 20 ? "0" : "") + std::to_string(row / 2), std::to_string(row + 1));
    Write("run.hml", log);
    struct Case {
        std::vector<std::string> drops;
        std::string figures;
    };
    // Three rows off each end leave the values 4 to 37, 34 samples. Three seconds off each end
    // take six rows instead: seconds 00 to 02 hold the values 1 to 6 and seconds 17 to 19 hold 35
    // to 40, which leaves 7 to 34, 28 samples. The figures differ, so a lost unit shows.
    const Case cases[] = {
        {{"--drop-first", "3", "--drop-last", "3"}, "Minimum: 4\nAverage: 20.5\nMaximum: 37\nSamples: 34\n"},
        {{"--drop-first", "3s", "--drop-last", "3s"}, "Minimum: 7\nAverage: 20.5\nMaximum: 34\nSamples: 28\n"},
        {{"--drop-first=3s", "--drop-last=0"}, "Minimum: 7\nAverage: 23.5\nMaximum: 40\nSamples: 34\n"},
        {{"--drop-first", "0", "--drop-last", "$As"}, "Minimum: 1\nAverage: 10.5\nMaximum: 20\nSamples: 20\n"},
        // As given twice, the later counts, unit and all.
        {{"--drop-first", "3s", "--drop-first", "3", "--drop-last", "0"},
         "Minimum: 4\nAverage: 22\nMaximum: 40\nSamples: 37\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.drops;
        arguments.push_back("run.hml");
        const auto run = Cli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // A reverse search from position 0 can match at the very start alone, so this checks a
        // prefix and leaves the rest of the output open. The other tests use the same idiom.
        EXPECT_EQ(run.out.rfind(c.figures, 0), 0u) << run.out;
    }
}

TEST_F(CliSessions, OneSessionAlone) {
    Write("run.hml", kTwoSessions);
    // A single session prints its block without the pooled figures, so the blank line that opens
    // the expected text is cut off.
    const auto second = Cli(NoDrops({"--session", "2", "run.hml"}));
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, kSessionTwo.substr(1));  // its heading and Recorded line too
    // Naming the column gives the same blocks as finding it: "Framerate" picks column 2 and not
    // column 3, "Framerate Avg", whose name begins alike.
    const auto each = Cli(NoDrops({"--session=each", "--column", "Framerate", "run.hml"}));
    EXPECT_EQ(each.out.substr(each.out.find('\n' + std::string("Session 1"))), kSessionOne + kSessionTwo);

    // The number is well formed but the log has no such session, so this is a failure of the file,
    // status 1, and not of the arguments, status 2.
    const auto third = Cli(NoDrops({"--session", "3", "run.hml"}));
    EXPECT_EQ(third.status, 1);
    EXPECT_EQ(third.out, "");
    EXPECT_EQ(third.err, "korvale-cli: run.hml: there is no session 3: the log holds 2 sessions\n");
}

TEST_F(CliSessions, LocaleSeparatorInTextButAFullStopInCsvAndJsonNumbers) {
    // Without the locale installed the program has no decimal comma to print, and the checks below
    // would fail for a reason outside it.
    if (!korvale::test::HasGermanLocale()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    Write("run.hml", kTwoSessions);
    const auto text = Cli(NoDrops({"--session", "1", "run.hml"}), "de_DE.UTF-8");
    // The 40 characters reach just past the average, the first figure here with a decimal part.
    EXPECT_EQ(text.out.substr(text.out.find("Minimum"), 40), "Minimum: 59\nAverage: 60,1666666666667\nMa");
    const auto csv = Cli(NoDrops({"--csv", "run.hml"}), "de_DE.UTF-8");
    EXPECT_EQ(csv.status, 0) << csv.err;
    // The comma parts the CSV fields, so a decimal comma would split a number in two. In the "all"
    // row the duration is 64 + 1 = 65 s, the sessions' own time without the gap between them,
    // although start and end span more than ten minutes. Its recorded fields are empty, as those
    // figures belong to single sessions.
    EXPECT_EQ(csv.out,
              "file,session,start,end,durationSeconds,rows,samples,shortRows,columnNumber,columnName,columnUnit,"
              "columnHow,minimum,average,maximum,median,low1,low01,recordedMinimum,recordedAverage,recordedMaximum,"
              "recordedLow1,recordedLow01,frametimeColumnNumber,frametimeColumnName,frametimeColumnUnit,"
              "frametimeColumnHow,estLow1,estLow01,hitchRows,hitchShare,unreadableFrameTimes,below30Seconds,"
              "below30Share,below60Seconds,below60Share\n"
              "run.hml,1,07-01-2026 15:00:01,07-01-2026 15:01:05,64,3,3,0,2,Framerate,FPS,name,59,60.1666666666667,61,"
              "60.5,59,59,,60.2,,,,,,,missing,,,,,0,0,0,32,0.3333333333\n"
              "run.hml,2,07-01-2026 15:10:01,07-01-2026 15:10:02,1,2,1,0,2,Framerate,,name,30,30,30,30,30,30,,30,,,,,,,"
              "missing,,,,,0,0,0,1,1\n"
              "run.hml,all,07-01-2026 15:00:01,07-01-2026 15:10:02,65,5,4,0,2,Framerate,FPS,name,30,52.625,61,59,30,"
              "30,,,,,,,,,missing,,,,,"
              "0,0,0,33,0.5\n");
    const auto json = Cli(NoDrops({"--json", "run.hml"}), "de_DE.UTF-8");
    // The Text fields are strings for display and follow the locale; the numbers beside them must
    // keep the full stop, as JSON knows no other decimal sign.
    EXPECT_NE(json.out.find("\"averageText\":\"52,625\",\"maximumText\":\"61\",\"minimum\":30,\"average\":52.625,"),
              std::string::npos)
        << json.out;
}

TEST_F(CliSessions, JsonHoldsEverySessionWithItsColumnAndRecordedFigures) {
    Write("run.hml", kTwoSessions);
    const auto run = Cli(NoDrops({"--json", "run.hml"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"file\":\"run.hml\",\"minimumText\":\"30\",\"averageText\":\"52.625\"", 0), 0u);
    EXPECT_NE(run.out.find("\"samples\":4,\"median\":59,\"low1\":30,\"low01\":30,"), std::string::npos) << run.out;
    // The pooled duration is 65 s and that of session 1 is 64 s. The match runs from the pooled
    // fields into the first session, so it also fixes the order in which they are written.
    EXPECT_NE(run.out.find(
                  "\"firstUnreadableFrameTimeLine\":null,\"durationSeconds\":65,\"column\":{"
                  "\"number\":2,\"name\":\"Framerate\",\"unit\":\"FPS\",\"how\":\"name\"},\"sessions\":[{\"number\":1,"
                  "\"start\":\"07-01-2026 15:00:01\",\"end\":\"07-01-2026 15:01:05\",\"durationSeconds\":64,"
                  "\"rows\":3,\"samples\":3,\"shortRows\":0,\"column\":{\"number\":2,\"name\":\"Framerate\","
                  "\"unit\":\"FPS\",\"how\":\"name\"}"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"recorded\":{\"average\":60.2"), std::string::npos) << run.out;
    // The sessions come last in the object, and a single line end closes the output.
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "}]}\n");
}

TEST_F(CliSessions, NoSamplesPrintsNotAvailableAndExitsThree) {
    Write("idle.hml", Line("02", "15:00:00", "Framerate ,GPU") + Line("80", "15:00:01", "N/A ,1") +
                          Line("80", "15:00:02", "N/A ,2"));
    // Run with the default drops, which take both rows. The reason given is then the drops,
    // although the values are N/A as well; the run without drops below gets the other reason. The
    // figures are still printed, with N/A for a share of no samples.
    const auto text = Cli({"idle.hml"});
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.out,
              "Minimum: N/A\nAverage: N/A\nMaximum: N/A\nSamples: 0\nMedian: N/A\n1% low of rows: N/A\n"
              "0.1% low of rows: N/A\n"
              "1% low (est.): N/A, 0.1% low (est.): N/A, hitches: N/A, below 30: 0 s (N/A of samples), below 60: 0 s "
              "(N/A of samples)\n"
              "Column: 1 Framerate, by name\nFrame-time column: none found\n");
    EXPECT_EQ(text.err, "korvale-cli: idle.hml: session 1 has no samples: all 2 rows dropped\n");
    const auto kept = Cli(NoDrops({"idle.hml"}));
    EXPECT_EQ(kept.err, "korvale-cli: idle.hml: session 1 has no samples: Framerate is N/A in every row\n");
    const auto json = Cli({"--json", "idle.hml"});
    EXPECT_EQ(json.status, 3);
    // Figures that do not exist are null in JSON, the texts included, while the sample count stays
    // a number, 0.
    EXPECT_EQ(json.out.rfind("{\"file\":\"idle.hml\",\"minimumText\":null,\"averageText\":null,\"maximumText\":null,"
                             "\"minimum\":null,\"average\":null,\"maximum\":null,\"samples\":0,\"median\":null,",
                             0),
              0u)
        << json.out;
    Write("plain.txt", "no data here\r\n");
    // A file without a single data line ends with status 3 too, but with a message on what can be
    // read instead of one about a session.
    const auto none = Cli({"plain.txt"});
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err,
              "korvale-cli: plain.txt: No data lines found: neither a log nor a capture. Korvale reads "
              "hardware-monitoring logs (.hml), PresentMon captures (CSV of 1.x, 2.x and the PresentMon app), "
              "FrameView logs (CSV) and CapFrameX captures (JSON)\n");
}

// A log of many short sessions says a run of sessions alike in one line.
TEST_F(CliSessions, SessionsWithoutSamplesAlikeShareALine) {
    const std::string idle = Line("00", "15:00:00", "Hardware monitoring log v1.6 ") +
                             Line("02", "15:00:00", "Framerate ,GPU") + Line("80", "15:00:01", "N/A ,1") +
                             Line("80", "15:00:02", "N/A ,2");
    const std::string played = Line("00", "15:00:00", "Hardware monitoring log v1.6 ") +
                               Line("02", "15:00:00", "Framerate ,GPU") + Line("80", "15:00:01", "60 ,1");
    // The empty sessions are 1 to 3, 5 and 6, and 8; sessions 4 and 7 have a sample and break the
    // runs. This gives the three wordings: "to" for a longer run, "and" for a pair and the
    // singular for one.
    Write("runs.hml", idle + idle + idle + played + idle + idle + played + idle);
    const std::string about = "korvale-cli: runs.hml: ";
    EXPECT_EQ(Cli(NoDrops({"runs.hml"})).err,
              about + "sessions 1 to 3 have no samples: Framerate is N/A in every row\n" + about +
                  "sessions 5 and 6 have no samples: Framerate is N/A in every row\n" + about +
                  "session 8 has no samples: Framerate is N/A in every row\n");
    // Session 2 lies inside the first run, but as the only one asked for it is reported by itself.
    EXPECT_EQ(Cli(NoDrops({"--session", "2", "runs.hml"})).err,
              about + "session 2 has no samples: Framerate is N/A in every row\n");
}

TEST_F(CliSessions, WarnsWhereTheFirstColumnStandsInForTheFrameRate) {
    Write("run.hml", kTwoSessions);
    Write("sensors.hml", Line("02", "15:00:00", "GPU1 temperature ,GPU usage") + Line("80", "15:00:01", "60 ,1"));
    // This log has no line of column names, so its warning can give just the number of the column.
    Write("bare.hml", Line("80", "15:00:01", "60 ,1"));
    const std::string warning = "no frame-rate column found: read column 1";
    const std::string choose = "; choose the column with --column\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // The fallback is a warning and leaves the status at 0. It stays away where a frame-rate
    // column exists, and also where --column asks for column 1 outright.
    const Case cases[] = {
        {{"sensors.hml"}, 0, "korvale-cli: sensors.hml: " + warning + ", GPU1 temperature" + choose},
        {{"--json", "bare.hml"}, 0, "korvale-cli: bare.hml: " + warning + choose},
        {{"run.hml"}, 0, ""},
        {{"--column", "1", "sensors.hml"}, 0, ""},
    };
    for (const Case& c : cases) {
        const auto run = Cli(NoDrops(c.arguments));
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_EQ(run.err, c.err);
        // The warning goes beside the result, so the figures must still be printed.
        EXPECT_NE(run.out, "");
    }
}

TEST_F(CliSessions, JsonGivesAnObjectForAFileThatFailsToo) {
    Write("run.hml", kTwoSessions);
    // The last value ends in the letter O, not a zero. It stands on the third line of the file,
    // counted from 1, which is the line reported.
    Write("bad.hml", Line("02", "15:00:00", "Framerate") + Line("80", "15:00:01", "60") + Line("80", "15:00:02", "6O"));
    Write("plain.txt", "no data here\r\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    const std::string badValue = "'6O' is not a valid floating point value (line 3)";
    // The line is a number where one line is at fault and null where the failure concerns the
    // whole log. The status stays that of the text output: 1 for a bad value or an absent session,
    // 3 for no data. With --classic the message for no data is the short one.
    const Case cases[] = {
        {{"--json", "bad.hml"}, 1, "{\"file\":\"bad.hml\",\"error\":\"" + badValue + "\",\"line\":3}\n"},
        {{"--json", "--session", "3", "run.hml"},
         1,
         "{\"file\":\"run.hml\",\"error\":\"there is no session 3: the log holds 2 sessions\",\"line\":null}\n"},
        {{"--json", "--classic", "plain.txt"},
         3,
         "{\"file\":\"plain.txt\",\"error\":\"No data lines found\",\"line\":null}\n"},
    };
    for (const Case& c : cases) {
        const auto run = Cli(NoDrops(c.arguments));
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_EQ(run.out, c.out);
        // The error object does not replace the message on the error stream, which still begins
        // with the program and the file.
        EXPECT_EQ(run.err.rfind("korvale-cli: " + c.arguments.back() + ": ", 0), 0u) << run.err;
    }
    // The text between the opening words and the closing null line is left unchecked, so the exact
    // reason for the failure may vary.
    const auto missing = Cli({"--json", "missing.hml"});
    EXPECT_EQ(missing.out.rfind("{\"file\":\"missing.hml\",\"error\":\"Cannot open file ", 0), 0u) << missing.out;
    EXPECT_EQ(missing.out.substr(missing.out.size() - 13), "\"line\":null}\n");
}

// The double nearest to 40.8 prints as 40.799999999999997 at 17 digits, so a fixed precision that
// high would fail here. Two equal rows keep the average at that same double.
TEST_F(CliSessions, JsonNumbersAreTheShortestThatReadBackAsTheDouble) {
    Write("run.hml",
          Line("02", "15:00:00", "Framerate") + Line("80", "15:00:01", "40.8") + Line("80", "15:00:02", "40.8"));
    const auto run = Cli(NoDrops({"--json", "run.hml"}));
    EXPECT_EQ(
        run.out.rfind("{\"file\":\"run.hml\",\"minimumText\":\"40.8\",\"averageText\":\"40.8\",\"maximumText\":"
                      "\"40.8\",\"minimum\":40.8,\"average\":40.8,\"maximum\":40.8,\"samples\":2,\"median\":40.8,",
                      0),
        0u)
        << run.out;
}

// Sessions that read the same column, one of them with names borrowed from
// another, are one column; two columns are not.
TEST_F(CliSessions, PooledResultsCarryTheDurationAndTheColumnWhereItIsOne) {
    // This session comes first and has no names of its own, so its column must be named from a
    // session further on. It lasts 10 s.
    const std::string borrowing = Line("00", "14:00:00", "Hardware monitoring log v1.6 ") +
                                  Line("80", "14:00:01", "40 ,31 ,30.0") + Line("80", "14:00:11", "41 ,32 ,30.0");
    Write("run.hml", borrowing + kTwoSessions);
    const auto text = Cli(NoDrops({"run.hml"}));
    // The line ends after the unit, without the ", by name" of the other outputs; the JSON below
    // still gives "how" as "name".
    EXPECT_NE(text.out.find("\nColumn: 2 Framerate (FPS)\n"), std::string::npos) << text.out;
    const auto json = Cli(NoDrops({"--json", "run.hml"}));
    // The durations add up to 10 + 64 + 1 = 75 s.
    EXPECT_NE(json.out.find(",\"durationSeconds\":75,\"column\":{\"number\":2,\"name\":\"Framerate\",\"unit\":\"FPS\","
                            "\"how\":\"name\"},\"sessions\":["),
              std::string::npos)
        << json.out;

    // Here Framerate is column 1, while it is column 2 in the other two sessions: the same name at
    // another number counts as another column.
    const std::string otherColumn = Line("00", "16:00:00", "Hardware monitoring log v1.6 ") +
                                    Line("02", "16:00:00", "Framerate ,GPU usage") + Line("80", "16:00:01", "40 ,31");
    Write("mixed.hml", kTwoSessions + otherColumn);
    const auto mixed = Cli(NoDrops({"mixed.hml"}));
    EXPECT_NE(mixed.out.find("\nColumn: varies by session\n"), std::string::npos) << mixed.out;
    const auto csv = Cli(NoDrops({"--csv", "mixed.hml"}));
    // The four column fields are left empty when the sessions differ. The added session has a
    // single row, so it brings one row and one sample but no time, and the duration stays 65 s.
    EXPECT_NE(csv.out.find("\nmixed.hml,all,07-01-2026 15:00:01,07-01-2026 16:00:01,65,6,5,0,,,,,"), std::string::npos)
        << csv.out;
}

// Frame rate and frame time a second apart, the fourth row a hitch (400 ms
// at 50 fps), the fifth's frame time unreadable.
const std::string kFrameTimes = Line("02", "15:00:00", "Framerate ,Frametime") + Line("80", "15:00:01", "50 ,20") +
                                Line("80", "15:00:02", "50 ,20") + Line("80", "15:00:03", "25 ,40") +
                                Line("80", "15:00:04", "50 ,400") + Line("80", "15:00:05", "50 ,2O");

TEST_F(CliSessions, SmoothnessInTextJsonAndCsv) {
    Write("run.hml", kFrameTimes);
    // 225 frames over 5 s: 0.1% (5 ms) and 1% (50 ms) are both reached by the 400 ms frame.
    const auto text = Cli(NoDrops({"--below", "45,60", "--percentile", "20,100", "run.hml"}));
    EXPECT_EQ(text.status, 0) << text.err;
    // The estimate is 1000 / 400 ms = 2.5 fps. The hitch share is 1 of the 4 frame times that
    // read, 25%, while the share below 45 is 1 of all 5 rows, 20%. A frame time that does not read
    // is counted and its first line given, where a bad frame rate fails the whole file.
    EXPECT_NE(text.out.find("0.1% low of rows: 25\n20% low of rows: 25\n100% low of rows: 50\n"
                            "1% low (est.): 2.5, 0.1% low (est.): 2.5, hitches: 1 rows (25%), below 45: 1 s (20% of "
                            "samples), below 60: 5 s (100% of samples)\nFrame times that do not read: 1 (first at line "
                            "6)\nColumn: 1 Framerate, by name\nFrame-time column: 2 Frametime, by name\n"),
              std::string::npos)
        << text.out;
    const auto json = Cli(NoDrops({"--json", "--percentile", "0.1", "run.hml"}));
    // Without --below the limits are 30 and 60. A percentile of 0.1 is far less than one of five
    // rows, yet it gives the lowest row, 25, and not an empty value.
    EXPECT_NE(json.out.find("\"percentiles\":[{\"percent\":0.1,\"value\":25}],\"frametimeColumn\":{\"number\":2,"
                            "\"name\":\"Frametime\",\"unit\":\"\",\"how\":\"name\"},\"estLow1\":2.5,\"estLow01\":2.5,"
                            "\"hitchRows\":1,\"hitchShare\":0.25,\"below\":[{\"fps\":30,\"seconds\":1,\"share\":0.2},"
                            "{\"fps\":60,\"seconds\":5,\"share\":1}],\"unreadableFrameTimes\":1,"
                            "\"firstUnreadableFrameTimeLine\":6"),
              std::string::npos)
        << json.out;
    const auto none = Cli(NoDrops({"--csv", "--frametime-column", "none", "--below", "59.5", "run.hml"}));
    EXPECT_NE(none.out.find(",below59.5Seconds,below59.5Share\n"), std::string::npos) << none.out;
    // With the frame-time column turned off, its fields and the figures drawn from it are empty
    // and no frame time counts as unreadable, hence the 0. All five rows lie below 59.5, which
    // gives 5 s and a share of 1.
    EXPECT_NE(none.out.find(",,,,,,,,,0,5,1\n"), std::string::npos) << none.out;
}

TEST_F(CliSessions, ListsSessionsAndColumns) {
    Write("run.hml", kTwoSessions);
    // The default drops are left on here, yet the sessions show all 3 and 2 rows: the list
    // describes the log as it is. Columns count from 1, while the log's unit lines count them from
    // 0.
    const auto run = Cli({"--list", "run.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Session 1: start 07-01-2026 15:00:01, duration 1:04, 3 rows\n  1 GPU usage (%)\n  2 Framerate (FPS)\n"
              "  3 Framerate Avg\n"
              "Session 2: start 07-01-2026 15:10:01, duration 0:01, 2 rows\n  1 GPU usage\n  2 Framerate\n"
              "  3 Framerate Avg\n");
}

TEST_F(CliSessions, FailuresOfOneFileLeaveTheOthers) {
    Write("run.hml", kTwoSessions);
    Write("bad.hml", Line("02", "15:00:00", "Framerate") + Line("80", "15:00:01", "60") + Line("80", "15:00:02", "6O"));
    // The bad file goes first, so the second is reached only if the failure does not end the run.
    // The status still tells of the failure.
    const auto run = Cli(NoDrops({"--session", "1", "bad.hml", "run.hml"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvale-cli: bad.hml: '6O' is not a valid floating point value (line 3)\n");
    // With two files each gets a heading, the failed one too. The 25 characters are both heading
    // lines and the first three letters of the session block.
    EXPECT_EQ(run.out.substr(0, 25), "== bad.hml\n== run.hml\nSes");
    // A name is a valid argument whatever it says; that no session has it shows on reading the
    // log, hence status 1 and not 2.
    const auto missing = Cli({"--column", "Power", "run.hml"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "korvale-cli: run.hml: No session of the log has a column named \"Power\"\n");
}

TEST_F(CliSessions, RejectsBadArguments) {
    // What the message must hold: the whole of it where the program words it.
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::string column = " is not auto, a column name or a column number from 1 to 2147483647 for --column";
    const std::string session = " is not all, each or a session number from 1 to 2147483647 for --session";
    // Cut to 32 bits, 4294967299 would become 3 and 4294967297 would become 1, both valid numbers,
    // so a wrapped value would pass unnoticed. 2147483648 is one past the largest int, and the
    // twenty nines do not fit in 64 bits either. A value such as "-1" is taken as the option's
    // value and refused as such, not read as another option.
    const Case cases[] = {
        {{"--column", "0", "run.hml"}, "'0'" + column},
        {{"--column=", "run.hml"}, "''" + column},
        // Numbers past an int are refused, not wrapped round to a small one.
        {{"--column", "2147483648", "run.hml"}, "'2147483648'" + column},
        {{"--column", "4294967299", "run.hml"}, "'4294967299'" + column},
        {{"--session", "0", "run.hml"}, "'0'" + session},
        {{"--session", "x", "run.hml"}, "'x'" + session},
        {{"--session", "4294967297", "run.hml"}, "'4294967297'" + session},
        {{"--session", "99999999999999999999", "run.hml"}, "'99999999999999999999'" + session},
        {{"--session"}, "--session"},
        {{"--json", "--csv", "run.hml"}, "--json and --csv cannot be used together"},
        {{"--classic", "--column", "2", "run.hml"}, "--classic takes only --drop-first, --drop-last and --json"},
        {{"--classic", "--csv", "run.hml"}, "--classic takes only --drop-first, --drop-last and --json"},
        {{"--list", "--json", "run.hml"}, "--list takes only --drop-first and --drop-last"},
        {{"--drop-last", "-1", "run.hml"}, "'-1' is not a count from 0 to 2147483647 for --drop-last"},
        {{"--drop-first", "-1s", "run.hml"}, "'-1s' is not a count from 0 to 2147483647 for --drop-first"},
        {{"--drop-first", "s", "run.hml"}, "'s' is not a count from 0 to 2147483647 for --drop-first"},
        {{"--drop-last", "10ms", "run.hml"}, "'10ms' is not a count from 0 to 2147483647 for --drop-last"},
        {{"--classic", "--drop-last", "10s", "run.hml"}, "--classic counts its drops in rows, not seconds"},
        {{"--frametime-column", "0", "run.hml"}, "'0' is not auto, none, a column name"},
        {{"--below", "30,,60", "run.hml"}, "'30,,60' is not a list of frame rates above 0"},
        {{"--below", "0", "run.hml"}, "'0' is not a list of frame rates above 0"},
        {{"--below", "29.9999", "run.hml"}, "'29.9999' is not a list of frame rates above 0"},
        {{"--percentile", "100.001", "run.hml"}, "'100.001' is not a list of percents from 0.001 to 100"},
        {{"--percentile", "-5", "run.hml"}, "'-5' is not a list of percents"},
        {{"--classic", "--below", "45", "run.hml"}, "--classic takes only --drop-first, --drop-last and --json"},
    };
    // No run.hml is written in this test, so the refusal has to come before the file is opened;
    // otherwise the status would be that of a file that failed. Nothing goes to the standard
    // output, and the usage follows the message on the error stream.
    for (const Case& c : cases) {
        const auto run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("korvale-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: korvale-cli"), std::string::npos);
    }
}

}  // namespace

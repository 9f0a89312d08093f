// korvale-cli --compare as a script sees it: sets of logs side by side in
// text, JSON and CSV, against figures worked out apart from the program, and
// the arguments and logs it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

namespace {

using korvale::test::Outcome;

// Most tests here run the program through Compare; those that need a locale, the default drops or
// a malformed command line call Cli directly.
class CliCompare : public korvale::test::CliFixture {
protected:
    // Runs with the drops off, so that the fixtures' few rows all count.
    Outcome Compare(std::vector<std::string> arguments) {
        // The fixed options go in front, so the test's own arguments keep their order, which
        // decides the order of the sets and, unless --baseline names one, the baseline.
        arguments.insert(arguments.begin(), {"--compare", "--drop-first", "0", "--drop-last", "0"});
        return Cli(arguments);
    }
};

// One session per rate list, each row holding one rate.
std::string Log(const std::vector<std::vector<std::string>>& sessions) {
    std::string text;
    // Counting from 10 keeps the minute at two digits without padding. Each session gets its own
    // minute, so the Start column tells the runs apart: the first starts at 10:10, the second at
    // 10:11.
    int minute = 10;
    for (const auto& rates : sessions) {
        const std::string stamp = "01-02-2026 10:" + std::to_string(minute++) + ":00";
        text += "00, " + stamp + ", Hardware monitoring log v1.6\r\n02, " + stamp + ", Framerate\r\n";
        // The rate is copied as text, so a test can also pass N/A. All rows of a session carry the
        // session's own time stamp.
        for (const std::string& rate : rates) text += "80, " + stamp + ", " + rate + "\r\n";
    }
    return text;
}

// The number after the first "key": at or after `from` in a JSON text.
double NumberAfter(const std::string& json, const std::string& key, size_t from = 0) {
    // The quotes and the colon belong to the search, so looking for average does not stop at
    // sensorAverage. If an earlier search failed and its npos is passed as `from`, this one finds
    // nothing either.
    const size_t at = json.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key;
    // The 3 skips the key's two quotes and its colon; strtod then stops by itself at the end of
    // the number and gives 0 for null. A missing key gives NAN, which equals nothing, so the
    // caller's comparison fails as well.
    return at == std::string::npos ? NAN : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// Finds string values only, as the opening quote is part of the search: a key that is missing or
// holds null gives an empty text. The value ends at the next quote, so it must not contain an
// escaped one.
std::string TextAfter(const std::string& json, const std::string& key, size_t from = 0) {
    const size_t at = json.find("\"" + key + "\":\"", from);
    if (at == std::string::npos) return "";
    // Skips the key, its two quotes, the colon and the quote that opens the value.
    const size_t start = at + key.size() + 4;
    return json.substr(start, json.find('"', start) - start);
}

// The ± of a set is the half width of its own interval: with two runs and a standard deviation of
// sqrt(2) it is 12.7062 * sqrt(2) / sqrt(2) = 12.71 for both sets. CV divides the deviation by the
// mean, 1.414 / 11 = 12.9%. The verdict is higher because the whole interval of the difference
// lies above 0, even though the two sets' own intervals overlap.
TEST_F(CliCompare, TextHasATablePerFigureThenTheRuns) {
    Write("a.hml", Log({{"10"}, {"12"}}));
    Write("b.hml", Log({{"20"}, {"22"}}));
    // Without --set, each file is a set named after itself, and the first one given is the
    // baseline.
    const Outcome run = Compare({"a.hml", "b.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    // se = sqrt(2), df = 2: 10 ± 4.3027 * sqrt(2) of 11, as in the library's tests.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\nMedian\n")),
              "Baseline: a.hml\n\n"
              "Average\n"
              "Set    Runs   Mean      ±     CV       Δ%  95% interval of Δ%   Verdict\n"
              "a.hml     2  11.00  12.71  12.9%\n"
              "b.hml     2  21.00  12.71   6.7%  +90.91%  [+35.59%, +146.23%]  higher");
    EXPECT_NE(run.out.find("\n\nMaximum\n"), std::string::npos);
    // 10 and 12 lie 9% from their midpoint: both are flagged.
    EXPECT_EQ(run.out.substr(run.out.find("\n\nRuns\n")),
              "\n\nRuns\n"
              "Set    File   Session  Start                Samples  Average\n"
              "a.hml  a.hml        1  01-02-2026 10:10:00        1       10  outlier\n"
              "a.hml  a.hml        2  01-02-2026 10:11:00        1       12  outlier\n"
              "b.hml  b.hml        1  01-02-2026 10:10:00        1       20\n"
              "b.hml  b.hml        2  01-02-2026 10:11:00        1       22\n");
    // Outliers are marked in the table only; they cause no warning and leave the exit status at 0.
    EXPECT_EQ(run.err, "");
}

TEST_F(CliCompare, LocaleSeparatorInTextButAFullStopInJson) {
    if (!korvale::test::HasGermanLocale()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // The mean of 10 and 12.5 is 11.25, which has a decimal part to print. The deviation of 1.768
    // gives ± 12.7062 * 1.25 = 15.88 and a CV of 15.7%.
    Write("a.hml", Log({{"10"}, {"12.5"}}));
    const Outcome text = Cli({"--compare", "--drop-first=0", "--drop-last=0", "a.hml"}, "de_DE.UTF-8");
    EXPECT_NE(text.out.find("a.hml     2  11,25  15,88  15,7%\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("2  01-02-2026 10:11:00        1     12,5  outlier\n"), std::string::npos) << text.out;
    // The same locale must not reach the JSON, where a comma separates values: 11,25 would read as
    // two of them.
    const Outcome json = Cli({"--compare", "--json", "--drop-first=0", "--drop-last=0", "a.hml"}, "de_DE.UTF-8");
    EXPECT_NE(json.out.find("\"mean\":11.25,"), std::string::npos) << json.out;
}

TEST_F(CliCompare, OutliersAndRunsWithoutSamplesAreShownNotDropped) {
    // Three runs have samples, and the outlier counts among them: (100 + 100 + 120) / 3 = 106.67.
    // The session of N/A is listed but does not enter the number of runs.
    Write("a.hml", Log({{"100"}, {"100"}, {"120"}, {"N/A"}}));
    const Outcome text = Compare({"a.hml"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("a.hml     3  106.67"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("3  01-02-2026 10:12:00        1      120  outlier\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("4  01-02-2026 10:13:00        0      N/A  no samples: Framerate is N/A in every row\n"),
              std::string::npos)
        << text.out;
    // The warning goes to standard error while the exit status stays 0, because other runs of the
    // log do have samples.
    EXPECT_EQ(text.err, "korvale-cli: a.hml: session 4 has no samples: Framerate is N/A in every row\n");

    const Outcome json = Compare({"--json", "a.hml"});
    EXPECT_NE(json.out.find("\"session\":3,\"start\":\"01-02-2026 10:12:00\",\"samples\":1,\"average\":120,"),
              std::string::npos)
        << json.out;
    // Without samples the averages and extremes are null, but the times below 30 and 60 are 0. The
    // outlier mark is null too, since there is no value to judge, and noSamples holds the reason
    // that other runs give as null.
    EXPECT_NE(json.out.find("\"samples\":0,\"average\":null,\"median\":null,\"low1\":null,\"low01\":null,"
                            "\"minimum\":null,\"maximum\":null,\"below30Seconds\":0,\"below60Seconds\":0,\"outlier\":"
                            "null,\"columnGuessed\":false,"
                            "\"noSamples\":\"Framerate is N/A in every row\"}"),
              std::string::npos)
        << json.out;
}

// Set a.hml has one run, so it has a mean but no deviation or interval, and its comparison gives a
// percentage with the verdict "one run": (60 - 30) / 30 = 100%. Set b.hml has two equal runs,
// whose deviation is a real 0 and not null.
TEST_F(CliCompare, JsonNamesEveryValueAndWritesNullWhereThereIsNone) {
    Write("a.hml", Log({{"60"}}));
    Write("b.hml", Log({{"30"}, {"30"}}));
    const Outcome run = Compare({"--json", "--baseline", "b.hml", "a.hml", "b.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string a =
        "{\"name\":\"a.hml\",\"files\":[\"a.hml\"],\"runs\":[{\"file\":\"a.hml\",\"session\":1,"
        "\"start\":\"01-02-2026 10:10:00\",\"samples\":1,\"average\":60,\"median\":60,\"low1\":60,\"low01\":60,"
        "\"minimum\":60,\"maximum\":60,\"below30Seconds\":0,\"below60Seconds\":0,\"outlier\":false,\"columnGuessed\":"
        "false,\"noSamples\":null}],"
        "\"figures\":{\"average\":{\"n\":1,"
        "\"mean\":60,\"sd\":null,"
        "\"cv\":null,\"ciLow\":null,\"ciHigh\":null},";
    // Naming the second file as the baseline does not move it: the sets keep the order of the
    // command line.
    EXPECT_EQ(run.out.rfind("{\"baseline\":\"b.hml\",\"sets\":[" + a, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\"versusBaseline\":{\"average\":{\"percent\":100,\"ciLowPercent\":null,"
                           "\"ciHighPercent\":null,\"verdict\":\"one run\"},"),
              std::string::npos);
    // With a deviation of 0 the interval shrinks to the mean itself, 30 to 30.
    EXPECT_NE(
        run.out.find("\"figures\":{\"average\":{\"n\":2,\"mean\":30,\"sd\":0,\"cv\":0,\"ciLow\":30,\"ciHigh\":30}"),
        std::string::npos);
    // The last 25 characters, line break included, close the second set. It is the baseline, so it
    // has nothing to be compared with.
    EXPECT_EQ(run.out.substr(run.out.size() - 25), "\"versusBaseline\":null}]}\n");
}

TEST_F(CliCompare, CsvHasARowPerSetAndFigure) {
    Write("a.hml", Log({{"10"}, {"12"}}));
    Write("b.hml", Log({{"20"}, {"22"}}));
    // The name of a set ends at the equals sign, so it may hold a comma. The CSV then has to quote
    // it, or the row would gain a column.
    const Outcome run = Compare({"--csv", "--set", "A,1=a.hml", "b.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Six figures and the time below 30 and 60 for each set.
    ASSERT_EQ(rows.size(), 17u);
    // The header and 8 rows for each of the two sets make 17 rows, so the second set starts at row
    // 1 + 8 = 9.
    EXPECT_EQ(rows[0], "set,baseline,figure,n,mean,sd,cv,ciLow,ciHigh,percent,ciLowPercent,ciHighPercent,verdict");
    EXPECT_EQ(rows[1].rfind("\"A,1\",yes,average,2,11,1.4142135623730951,", 0), 0u) << rows[1];
    // The baseline's row ends in four blank fields: percent, its two limits and the verdict.
    EXPECT_EQ(rows[1].substr(rows[1].size() - 4), ",,,,");
    EXPECT_EQ(rows[9].rfind("b.hml,no,average,2,21,", 0), 0u) << rows[9];
    EXPECT_EQ(rows[9].substr(rows[9].size() - 7), ",higher");
}

// A file that cannot be read fails the comparison as a whole: without --keep-going nothing is
// printed, not even the set that was read.
TEST_F(CliCompare, AFileThatFailsStopsTheComparisonUnlessToldToGoOn) {
    Write("a.hml", Log({{"60"}}));
    const Outcome stopped = Compare({"a.hml", "missing.hml"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_NE(stopped.err.find("missing.hml"), std::string::npos) << stopped.err;

    // With --keep-going the set is formed from the files that remain, and its list of files names
    // only those. The exit status still reports the failure, so a script can tell a partial result
    // from a full one.
    const Outcome kept = Compare({"--keep-going", "--set", "A=a.hml,missing.hml", "--json"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("missing.hml"), std::string::npos) << kept.err;
    EXPECT_EQ(kept.out.rfind("{\"baseline\":\"A\",\"sets\":[{\"name\":\"A\",\"files\":[\"a.hml\"],", 0), 0u)
        << kept.out;
}

TEST_F(CliCompare, SessionsOfOneLogGoToDifferentSets) {
    // The fifth session belongs to neither set. Its rate of 99 occurs in no expected figure, so
    // finding it in the output would show that an unchosen session got in.
    Write("a.hml", Log({{"10"}, {"12"}, {"20"}, {"22"}, {"99"}}));
    // The comma has two uses: it separates files, and after a colon it also separates sessions, so
    // B takes sessions 3 and 4 of a.hml. A range such as 1-2 includes both ends.
    const Outcome run = Compare({"--set", "A=a.hml:1-2", "--set", "B=a.hml:3,4"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\nMedian\n")),
              "Baseline: A\n\n"
              "Average\n"
              "Set  Runs   Mean      ±     CV       Δ%  95% interval of Δ%   Verdict\n"
              "A       2  11.00  12.71  12.9%\n"
              "B       2  21.00  12.71   6.7%  +90.91%  [+35.59%, +146.23%]  higher");
    EXPECT_NE(run.out.find("A    a.hml        2  01-02-2026 10:11:00        1       12  outlier\n"
                           "B    a.hml        3  01-02-2026 10:12:00        1       20\n"
                           "B    a.hml        4  01-02-2026 10:13:00        1       22\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("99"), std::string::npos);
}

TEST_F(CliCompare, ASessionTheLogLacksFailsAsAFileDoes) {
    Write("a.hml", Log({{"10"}, {"12"}}));
    Write("b.hml", Log({{"20"}}));
    // Session 2 exists and session 3 does not; one missing session is enough to refuse the whole
    // selection.
    const Outcome stopped = Compare({"--set", "A=a.hml:2-3", "b.hml"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "korvale-cli: a.hml: there is no session 3: the log holds 2 sessions\n");

    // The same file may appear twice in a set with different sessions. Under --keep-going only the
    // part that asks for session 3 is lost, and session 1 still makes up set A.
    const Outcome kept = Compare({"--keep-going", "--set", "A=a.hml:1,a.hml:3", "b.hml"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.out.find("A      a.hml        1  01-02-2026 10:10:00        1       10\n"), std::string::npos)
        << kept.out;
}

// A log without a frame-rate column reads column 1, as the analysis of it
// alone does: warned of, marked, and with the same exit status.
TEST_F(CliCompare, AGuessedColumnIsWarnedOfAndMarked) {
    Write("a.hml", Log({{"73"}}));
    // Only the first session lacks a frame-rate column, so the guess is made session by session:
    // 40 is a temperature read from column 1, while 70 is a true rate from the second session.
    Write("t.hml",
          "00, 01-02-2026 10:10:00, Hardware monitoring log v1.6\r\n"
          "02, 01-02-2026 10:10:00, GPU temperature\r\n"
          "80, 01-02-2026 10:10:00, 40\r\n"
          "00, 01-02-2026 10:11:00, Hardware monitoring log v1.6\r\n"
          "02, 01-02-2026 10:11:00, Framerate\r\n"
          "80, 01-02-2026 10:11:00, 70\r\n");
    // The expected status is taken from the program's own analysis of the log, so the test asks
    // for agreement between the two ways of running and not for a fixed number.
    const int alone = Cli({"--drop-first=0", "--drop-last=0", "t.hml"}).status;
    const Outcome text = Compare({"a.hml", "t.hml"});
    EXPECT_EQ(text.status, alone) << text.err;
    EXPECT_EQ(text.err,
              "korvale-cli: t.hml: session 1: no frame-rate column found: read column 1, GPU temperature; choose the "
              "column with --column\n");
    // The two runs lie 15 from their midpoint of 55, or 27%, so both are outliers; the note about
    // the column is added to the mark and does not replace it.
    EXPECT_NE(text.out.find("t.hml  t.hml        1  01-02-2026 10:10:00        1       40  outlier, column 1 guessed\n"
                            "t.hml  t.hml        2  01-02-2026 10:11:00        1       70  outlier\n"),
              std::string::npos)
        << text.out;

    const Outcome json = Compare({"--json", "a.hml", "t.hml"});
    EXPECT_EQ(json.status, alone);
    EXPECT_NE(json.out.find("\"session\":1,\"start\":\"01-02-2026 10:10:00\",\"samples\":1,\"average\":40,"),
              std::string::npos);
    // The single row of 40 counts as one second below 60. The figures are worked out as if it were
    // a frame rate, and columnGuessed tells the reader that it may not be one.
    EXPECT_NE(json.out.find(
                  "\"maximum\":40,\"below30Seconds\":0,\"below60Seconds\":1,\"outlier\":true,\"columnGuessed\":true,"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(
                  "\"maximum\":70,\"below30Seconds\":0,\"below60Seconds\":0,\"outlier\":true,\"columnGuessed\":false,"),
              std::string::npos);
}

// A log whose chosen runs all lack samples exits as the log alone does.
TEST_F(CliCompare, RunsWithoutSamplesGiveTheExitStatusOfTheLogAlone) {
    Write("some.hml", Log({{"60"}, {"N/A"}}));
    Write("none.hml", Log({{"N/A"}, {"N/A"}}));
    struct Case {
        std::vector<std::string> alone;
        std::vector<std::string> compared;
        int status;
    };
    // One run with samples keeps a log at 0. If the chosen runs of a log all lack them, the status
    // is 3, even in the last case, where the other log of the comparison does have samples.
    const Case cases[] = {
        {{"some.hml"}, {"some.hml"}, 0},
        {{"--session", "2", "some.hml"}, {"--set", "A=some.hml:2", "--set", "B=none.hml:1"}, 3},
        {{"none.hml"}, {"some.hml", "none.hml"}, 3},
    };
    for (const Case& c : cases) {
        // Copied because the cases are constant and the drops have to be added. Compare adds the
        // same drops itself, so both runs read the same rows.
        std::vector<std::string> alone = c.alone;
        alone.insert(alone.begin(), {"--drop-first=0", "--drop-last=0"});
        EXPECT_EQ(Cli(alone).status, c.status) << alone.back();
        const Outcome compared = Compare(c.compared);
        EXPECT_EQ(compared.status, c.status) << compared.err;
        // The table of runs is printed even with status 3, so the reader can see which runs had no
        // samples.
        EXPECT_NE(compared.out.find("Runs\n"), std::string::npos);
    }
}

TEST_F(CliCompare, ASetWithoutRunsIsNamed) {
    Write("a.hml", Log({{"60"}}));
    // The log has a session header and no data line, so it is read without failing and still gives
    // the set no run. That is refused with status 2, and the set is called by its given name, not
    // by its file.
    Write("empty.hml", "00, 01-02-2026 10:00:00, Hardware monitoring log v1.6\r\n");
    const Outcome run = Compare({"--set", "Quiet=empty.hml", "a.hml"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No data lines found in empty.hml\nkorvale-cli: The set 'Quiet' holds no run\n");
}

// None of the files named here is written, yet the exit status is 2 and not the 1 of a file that
// fails: these mistakes are found from the arguments alone, before a log is needed.
TEST_F(CliCompare, RejectsSetsItCannotTellApart) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // This ending is shared by the malformed sets; where a more exact reason is known, the program
    // adds it after a colon.
    const std::string syntax = " is not NAME=FILE[:SESSIONS][,FILE...] for --set";
    const std::string kCompareTakes =
        "--compare takes only --column, --frametime-column, --below, --percentile, --drop-first, --drop-last, "
        "--json, --csv, --set, --baseline, --compare-sensor and --keep-going";
    // A run may belong to one set only, or it would be compared with itself. The clash is found
    // between two lists of sessions, between a session and the whole file, and between two whole
    // files. A bare file name is also the name of its set, so it can clash with a name given by
    // --set.
    const Case cases[] = {
        {{"--compare", "--set", "A"}, "'A'" + syntax},
        {{"--compare", "--set", "=a.hml"}, "'=a.hml'" + syntax},
        {{"--compare", "--set", "A="}, "'A='" + syntax},
        {{"--compare", "--set", "A=a.hml,,b.hml"}, "'A=a.hml,,b.hml'" + syntax + ": a file name is empty"},
        {{"--compare", "--set", "A=a.hml,"}, "'A=a.hml,'" + syntax + ": a file name is empty"},
        {{"--compare", "--set", "A=a.hml:3-1"}, "'A=a.hml:3-1'" + syntax + ": a.hml: the sessions 3-1 run backwards"},
        {{"--compare", "--set", "A=a.hml:0"}, "a.hml: there is no session 0: sessions count from 1"},
        {{"--compare", "--set", "A=a.hml:1-2", "--set", "B=b.hml,a.hml:2"},
         "session 2 of 'a.hml' is in the sets 'A' and 'B'"},
        {{"--compare", "--set", "A=a.hml:1", "a.hml"}, "session 1 of 'a.hml' is in the sets 'A' and 'a.hml'"},
        {{"--compare", "--baseline", "Z", "a.hml"}, "--baseline names no set: 'Z'"},
        {{"--compare", "--set", "A=a.hml", "--set", "B=b.hml,a.hml"}, "the file 'a.hml' is in two sets"},
        {{"--compare", "--set", "A=a.hml", "--set", "A=b.hml"}, "the set name 'A' is given twice"},
        {{"--compare", "--set", "b.hml=a.hml", "b.hml"}, "the set name 'b.hml' is given twice"},
        {{"--compare", "--set"}, "--set"},
        {{"--compare"}, "no log file given"},
        {{"--set", "A=a.hml"}, "--set, --baseline, --compare-sensor and --keep-going need --compare"},
        {{"--keep-going", "a.hml"}, "--set, --baseline, --compare-sensor and --keep-going need --compare"},
        {{"--compare-sensor", "Power", "a.hml"}, "--set, --baseline, --compare-sensor and --keep-going need --compare"},
        {{"--compare", "--compare-sensor=", "a.hml"}, "'' is not a column name for --compare-sensor"},
        {{"--compare", "--classic", "a.hml"}, "--classic and --compare cannot be used together"},
        {{"--compare", "--session", "1", "a.hml"}, kCompareTakes},
    };
    for (const Case& c : cases) {
        const Outcome run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_EQ(run.out, "");
        // The message has to start with the program's name, and the expected text may stand
        // anywhere after it.
        EXPECT_EQ(run.err.rfind("korvale-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

// One session per list of rows a second apart, each row a frame rate and a frame time.
std::string FrameTimeLog(const std::vector<std::vector<std::pair<int, int>>>& sessions) {
    std::string text;
    int minute = 10;
    for (const auto& rows : sessions) {
        // The stamp ends with the tens digit of the seconds. The header lines add a 0, and each
        // row adds its own number from 1, so a session can hold at most nine rows; a tenth would
        // give three digits.
        const std::string stamp = "01-02-2026 10:" + std::to_string(minute++) + ":0";
        text += "00, " + stamp + "0, Hardware monitoring log v1.6\r\n02, " + stamp + "0, Framerate, Frametime\r\n";
        int second = 0;
        for (const auto& [rate, time] : rows)
            text += "80, " + stamp + std::to_string(++second) + ", " + std::to_string(rate) + ", " +
                    std::to_string(time) + "\r\n";
    }
    return text;
}

// The figures chosen by --below and --percentile, and those that need frame times, are checked for
// the single runs, for the sets and in all three output formats.
TEST_F(CliCompare, TheSmoothnessFiguresJoinTheComparison) {
    // Set A: a run with a 400 ms hitch (frame times average 120 ms) and one
    // without; each has one row below 45 and its 20% low of rows (the lowest
    // of four) at 25 and 40. Set B: one steady run at 60.
    Write("a.hml", FrameTimeLog({{{50, 20}, {50, 20}, {25, 40}, {50, 400}}, {{50, 20}, {40, 25}, {50, 20}, {50, 20}}}));
    Write("b.hml", FrameTimeLog({{{60, 16}, {60, 16}, {60, 16}, {60, 16}}}));
    const std::vector<std::string> options = {"--below", "45",      "--percentile", "20",
                                              "--set",   "A=a.hml", "--set",        "B=b.hml"};
    std::vector<std::string> arguments = options;
    arguments.push_back("--json");
    const Outcome json = Compare(arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    struct Expected {
        std::string key;
        double a1, a2, b;
    };
    // One hitch in four rows is 25%. The rows are a second apart, so the one row below 45 counts
    // as 1 second. The columns are the two runs of set A and the run of set B.
    const Expected figures[] = {
        {"hitchPercent", 25, 0, 0},
        {"below45Seconds", 1, 1, 0},
        {"low20Percent", 25, 40, 60},
    };
    // Set B has a single session, so the first session 2 in the output is the second run of set A.
    // The two positions split the text into the parts searched below, and the assertion makes sure
    // that they come in that order.
    const size_t a2 = json.out.find("\"session\":2,");
    const size_t b = json.out.find("{\"name\":\"B\"");
    ASSERT_LT(a2, b);
    for (const Expected& figure : figures) {
        // A set's runs are written before its figures, so the first match from each position is
        // the value of a run and not the set's summary.
        EXPECT_EQ(NumberAfter(json.out, figure.key), figure.a1) << figure.key;
        EXPECT_EQ(NumberAfter(json.out, figure.key, a2), figure.a2) << figure.key;
        EXPECT_EQ(NumberAfter(json.out, figure.key, b), figure.b) << figure.key;
        // The same key names a number in a run and an object in the set's figures; the object's
        // opening tells them apart. For the hitches its mean is (25 + 0) / 2 = 12.5.
        const size_t spreadA = json.out.find("\"" + figure.key + "\":{\"n\":");
        EXPECT_EQ(NumberAfter(json.out, "mean", spreadA), (figure.a1 + figure.a2) / 2) << figure.key;
        EXPECT_EQ(NumberAfter(json.out, "mean", json.out.find("\"" + figure.key + "\":{\"n\":", b)), figure.b);
    }
    // The estimated lows are each run's as the analysis of its session alone gives them.
    for (const auto& [file, session, at] :
         {std::tuple{"a.hml", "1", size_t{0}}, std::tuple{"a.hml", "2", a2}, std::tuple{"b.hml", "1", b}}) {
        // The drops are turned off here as Compare does it, otherwise the two analyses would read
        // different rows. The values are compared exactly, because both are expected to come from
        // the same calculation.
        const Outcome alone = Cli({"--json", "--drop-first=0", "--drop-last=0", "--session", session, file});
        for (const char* key : {"estLow1", "estLow01"})
            EXPECT_EQ(NumberAfter(json.out, key, at), NumberAfter(alone.out, key)) << file << session << key;
    }

    const Outcome text = Compare(options);
    for (const char* label : {"\n\n1% low (est.)\n", "\n\n0.1% low (est.)\n", "\n\nHitches, % of rows\n",
                              "\n\nSeconds below 45 FPS\n", "\n\n20% low of rows\n"})
        EXPECT_NE(text.out.find(label), std::string::npos) << label << text.out;
    // A has the lows 25 and 40: the mean is 32.5, the deviation 10.61 and the half width 12.7062 *
    // 7.5 = 95.30. B has one run, so it shows its mean and the change, 60 / 32.5 = +84.62%, with
    // the columns for the spread left blank.
    EXPECT_NE(text.out.find("20% low of rows\n"
                            "Set  Runs   Mean      ±     CV       Δ%  95% interval of Δ%  Verdict\n"
                            "A       2  32.50  95.30  32.6%\n"
                            "B       1  60.00                +84.62%                      one run\n"),
              std::string::npos)
        << text.out;

    // The format was added last, so replacing the last argument switches to CSV and keeps the sets
    // and options.
    arguments.back() = "--csv";
    const Outcome csv = Compare(arguments);
    // B has no time below 45 where A has 1 second, which is a change of -100%. The four blanks
    // before it are the deviation, the CV and the interval that one run cannot give.
    EXPECT_NE(csv.out.find("\nB,no,below45Seconds,1,0,,,,,-100,,,one run\n"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\nA,yes,low20Percent,2,32.5,"), std::string::npos) << csv.out;

    // Without a frame-time column, the figures that need one are left out.
    arguments.push_back("--frametime-column=none");
    const Outcome without = Compare(arguments);
    EXPECT_EQ(without.out.find("estLow1"), std::string::npos);
    EXPECT_EQ(without.out.find("hitchPercent"), std::string::npos);
    // The time below 45 needs only the frame rate and the rows' times, so it stays.
    EXPECT_NE(without.out.find("below45Seconds"), std::string::npos);
}

// One session per list of rows, each row a frame rate and a "GPU
// temperature" value; a session given no rows at all has a header without
// the sensor and a row at 60.
std::string SensorLog(const std::vector<std::vector<std::pair<std::string, std::string>>>& sessions) {
    std::string text;
    int minute = 10;
    for (const auto& rows : sessions) {
        const std::string stamp = "01-02-2026 10:" + std::to_string(minute++) + ":00";
        text += "00, " + stamp + ", Hardware monitoring log v1.6\r\n";
        // An empty list still has to give a run, or the session would not show that its sensor is
        // missing. It therefore gets one row with a rate and no sensor column.
        if (rows.empty()) {
            text += "02, " + stamp + ", Framerate\r\n80, " + stamp + ", 60\r\n";
            continue;
        }
        text += "02, " + stamp + ", Framerate, GPU temperature\r\n";
        // Both values are text, so a test can give N/A or a word that is not a number.
        for (const auto& [rate, sensor] : rows) text += "80, " + stamp + ", " + rate + ", " + sensor + "\r\n";
    }
    return text;
}

TEST_F(CliCompare, ASensorsAverageIsComparedAsTheFrameRatesIs) {
    // Run averages of the sensor: A 71 and 75 (N/A passed over), B 80 and 84
    // (a value that does not read passed over).
    Write("a.hml", SensorLog({{{"60", "70"}, {"60", "72"}}, {{"60", "74"}, {"60", "N/A"}, {"60", "76"}}}));
    Write("b.hml", SensorLog({{{"70", "80"}}, {{"70", "84"}, {"70", "abc"}}}));
    const std::vector<std::string> sets = {"--compare-sensor", "GPU temperature", "--set",
                                           "A=a.hml",          "--set",           "B=b.hml"};
    std::vector<std::string> arguments = sets;
    const Outcome text = Compare(arguments);
    EXPECT_EQ(text.status, 0) << text.err;
    // The value abc is passed over without a warning, just as N/A is.
    EXPECT_EQ(text.err, "");
    // Means 73 and 82, sd sqrt(8) each: ± 12.7062 * sqrt(8) / sqrt(2) = 25.41,
    // CV 3.9% and 3.4%; Welch's 2 degrees of freedom give 9 ± 4.3027 * sqrt(8)
    // = [-3.17, 21.17], as a percentage of 73.
    const size_t table = text.out.find("\n\nGPU temperature average\n");
    ASSERT_NE(table, std::string::npos) << text.out;
    // The text is cut from the blank line before this table to the next blank line, so the whole
    // table is compared. Although B's mean is higher, the interval reaches from below 0 to above
    // it, and so the verdict is no clear difference.
    EXPECT_EQ(text.out.substr(table, text.out.find("\n\n", table + 2) - table),
              "\n\nGPU temperature average\n"
              "Set  Runs   Mean      ±    CV       Δ%  95% interval of Δ%  Verdict\n"
              "A       2  73.00  25.41  3.9%\n"
              "B       2  82.00  25.41  3.4%  +12.33%  [-4.34%, +29.00%]   no clear difference");
    // After the frame rate's six figures.
    EXPECT_LT(text.out.find("\n\nMaximum\n"), table);
    // Samples counts the frame rate's values, not the sensor's: the second run of A shows 3
    // although its average of 75 comes from only 74 and 76.
    EXPECT_NE(text.out.find("Set  File   Session  Start                Samples  Average  GPU temperature\n"
                            "A    a.hml        1  01-02-2026 10:10:00        2       60               71\n"
                            "A    a.hml        2  01-02-2026 10:11:00        3       60               75\n"
                            "B    b.hml        1  01-02-2026 10:10:00        1       70               80\n"
                            "B    b.hml        2  01-02-2026 10:11:00        2       70               84\n"),
              std::string::npos)
        << text.out;

    arguments.push_back("--json");
    const Outcome json = Compare(arguments);
    EXPECT_EQ(json.status, 0) << json.err;
    // The sensor's name stands once at the top, and the runs and figures use the fixed key
    // sensorAverage whatever the sensor is called.
    EXPECT_EQ(json.out.rfind("{\"baseline\":\"A\",\"sensor\":\"GPU temperature\",\"sets\":", 0), 0u) << json.out;
    EXPECT_NE(
        json.out.find(
            "\"maximum\":60,\"sensorAverage\":75,\"below30Seconds\":0,\"below60Seconds\":0,\"sensorInLog\":true,"),
        std::string::npos);
    const size_t b = json.out.find("{\"name\":\"B\"");
    // Starting from set B and asking for the object skips the averages of B's single runs, which
    // have the same key.
    const size_t spread = json.out.find("\"sensorAverage\":{\"n\":", b);
    EXPECT_EQ(NumberAfter(json.out, "n", spread), 2);
    EXPECT_EQ(NumberAfter(json.out, "mean", spread), 82);
    EXPECT_NEAR(NumberAfter(json.out, "sd", spread), std::sqrt(8.0), 1e-12);
    // The standard error is sqrt(8) / sqrt(2) = 2, so the half width is the t value for one degree
    // of freedom times 2.
    EXPECT_NEAR(NumberAfter(json.out, "ciLow", spread), 82 - 12.7062047361747 * 2, 1e-9);
    const size_t versus = json.out.find("\"sensorAverage\":{\"percent\":", b);
    // The difference of 9 as a percentage of the baseline's 73 is 12.33. Its standard error is
    // sqrt(8 / 2 + 8 / 2) = sqrt(8), which sets the upper limit below.
    EXPECT_NEAR(NumberAfter(json.out, "percent", versus), 900.0 / 73, 1e-9);
    EXPECT_NEAR(NumberAfter(json.out, "ciHighPercent", versus), (9 + 4.30265272974946 * std::sqrt(8.0)) / 73 * 100,
                1e-6);

    arguments.back() = "--csv";
    const Outcome csv = Compare(arguments);
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("\nA,yes,sensorAverage,2,73,2.8284271247461903,"), std::string::npos) << csv.out;
    const size_t sensorRow = csv.out.rfind("\nB,no,sensorAverage,");
    // The whole row is compared, with the line breaks on both sides, so an extra field fails. The
    // CV is a fraction here, 2.828 / 82 = 0.0345, while the changes against the baseline are
    // percentages.
    EXPECT_EQ(csv.out.substr(sensorRow, csv.out.find('\n', sensorRow + 1) + 1 - sensorRow),
              "\nB,no,sensorAverage,2,82,2.8284271247461903,0.034493013716416956,56.58759052765061,107.4124094723494,"
              "12.32876712328767,-4.342109163269338,28.999643409844683,no clear difference\n");
}

TEST_F(CliCompare, ARunWithoutTheSensorSaysSoAndIsLeftOutOfItsAverage) {
    // Session 2 of a.hml has no such column, nor has c.hml at all.
    Write("a.hml", SensorLog({{{"60", "70"}}, {}, {{"60", "74"}}}));
    Write("c.hml", Log({{"60"}}));
    // A missing sensor is reported for the session when other sessions of the log have it, and
    // once for the whole log when none does. Neither is an error as long as one log has the
    // sensor.
    const Outcome text = Compare({"--compare-sensor", "GPU temperature", "a.hml", "c.hml"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err,
              "The sensor 'GPU temperature' is not in session 2 of a.hml: the run is left out of the sensor's "
              "average\n"
              "The sensor 'GPU temperature' is not in c.hml: its runs are left out of the sensor's average\n");
    // The two runs with the sensor, 70 and 74, give 72. Their number is 2 and not 3, so the run
    // without it does not count as a zero. A set with no value at all shows N/A and has no change
    // or verdict.
    EXPECT_NE(text.out.find("GPU temperature average\n"
                            "Set    Runs   Mean      ±    CV  Δ%  95% interval of Δ%  Verdict\n"
                            "a.hml     2  72.00  25.41  3.9%\n"
                            "c.hml     0    N/A\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("a.hml  a.hml        2  01-02-2026 10:11:00        1       60       not in log\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("c.hml  c.hml        1  01-02-2026 10:10:00        1       60       not in log\n"),
              std::string::npos)
        << text.out;

    const Outcome json = Compare({"--json", "--compare-sensor", "GPU temperature", "a.hml", "c.hml"});
    // A sensorInLog of false explains the null: the column is missing, as opposed to being there
    // without a readable value.
    EXPECT_NE(json.out.find("\"sensorAverage\":null,\"below30Seconds\":0,\"below60Seconds\":0,\"sensorInLog\":false,"),
              std::string::npos)
        << json.out;
    // Here the null is in the figures of c.hml, which the object after below30Seconds shows; in a
    // run that key holds a plain number.
    EXPECT_NE(json.out.find("\"sensorAverage\":null,\"below30Seconds\":{\"n\":"), std::string::npos) << json.out;
}

TEST_F(CliCompare, ASensorNoLogHasIsAnError) {
    Write("a.hml", SensorLog({{{"60", "70"}}}));
    Write("c.hml", Log({{"60"}}));
    // The message lists c.hml first: sets given by --set come before the bare files, wherever they
    // stand among the arguments.
    const Outcome run = Compare({"--compare-sensor", "Power", "a.hml", "--set", "C=c.hml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvale-cli: no log has a column named 'Power' (c.hml, a.hml); --list shows a log's columns\n");
}

// With the drops on, a run's sensor average is the one --sensors reports.
TEST_F(CliCompare, ASensorsRunAverageIsTheSensorsAnalysisAverage) {
    std::string log =
        "00, 01-02-2026 10:10:00, Hardware monitoring log v1.6\r\n"
        "02, 01-02-2026 10:10:00, Framerate, GPU temperature\r\n";
    // The thirty rows are one second apart, from 00 to 29. The sensor values go up and down
    // between 40.5 and 56.5 instead of rising steadily, so dropping the wrong rows is likely to
    // change their average.
    for (int i = 0; i < 30; ++i)
        log += "80, 01-02-2026 10:10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ", " +
               std::to_string(50 + i) + ", " + std::to_string(40 + i * i % 17) + ".5\r\n";
    Write("a.hml", log);
    // One drop is in seconds and the other in rows, so both kinds are covered: 3 s takes the rows
    // at 0, 1 and 2 s, the last four go too, and 30 - 3 - 4 = 23 remain.
    const std::vector<std::string> drops = {"--drop-first", "3s", "--drop-last", "4"};
    std::vector<std::string> arguments = {"--sensors", "--json", "a.hml"};
    arguments.insert(arguments.end(), drops.begin(), drops.end());
    const Outcome sensors = Cli(arguments);
    ASSERT_EQ(sensors.status, 0) << sensors.err;
    // The search starts at the sensor's name, as the other columns have the same keys for their
    // samples and averages.
    const size_t column = sensors.out.find("\"name\":\"GPU temperature\"");
    EXPECT_EQ(NumberAfter(sensors.out, "samples", column), 23);
    const double expected = NumberAfter(sensors.out, "average", column);
    arguments = {"--compare", "--json", "--compare-sensor", "GPU temperature", "a.hml"};
    arguments.insert(arguments.end(), drops.begin(), drops.end());
    const Outcome compared = Cli(arguments);
    ASSERT_EQ(compared.status, 0) << compared.err;
    // The sensor's values are all above 40, so this shows that a real average was read; a null
    // would have been read as 0, and two zeros would agree below.
    EXPECT_GT(expected, 40);
    EXPECT_EQ(NumberAfter(compared.out, "sensorAverage"), expected);
}

// The shared five-session log, one file per session: what a spreadsheet
// gives from the five session averages that korvale-cli --json reports.
TEST_F(CliCompare, FiveRealRunsInTwoSetsGiveTheSpreadsheetsFigures) {
    const std::filesystem::path log = std::filesystem::path(KORVALE_REAL_LOGS_DIR) / "multi-session-5runs.hml";
    if (!std::filesystem::exists(log)) GTEST_SKIP() << log << " is absent (real logs are not part of the repo)";

    // Binary mode keeps the log's own carriage returns, and the loop puts back the line feed that
    // getline removes, so the pieces hold the lines as they were.
    std::ifstream in(log, std::ios::binary);
    std::vector<std::string> runs;
    for (std::string line; std::getline(in, line);) {
        // A line that starts with 00 opens a new session. The test for an empty list gives lines
        // before the first header a place to go, so that back() below is valid.
        if (line.starts_with("00,") || runs.empty()) runs.emplace_back();
        runs.back() += line + "\n";
    }
    ASSERT_EQ(runs.size(), 5u);
    // The files are named run1 to run5, with no extension.
    for (size_t i = 0; i < runs.size(); ++i) Write("run" + std::to_string(i + 1), runs[i]);

    const Outcome whole = Cli({"--json", log.string()});
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::vector<double> averages;
    // Each session's own average is the first after its count of short rows.
    for (size_t at = whole.out.find("\"shortRows\":"); at != std::string::npos;
         at = whole.out.find("\"shortRows\":", at + 1))
        averages.push_back(NumberAfter(whole.out, "average", at));
    ASSERT_EQ(averages.size(), 5u);

    // The runs cut into files of their own, and chosen from the one log by session.
    const std::string file = log.string();
    for (const bool cut : {true, false}) {
        // Both ways must give the same figures: five files with one session each, or one file with
        // five sessions. In both, A holds the first two runs and B the last three.
        const Outcome run =
            cut ? Cli({"--compare", "--json", "--set", "A=run1,run2", "--set", "B=run3,run4,run5"})
                : Cli({"--compare", "--json", "--set", "A=" + file + ":1-2", "--set", "B=" + file + ":3-5"});
        SCOPED_TRACE(cut ? "cut" : "chosen");
        ASSERT_EQ(run.status, 0) << run.err;
        const size_t b = run.out.find("{\"name\":\"B\"");
        ASSERT_NE(b, std::string::npos);
        for (size_t i = 0; i < 5; ++i) {
            const std::string number = std::to_string(i + 1);
            // In the cut files every session is number 1, so the file name finds the run; in the
            // single log the file is the same throughout, so the session number does.
            const size_t at = run.out.find(cut ? "\"file\":\"run" + number : "\"session\":" + number + ",");
            // The first two runs have to stand before set B and the other three after its start.
            // This also catches a run that was not found, as npos is not before B.
            EXPECT_EQ(at < b, i < 2) << number;
            EXPECT_EQ(NumberAfter(run.out, "average", at), averages[i]);
        }

        // Mean, sample sd and the t interval, as AVERAGE, STDEV.S and T.INV.2T(0.05, n - 1) give them.
        struct Expected {
            double mean, sd, t;
        };
        const double meanA = (averages[0] + averages[1]) / 2;
        const double meanB = (averages[2] + averages[3] + averages[4]) / 3;
        // A has two runs, so the squares are divided by n - 1 = 1, and the t value is that of one
        // degree of freedom.
        const Expected a{meanA, std::sqrt((std::pow(averages[0] - meanA, 2) + std::pow(averages[1] - meanA, 2)) / 1),
                         12.7062047361747};
        // B has three runs: the squares are divided by 2, with the t value of two degrees of
        // freedom.
        const Expected e{meanB,
                         std::sqrt((std::pow(averages[2] - meanB, 2) + std::pow(averages[3] - meanB, 2) +
                                    std::pow(averages[4] - meanB, 2)) /
                                   2),
                         4.30265272974946};
        const size_t figuresA = run.out.find("\"figures\":{\"average\":");
        const size_t figuresB = run.out.find("\"figures\":{\"average\":", b);
        for (const auto& [expected, at, n] : {std::tuple{a, figuresA, 2.0}, std::tuple{e, figuresB, 3.0}}) {
            EXPECT_EQ(NumberAfter(run.out, "n", at), n);
            EXPECT_NEAR(NumberAfter(run.out, "mean", at), expected.mean, 1e-9);
            EXPECT_NEAR(NumberAfter(run.out, "sd", at), expected.sd, 1e-9);
            // The half width is t * sd / sqrt(n). With three runs of deviation 1 it would be
            // 4.3027 / 1.732 = 2.48.
            const double half = expected.t * expected.sd / std::sqrt(n);
            EXPECT_NEAR(NumberAfter(run.out, "ciLow", at), expected.mean - half, 1e-6);
            EXPECT_NEAR(NumberAfter(run.out, "ciHigh", at), expected.mean + half, 1e-6);
        }

        // Welch: the interval stands around the difference, as wide as the t of the
        // Welch-Satterthwaite degrees of freedom makes it (between the table's
        // values for the whole numbers around them).
        const size_t versus = run.out.find("\"versusBaseline\":{\"average\":", b);
        const double percent = NumberAfter(run.out, "percent", versus);
        const double low = NumberAfter(run.out, "ciLowPercent", versus);
        const double high = NumberAfter(run.out, "ciHighPercent", versus);
        EXPECT_NEAR(percent, (meanB - meanA) / meanA * 100, 1e-9);
        EXPECT_NEAR((low + high) / 2, percent, 1e-9);
        // The squared standard errors of the two means, each the variance divided by the number of
        // runs; their sum is the square of the standard error of the difference.
        const double sa = a.sd * a.sd / 2, sb = e.sd * e.sd / 3;
        // The divisors 1 and 2 are the runs of each set less one. The result lies between the
        // smaller of the two and their sum, so between 1 and 3, wherever the spread comes from.
        const double degrees = (sa + sb) * (sa + sb) / (sa * sa / 1 + sb * sb / 2);
        // Works back from the printed interval to the t value used: half its width, divided by the
        // standard error as a percentage of the baseline's mean.
        const double t = (high - low) / 2 / (std::sqrt(sa + sb) / meanA * 100);
        // The index is the number of degrees of freedom. Entry 0 only fills the place, and the two
        // assertions that follow keep the index from 1 to 3.
        const double table[] = {0, 12.7062047361747, 4.30265272974946, 3.18244630528371};
        ASSERT_GE(degrees, 1);
        ASSERT_LE(degrees, 3);
        // The t value falls as the degrees rise, so the whole number below gives the upper bound
        // and the one above gives the lower. With 2.4 degrees, t must lie between 3.182 and 4.303.
        // With a whole number both bounds are the same entry, which the tolerance allows for.
        EXPECT_LE(t, table[static_cast<int>(std::floor(degrees))] + 1e-9);
        EXPECT_GE(t, table[static_cast<int>(std::ceil(degrees))] - 1e-9);
        // The verdict follows from the interval alone: it names a direction only if 0 lies
        // outside. It is derived here from the printed limits, so the test holds for whichever
        // result the log gives.
        const std::string verdict = low > 0 ? "higher" : high < 0 ? "lower" : "no clear difference";
        EXPECT_EQ(TextAfter(run.out, "verdict", versus), verdict);
    }
}

}  // namespace

// korvale-cli --sensors: its text block, JSON keys and CSV rows on a small
// log whose dip falls on a power limit, and the options it refuses.

#include <string>

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"
#include "tests/support/session_log_builder.h"

namespace korvale::test {
namespace {

// 20 rows at 60 fps but one at 20, where the card sat at its power limit
// with its usage 20 points lower.
std::string PowerLimitedLog() {
    // Row 5, counted from 0, is the single dip, and the averages expected below follow from it:
    // (19 × 60 + 20) / 20 = 58 fps, (19 × 90 + 70) / 20 = 89 for the usage and 1 / 20 = 0.05 for
    // the limit.
    std::string text = SessionStart() + Names({"Framerate", "GPU usage", "Power limit"});
    for (int r = 0; r < 20; ++r) text += Data({r == 5 ? "20" : "60", r == 5 ? "70" : "90", r == 5 ? "1" : "0"});
    return text;
}

class CliSensors : public CliFixture {};

TEST_F(CliSensors, TextTableLimitsAndDips) {
    Write("run.hml", PowerLimitedLog());
    // Both drops are set to 0 so that all 20 rows count; a default drop would change the samples
    // and averages.
    const auto run = Cli({"--sensors", "--drop-first", "0", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The block is compared down to the end of the output, so anything printed after the dips line
    // fails the test too.
    const std::string block = run.out.substr(run.out.find("\nSensors of all sessions:"));
    // The bracketed change is measured against the average of all rows, 20 - 58 = -38, while the
    // Dips line sets the dip against the other rows, 70 against 90.
    EXPECT_EQ(block,
              "\nSensors of all sessions:\n"
              "#  Name         Unit  Samples  Min   Avg  Max  Median  During dips\n"
              "1  Framerate               20   20    58   60      60     20 (-38)\n"
              "2  GPU usage               20   70    89   90      90     70 (-19)\n"
              "3  Power limit             20    0  0.05    1       0    1 (+0.95)\n"
              "Limits: Power limit 5.0% of 20 rows\n"
              "Dips: 1 rows: loading or waiting moments (GPU usage: 70.0% over the dips, 90.0% over the rest); "
              "Power limit: 100.0% of dip rows, 0.0% of the rest\n");
}

TEST_F(CliSensors, JsonKeysAndCsvRows) {
    Write("run.hml", PowerLimitedLog());
    const auto json = Cli({"--sensors", "--json", "--drop-first", "0", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(json.status, 0) << json.err;
    // The pooled dips carry a null threshold; the session's own figure is looked for separately
    // below.
    EXPECT_NE(json.out.find("\"limits\":[{\"name\":\"Power limit\",\"share\":0.05}],\"dips\":{\"rows\":1,"
                            "\"threshold\":null,\"finding\":\"loading or waiting moments"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"sensors\":[{\"number\":1,\"name\":\"Framerate\",\"unit\":\"\",\"samples\":20,"
                            "\"unreadable\":0,\"firstUnreadableLine\":null,\"minimum\":20,\"average\":58,"
                            "\"maximum\":60,\"median\":60,\"dipAverage\":20}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"threshold\":20,"), std::string::npos) << "the session's own threshold";
    const auto csv = Cli({"--sensors", "--csv", "--drop-first", "0", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // With one session in the log, the "all" rows must repeat the figures of session 1.
    EXPECT_EQ(csv.out,
              "file,session,number,name,unit,samples,unreadable,minimum,average,maximum,median,dipAverage\n"
              "run.hml,1,1,Framerate,,20,0,20,58,60,60,20\n"
              "run.hml,1,2,GPU usage,,20,0,70,89,90,90,70\n"
              "run.hml,1,3,Power limit,,20,0,0,0.05,1,0,1\n"
              "run.hml,all,1,Framerate,,20,0,20,58,60,60,20\n"
              "run.hml,all,2,GPU usage,,20,0,70,89,90,90,70\n"
              "run.hml,all,3,Power limit,,20,0,0,0.05,1,0,1\n");
}

// The log exists and is readable, so status 2 comes from the pair of options, not from the file.
TEST_F(CliSensors, RefusedBesideOtherModes) {
    Write("run.hml", PowerLimitedLog());
    for (const char* other : {"--classic", "--list", "--compare"}) {
        const auto run = Cli({"--sensors", other, "run.hml"});
        EXPECT_EQ(run.status, 2) << other << ": " << run.out;
    }
}

}  // namespace
}  // namespace korvale::test

// korvale-cli run as a script would run it: arguments in, the printed text
// and the exit status out. These cases hold the classic analysis to its
// output; the session analysis has its own suite.

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/generated_input.h"
#include "tests/support/without_root.h"

namespace {

namespace fs = std::filesystem;

using korvale::test::Garbage;
using korvale::test::Outcome;
using korvale::test::Utf16Le;

class CliTest : public korvale::test::CliFixture {
protected:
    // The classic analysis, whose output must stay as it always was.
    Outcome Classic(std::vector<std::string> arguments, const std::string& locale = "C") {
        arguments.insert(arguments.begin(), "--classic");
        return Cli(arguments, locale);
    }
};

// A log with a header and the frame rates given, one data line each.
std::string Log(const std::vector<std::string>& rates) {
    std::string text =
        "00, 01-02-2026 10:00:00, Hardware monitoring log v1.6 \r\n"
        "02, 01-02-2026 10:00:00, Framerate           ,GPU usage           \r\n";
    for (const std::string& rate : rates)
        text += "80, 01-02-2026 10:00:01, " + rate + std::string(20 - rate.size(), ' ') + ",50.000              \r\n";
    return text;
}

TEST_F(CliTest, PrintsTheFourLinesOfOneLog) {
    Write("run.hml", Log({"59.000", "60.000", "60.000"}));
    const Outcome run = Classic({"--drop-first", "0", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 59\nAverage: 59.6666666666667\nMaximum: 60\nSamples: 3\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, WritesResultsWithTheLocaleDecimalSeparator) {
    if (!korvale::test::HasGermanLocale()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    Write("run.hml", Log({"59.900", "60.100", "61.500"}));
    const Outcome run = Classic({"--drop-first=0", "--drop-last=0", "run.hml"}, "de_DE.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 59,9\nAverage: 60,5\nMaximum: 61,5\nSamples: 3\n");
}

TEST_F(CliTest, DropsTenLinesAtEachEndByDefault) {
    std::vector<std::string> rates(10, "1.000");
    rates.insert(rates.end(), {"40.000", "50.000"});
    rates.insert(rates.end(), 10, "999.000");
    Write("run.hml", Log(rates));
    const Outcome run = Classic({"run.hml"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 40\nAverage: 45\nMaximum: 50\nSamples: 2\n");
}

TEST_F(CliTest, GoesOnAfterAFailingFileAndReportsEachOnItsOwn) {
    Write("good.hml", Log({"30.000", "60.000"}));
    Write("bad.hml", Log({"30.000", "abc"}));
    Write("plain.txt", "no data here\r\n");
    const Outcome run =
        Classic({"--drop-first", "0", "--drop-last", "0", "bad.hml", "plain.txt", "missing.hml", "good.hml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "== bad.hml\n== plain.txt\n== missing.hml\n== good.hml\n"
              "Minimum: 30\nAverage: 45\nMaximum: 60\nSamples: 2\n");
    EXPECT_EQ(run.err,
              "korvale-cli: bad.hml: 'abc                 ' is not a valid floating point value.\n"
              "korvale-cli: plain.txt: No data lines found\n"
              "korvale-cli: missing.hml: Cannot open file \"" +
                  dir_.PathOf("missing.hml") + "\". No such file or directory.\n");
}

TEST_F(CliTest, ExitStatusThreeWhenTheOnlyTroubleIsMissingData) {
    Write("plain.txt", "no data here\r\n");
    const Outcome run = Classic({"plain.txt"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvale-cli: plain.txt: No data lines found\n");
}

TEST_F(CliTest, JsonGivesTextsAndNumbers) {
    Write("run \"x\".hml", Log({"59.000", "60.000", "60.000"}));
    const Outcome run = Classic({"--json", "--drop-first", "0", "--drop-last", "0", "run \"x\".hml"});
    EXPECT_EQ(run.status, 0);
    const std::string averageKey = "\"average\":";
    const size_t average = run.out.find(averageKey);
    ASSERT_NE(average, std::string::npos) << run.out;
#if LDBL_MANT_DIG == 64
    // Enough digits to give back the extended value exactly (where long
    // double is the extended format, to read them with).
    EXPECT_EQ(std::strtold(run.out.c_str() + average + averageKey.size(), nullptr), 179.0L / 3);
#endif
    EXPECT_EQ(run.out.substr(0, average),
              "{\"file\":\"run \\\"x\\\".hml\",\"minimumText\":\"59\",\"averageText\":\"59.6666666666667\","
              "\"maximumText\":\"60\",\"minimum\":59,");
    EXPECT_EQ(run.out.substr(run.out.find(",\"maximum\":")), ",\"maximum\":60,\"samples\":3}\n");
}

TEST_F(CliTest, TakesAnyFileNameAfterTheEndOfOptions) {
    for (const std::string name : {"-lead.hml", "with space.hml", "größe.hml", "--", "--json"}) {
        Write(name, Log({"42.000"}));
        const Outcome run = Classic({"--drop-first", "0", "--drop-last", "0", "--", name});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, "Minimum: 42\nAverage: 42\nMaximum: 42\nSamples: 1\n") << name;
    }
}

TEST_F(CliTest, OtherArgumentsAreFilesWhereverTheyStand) {
    // "-" is a file, and a name in brackets stays whole, commas and all.
    Write("-", Log({"42.000"}));
    Write("[1,2]", Log({"60.000"}));
    // Of an option given twice the later value counts: 5 would leave no sample.
    const Outcome run = Classic({"-", "--drop-first", "5", "[1,2]", "--drop-last=0", "--drop-first=0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "== -\nMinimum: 42\nAverage: 42\nMaximum: 42\nSamples: 1\n"
              "== [1,2]\nMinimum: 60\nAverage: 60\nMaximum: 60\nSamples: 1\n");
}

TEST_F(CliTest, RejectsBadArgumentsWithUsage) {
    // What the message must hold: the whole of it where the program words it.
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::string count = " is not a count from 0 to 2147483647 for ";
    const Case cases[] = {
        {{}, "no log file given"},
        {{"--drop-first"}, "--drop-first"},
        {{"--drop-first", "-5", "run.hml"}, "'-5'" + count + "--drop-first"},
        {{"--drop-last=ten", "run.hml"}, "'ten'" + count + "--drop-last"},
        {{"--drop-first", "2147483648", "run.hml"}, "'2147483648'" + count + "--drop-first"},
        // Past 32 bits, and the hexadecimal patterns that would wrap to 0 or below.
        {{"--drop-first", "4294967296", "run.hml"}, "'4294967296'" + count + "--drop-first"},
        {{"--drop-first", "0x100000000", "run.hml"}, "'0x100000000'" + count + "--drop-first"},
        {{"--drop-last", "$FFFFFFFF", "run.hml"}, "'$FFFFFFFF'" + count + "--drop-last"},
        {{"--drop-last", "0x80000000", "run.hml"}, "'0x80000000'" + count + "--drop-last"},
        {{"--frobnicate", "run.hml"}, "unknown option '--frobnicate'"},
        {{"--drop-firstly", "run.hml"}, "unknown option '--drop-firstly'"},
        // A flag is set by its name alone.
        {{"--json=false", "run.hml"}, "json"},
    };
    for (const Case& c : cases) {
        const Outcome run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("korvale-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: korvale-cli"), std::string::npos);
    }
}

TEST_F(CliTest, AcceptsCountsInTheFormsTheWindowAccepts) {
    std::vector<std::string> rates(31, "1.000");
    rates.push_back("77.000");
    Write("run.hml", Log(rates));
    const Outcome run = Classic({"--drop-first", "$1F", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Minimum: 77\nAverage: 77\nMaximum: 77\nSamples: 1\n");
}

TEST_F(CliTest, HelpAndVersionPrintAndSucceed) {
    for (const char* flag : {"--help", "-h"}) {
        const Outcome help = Cli({flag});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Prints the frame-rate statistics of each monitoring log (.hml), session by session.\n"
                                 "Usage: korvale-cli [OPTIONS] FILE...\n",
                                 0),
                  0u)
            << help.out;
        // The notes that belong to no single option.
        EXPECT_NE(help.out.find("\nMedian, 1% low of rows and 0.1% low of rows are nearest-rank"), std::string::npos);
        EXPECT_NE(help.out.find("\nExit status: 0 all files analysed"), std::string::npos);
    }
    const Outcome version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("korvale-cli ", 0), 0u);
}

// ---------------------------------------------------------------------------
// Broken and hostile input: what is printed, and the exit status.

using namespace std::string_literals;

std::string DataLine(const std::string& sample) { return "80, 01-02-2026 10:00:01, " + sample + ",50.000\r\n"; }

std::string NotAFloatingPointValue(const std::string& text) {
    return "korvale-cli: run.hml: '" + text + "' is not a valid floating point value.\n";
}

TEST_F(CliTest, BadInputGivesItsMessageOrResult) {
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string out;
        std::string err;
    };
    const std::string noData = "korvale-cli: run.hml: No data lines found\n";
    const std::string tenMegabytes(10 << 20, 'x');
    const Case cases[] = {
        {"EmptyFile", "", 3, "", noData},
        // Lone CR, lone LF and CR LF between runs of every other byte but NUL.
        {"BinaryGarbage",
         Garbage(3000, 5) + "\r" + Garbage(3000, 6) + "\n" + Garbage(3000, 7) + "\r\n" + Garbage(3000, 8), 3, "",
         noData},
        // The text ends before the first NUL, here within the first line.
        {"NulEarly", "00, 01\0"s + Log({"60.000"}), 3, "", noData},
        // Read as 8-bit text: only what precedes the first zero byte.
        {"Utf16", Utf16Le(Log({"60.000"})), 3, "", noData},
        // The mark stays as three characters before the data line's marker.
        {"Utf8ByteOrderMark", "\xEF\xBB\xBF" + DataLine("60.000") + DataLine("61.000"), 0,
         "Minimum: 60\nAverage: 60.5\nMaximum: 61\nSamples: 2\n", ""},
        {"TenMegabyteFieldOfADataLine", Log({}) + DataLine("60") + DataLine("61," + tenMegabytes) + DataLine("62"), 0,
         "Minimum: 60\nAverage: 61\nMaximum: 62\nSamples: 3\n", ""},
        // A line in the range that is no data line must convert too; the line
        // is seen as 4096 characters, of which the field rule drops the first two.
        {"TenMegabyteLineInTheRange", DataLine("60") + tenMegabytes + "\r\n", 1, "",
         NotAFloatingPointValue(std::string(4094, 'x'))},
        // The message names the whole sample text, blanks included.
        {"ExponentTooLong", Log({"60.000", "1E5000"}), 1, "", NotAFloatingPointValue("1E5000              ")},
        {"BeyondTheExtendedRange", DataLine("9E4932"), 1, "", NotAFloatingPointValue("9E4932")},
        // Each sample converts; their sum does not fit.
        {"SumOverflows", DataLine("1E4932") + DataLine("1E4932"), 1, "",
         "korvale-cli: run.hml: Floating point overflow.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("run.hml", c.bytes);
        const Outcome run = Classic({"--drop-first", "0", "--drop-last", "0", "run.hml"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(CliTest, DirectoryGivenAsTheFileIsReported) {
    fs::create_directory(dir_.PathOf("logs.hml"));
    const Outcome run = Cli({"logs.hml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "korvale-cli: logs.hml: Cannot open file \"" + dir_.PathOf("logs.hml") + "\". Is a directory.\n");
}

TEST_F(CliTest, UnreadableFileIsReported) {
    const fs::path locked = Write("locked.hml", Log({"60.000"}));
    fs::permissions(locked, fs::perms::owner_write);
    // Root reads any file: the program runs without it, writing into output
    // files made writable for whoever it runs as.
    for (const char* name : {"out", "err"}) {
        Write(name, "");
        fs::permissions(dir_.PathOf(name), fs::perms::all);
    }
    const std::optional<std::string> seen = korvale::test::RunWithoutRoot([&] {
        const Outcome run = Cli({"locked.hml"});
        return "status " + std::to_string(run.status) + "\nout: " + run.out + "\nerr: " + run.err;
    });
    if (!seen) GTEST_SKIP() << korvale::test::kCannotGiveUpRoot;
    EXPECT_EQ(*seen, "status 1\nout: \nerr: korvale-cli: locked.hml: Cannot open file \"" + locked.string() +
                         "\". Permission denied.\n");
}

TEST_F(CliTest, GrowingLogGivesTheStatisticsOfAConsistentPrefix) {
    const fs::path path = Write("growing.hml", Log({}));
    std::ofstream recorder(path, std::ios::binary | std::ios::app);
    std::atomic<int> written = 0;
    std::atomic<bool> stop = false;
    // Lines with the samples 1, 2, 3 and on, one write each, until the reader is done.
    std::thread writer([&] {
        for (int i = 1; i <= 1000000 && !stop; ++i) {
            recorder << DataLine(std::to_string(i)) << std::flush;
            written = i;
        }
    });
    while (written < 1000) std::this_thread::yield();
    // The last line read may be cut anywhere; it is dropped.
    const Outcome run = Classic({"--drop-first", "0", "--drop-last", "1", "growing.hml"});
    stop = true;
    writer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Samples 1 to n with none missing or repeated: their minimum, average and maximum.
    const size_t at = run.out.find("Samples: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const int n = std::stoi(run.out.substr(at + 9));
    EXPECT_GE(n, 999);
    const std::string average = n % 2 == 1 ? std::to_string((n + 1) / 2) : std::to_string(n / 2) + ".5";
    EXPECT_EQ(run.out, "Minimum: 1\nAverage: " + average + "\nMaximum: " + std::to_string(n) +
                           "\nSamples: " + std::to_string(n) + "\n");
}

TEST_F(CliTest, NameWithSpaceNonAsciiAndLeadingDash) {
    const std::string name = "-run ü 1.hml";
    Write(name, Log({"42.000"}));
    const std::string result = "Minimum: 42\nAverage: 42\nMaximum: 42\nSamples: 1\n";
    for (const auto& arguments : {std::vector<std::string>{"--drop-first=0", "--drop-last=0", "--", name},
                                  std::vector<std::string>{"--drop-first=0", "--drop-last=0", "./" + name}}) {
        const Outcome run = Classic(arguments);
        EXPECT_EQ(run.status, 0) << arguments.back() << ": " << run.err;
        EXPECT_EQ(run.out, result) << arguments.back();
    }
    // Without either, the name reads as an option.
    const Outcome bare = Classic({"--drop-first=0", "--drop-last=0", name});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err.rfind("korvale-cli: unknown option '" + name + "'\nUsage: korvale-cli", 0), 0u) << bare.err;
}

}  // namespace

// korvale-cli run as a script would run it: arguments in, the printed text
// and the exit status out.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvale-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& content) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs the program in the temp folder under the given locale.
    Outcome Cli(const std::vector<std::string>& arguments, const std::string& locale = "C") {
        std::string command = "cd " + Quoted(dir_.string()) + " && LC_ALL=" + locale + " " + Quoted(KORVALE_CLI);
        for (const std::string& argument : arguments) {
            command += ' ';
            command += Quoted(argument);
        }
        command += " >" + Quoted((dir_ / "out").string()) + " 2>" + Quoted((dir_ / "err").string());
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir_ / "out"), ReadFile(dir_ / "err")};
    }

    fs::path dir_;
};

// A log with a header and the frame rates given, one data line each.
std::string Log(const std::vector<std::string>& rates) {
    std::string text = "00, 01-02-2026 10:00:00, Hardware monitoring log v1.6 \r\n"
                       "02, 01-02-2026 10:00:00, Framerate           ,GPU usage           \r\n";
    for (const std::string& rate : rates)
        text += "80, 01-02-2026 10:00:01, " + rate + std::string(20 - rate.size(), ' ') + ",50.000              \r\n";
    return text;
}

TEST_F(CliTest, PrintsTheFourLinesOfOneLog) {
    Write("run.hml", Log({"59.000", "60.000", "60.000"}));
    const Outcome run = Cli({"--drop-first", "0", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 59\nAverage: 59.6666666666667\nMaximum: 60\nSamples: 3\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, WritesResultsWithTheLocaleDecimalSeparator) {
    if (std::system("locale -a 2>/dev/null | grep -qi '^de_DE.utf-\\?8$'") != 0)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    Write("run.hml", Log({"59.900", "60.100", "61.500"}));
    const Outcome run = Cli({"--drop-first=0", "--drop-last=0", "run.hml"}, "de_DE.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 59,9\nAverage: 60,5\nMaximum: 61,5\nSamples: 3\n");
}

TEST_F(CliTest, DropsTenLinesAtEachEndByDefault) {
    std::vector<std::string> rates(10, "1.000");
    rates.insert(rates.end(), {"40.000", "50.000"});
    rates.insert(rates.end(), 10, "999.000");
    Write("run.hml", Log(rates));
    const Outcome run = Cli({"run.hml"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Minimum: 40\nAverage: 45\nMaximum: 50\nSamples: 2\n");
}

TEST_F(CliTest, GoesOnAfterAFailingFileAndReportsEachOnItsOwn) {
    Write("good.hml", Log({"30.000", "60.000"}));
    Write("bad.hml", Log({"30.000", "abc"}));
    Write("plain.txt", "no data here\r\n");
    const Outcome run = Cli({"--drop-first", "0", "--drop-last", "0", "bad.hml", "plain.txt", "missing.hml", "good.hml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "== bad.hml\n== plain.txt\n== missing.hml\n== good.hml\n"
              "Minimum: 30\nAverage: 45\nMaximum: 60\nSamples: 2\n");
    EXPECT_EQ(run.err,
              "'abc                 ' is not a valid floating point value.\n"
              "No data lines found in plain.txt\n"
              "Cannot open file \"" + (dir_ / "missing.hml").string() + "\". No such file or directory.\n");
}

TEST_F(CliTest, ExitStatusThreeWhenTheOnlyTroubleIsMissingData) {
    Write("plain.txt", "no data here\r\n");
    const Outcome run = Cli({"plain.txt"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No data lines found in plain.txt\n");
}

TEST_F(CliTest, JsonGivesTextsAndNumbers) {
    Write("run \"x\".hml", Log({"59.000", "60.000", "60.000"}));
    const Outcome run = Cli({"--json", "--drop-first", "0", "--drop-last", "0", "run \"x\".hml"});
    EXPECT_EQ(run.status, 0);
    const std::string averageKey = "\"average\":";
    const size_t average = run.out.find(averageKey);
    ASSERT_NE(average, std::string::npos) << run.out;
    // Enough digits to give back the extended value exactly.
    EXPECT_EQ(std::strtold(run.out.c_str() + average + averageKey.size(), nullptr), 179.0L / 3);
    EXPECT_EQ(run.out.substr(0, average),
              "{\"file\":\"run \\\"x\\\".hml\",\"minimumText\":\"59\",\"averageText\":\"59.6666666666667\","
              "\"maximumText\":\"60\",\"minimum\":59,");
    EXPECT_EQ(run.out.substr(run.out.find(",\"maximum\":")), ",\"maximum\":60,\"samples\":3}\n");
}

TEST_F(CliTest, TakesAnyFileNameAfterTheEndOfOptions) {
    for (const std::string name : {"-lead.hml", "with space.hml", "größe.hml"}) {
        Write(name, Log({"42.000"}));
        const Outcome run = Cli({"--drop-first", "0", "--drop-last", "0", "--", name});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, "Minimum: 42\nAverage: 42\nMaximum: 42\nSamples: 1\n") << name;
    }
}

TEST_F(CliTest, RejectsBadArgumentsWithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--drop-first"},
        {"--drop-first", "-5", "run.hml"},
        {"--drop-last=ten", "run.hml"},
        {"--drop-first", "2147483648", "run.hml"},
        {"--frobnicate", "run.hml"},
        {"--drop-firstly", "run.hml"},
    };
    for (const auto& arguments : cases) {
        const Outcome run = Cli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: korvale-cli"), std::string::npos);
    }
}

TEST_F(CliTest, AcceptsCountsInTheFormsTheWindowAccepts) {
    std::vector<std::string> rates(31, "1.000");
    rates.push_back("77.000");
    Write("run.hml", Log(rates));
    const Outcome run = Cli({"--drop-first", "$1F", "--drop-last", "0", "run.hml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Minimum: 77\nAverage: 77\nMaximum: 77\nSamples: 1\n");
}

TEST_F(CliTest, HelpAndVersionPrintAndSucceed) {
    const Outcome help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: korvale-cli", 0), 0u);
    const Outcome version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("korvale-cli ", 0), 0u);
}

}  // namespace

// The command line of korvale: what the parser makes of it, and what the
// program answers on stdout, stderr and in its exit status.

#include <gtest/gtest.h>

#include <QProcess>
#include <vector>

#include "app/window/command_line.h"

namespace {

// One argument list and the values expected back from the parser. `file` and `error` are not
// exclusive: with two files the first stays in `file` while the error names the second.
struct LineCase {
    QStringList arguments;
    // Empty when no file was named; a lone "-" counts as a name.
    std::optional<QString> file;
    bool help;
    bool version;
    QString error;
};

TEST(CommandLineTest, ReadsOneFileHelpAndVersion) {
    const std::vector<LineCase> cases{
        {{}, std::nullopt, false, false, ""},
        {{"run1.hml"}, "run1.hml", false, false, ""},
        {{"--", "-x.hml"}, "-x.hml", false, false, ""},
        {{"-"}, "-", false, false, ""},
        {{"--help"}, std::nullopt, true, false, ""},
        {{"-h"}, std::nullopt, true, false, ""},
        {{"--version"}, std::nullopt, false, true, ""},
        {{"--", "--help"}, "--help", false, false, ""},
        {{"--bogus"}, std::nullopt, false, false, "unknown option \"--bogus\""},
        {{"a.hml", "b.hml"}, "a.hml", false, false, "only one file can be opened, \"b.hml\" is a second"},
        {{"a.hml", "--", "b.hml"}, "a.hml", false, false, "only one file can be opened, \"b.hml\" is a second"},
        // help answers whatever else the line holds
        {{"--bogus", "a.hml", "b.hml", "--help"}, "a.hml", true, false, "unknown option \"--bogus\""},
    };
    for (const LineCase& c : cases) {
        // Names the failing row; the EXPECT checks below let the later rows still run.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.error, c.error);
    }
}

// One run of the built program. `stdoutStart` is compared as a prefix, so for "--help" only the
// first 22 characters count and the text after them may change.
struct RunCase {
    QStringList arguments;
    int exitCode;
    QString stdoutStart;
    // Searched for anywhere in stderr, since other warnings may come first.
    QString stderrStart;
};

TEST(CommandLineTest, ProgramAnswersBadArgumentsWithStatus2) {
    const std::vector<RunCase> cases{
        {{"--help"}, 0, "Usage: korvale [FILE]\n", ""},
        {{"--version"}, 0, "korvale " KORVALE_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "korvale: unknown option \"--bogus\"\nUsage: korvale [FILE]\n"},
        {{"a.hml", "b.hml"}, 2, "", "korvale: only one file can be opened, \"b.hml\" is a second\n"},
        // Qt's own options are Qt's: "-style fusion" is no file and no error
        {{"-style", "fusion", "--bogus"}, 2, "", "korvale: unknown option \"--bogus\"\n"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        // The environment set here replaces the inherited one whole, so it starts as a copy and
        // gains one variable.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets Qt start on a machine without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(KORVALE_APP, c.arguments);
        // False if the program could not start or still runs after 60 seconds, for example because
        // it opened its window instead of answering; the remaining rows are then skipped.
        ASSERT_TRUE(program.waitForFinished(60000));
        // An exit code means nothing after a crash, so a normal exit is checked too.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
        EXPECT_EQ(output.left(c.stdoutStart.size()), c.stdoutStart);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        // Qt may warn about its run-time folder before our message.
        if (c.stderrStart.isEmpty()) {
            // Other warnings pass; only a message under the program's own prefix fails the row.
            EXPECT_FALSE(errors.contains("korvale:")) << errors.toStdString();
        } else {
            EXPECT_TRUE(errors.contains(c.stderrStart)) << errors.toStdString();
        }
    }
}

}  // namespace

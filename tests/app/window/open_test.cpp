// The Open command: what the log view, the first page's tab, the window's
// caption and the remembered file name show after each way the dialog ends.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QFile>
#include <optional>
#include <string>

#include "tests/app/window_fixture.h"
#include "tests/support/without_root.h"

namespace {

using OpenTest = WindowTest;

// The line break after "second" ends line two and does not begin a third, so the count is 2. The
// single empty preset shows that the dialog ran once and had no earlier file to offer.
TEST_F(OpenTest, LoadsTheFileAndNamesItOnTheTabAndInTheCaption) {
    const QString path = WriteLog("run1.hml", "first\r\nsecond\r\n");
    Open(path);
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_EQ(window_->Memo1->LineCount(), 2);
    EXPECT_EQ(window_->Memo1->LineAt(1), "second");
    EXPECT_EQ(MainLogTabText(), "run1.hml");
    EXPECT_EQ(window_->windowTitle(), "Korvale (" + path + ")");
    EXPECT_EQ(window_->OpenDialog1.FileName, path);
    EXPECT_EQ(shell_.presets, std::vector<QString>{""});
}

TEST_F(OpenTest, OpenedLogCanBeSelectedAndCopiedWithTheKeyboard) {
    // The byte B0 must come out as the degree sign. The literal is split before the C because C is
    // a hex digit and would otherwise be read as part of the escape.
    Open(WriteLog("run1.hml",
                  "first\r\nsecond \xB0"
                  "C"));
    // Emptied first, so that text left by something else cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(window_->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window_->Memo1, Qt::Key_C, Qt::ControlModifier);
    // The copied lines are joined by a bare line feed, without the file's carriage returns and
    // without a break after the last line.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("first\nsecond \u00B0C"));
}

TEST_F(OpenTest, CancelBeforeAnyFileChangesNothing) {
    CancelOpen();
    EXPECT_TRUE(window_->OpenDialog1.FileName.isEmpty());
    EXPECT_EQ(window_->windowTitle(), "Korvale");
    EXPECT_EQ(MainLogTabText(), "MainLog");
    EXPECT_EQ(window_->Memo1->LineCount(), 0);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(OpenTest, CancelAfterALoadKeepsThatFileAndOfferedItsPath) {
    const QString path = WriteLog("kept.hml", "kept\r\n");
    Open(path);
    CancelOpen();
    // One preset is recorded for each dialog: empty for the first, then the path loaded by it for
    // the one that is cancelled.
    EXPECT_EQ(shell_.presets, (std::vector<QString>{"", path}));
    EXPECT_EQ(window_->OpenDialog1.FileName, path);
    EXPECT_EQ(window_->windowTitle(), "Korvale (" + path + ")");
    EXPECT_EQ(MainLogTabText(), "kept.hml");
    EXPECT_EQ(window_->Memo1->LineAt(0), "kept");
}

// After a failed opening the remembered name and the shown log part ways: OpenDialog1 holds the
// missing path, while caption, tab and text still belong to kept.hml.
TEST_F(OpenTest, MissingFileIsReportedAndTheShownLogStays) {
    const QString kept = WriteLog("kept.hml", "kept\r\n");
    Open(kept);
    const QString missing = MissingPath("missing.hml");
    Open(missing);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].caption, "Korvale");
    EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + missing + "\". No such file or directory.");
    // The failed name is remembered, so the next dialog offers it.
    EXPECT_EQ(window_->OpenDialog1.FileName, missing);
    EXPECT_EQ(window_->windowTitle(), "Korvale (" + kept + ")");
    EXPECT_EQ(MainLogTabText(), "kept.hml");
    EXPECT_EQ(window_->Memo1->LineAt(0), "kept");
}

// With no log to fall back on, the window must keep its starting caption and tab, not take the
// name of the file that failed.
TEST_F(OpenTest, MissingFileBeforeAnyLoadLeavesTheFirstCaptions) {
    Open(MissingPath("missing.hml"));
    EXPECT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(window_->windowTitle(), "Korvale");
    EXPECT_EQ(MainLogTabText(), "MainLog");
    EXPECT_EQ(window_->Memo1->LineCount(), 0);
}

TEST_F(OpenTest, UnreadableFileIsReportedAndNothingChanges) {
    const QString path = WriteLog("locked.hml", "secret\r\n");
    // Others may read and enter the folder, so that the test can still reach the file after giving
    // up root. The file itself is then left without any read permission.
    QFile::setPermissions(Folder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(path, QFile::WriteOwner);
    // Root may read a file whatever its permissions, so the opening has to run without it. The
    // lambda runs in a child, so what it sees comes back as one string, parts separated by bars,
    // and is compared out here.
    const std::optional<std::string> seen = korvale::test::RunWithoutRoot([&] {
        // Straight to the handlers: no events are processed, so nothing is
        // painted, which would wait for drawing threads that a child lacks.
        shell_.answers.push_back(path);
        // click() runs the handler before it returns, so the dialog's answer has to be queued
        // beforehand.
        window_->Button1->click();
        DeliverWork();
        // Without an error box a readable text takes its place, since back() must not be called on
        // an empty list.
        const QString error = shell_.errors.empty() ? "no error box" : shell_.errors.back().text;
        return (error + "|" + window_->windowTitle() + "|" + MainLogTabText() + "|" +
                QString::number(window_->Memo1->LineCount()))
            .toStdString();
    });
    // No value means that root could not be given up. The test is then skipped, as a result gained
    // as root would prove nothing.
    if (!seen) GTEST_SKIP() << korvale::test::kCannotGiveUpRoot;
    EXPECT_EQ(*seen, "Cannot open file \"" + path.toStdString() + "\". Permission denied.|Korvale|MainLog|0");
}

}  // namespace

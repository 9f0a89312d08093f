// The other ways to a log besides the Open dialog: a file named on the command
// line, a file dropped on the window, and Reload. Each ends where Open ends:
// the same text, captions, file name and error box.

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <vector>

#include <sys/stat.h>

#include "tests/app/window_fixture.h"

namespace {

// Checks that a command-line name, a drop and Reload lead to the same window state as the Open
// dialog. Each test writes or names a path through the fixture, sends it in by one of these ways,
// waits for the work to end, and then looks at the window and at the errors collected in shell_.
// Drop plays the two events of a real drag, and ExpectShowing compares the places where an opened
// log leaves its name or text.
class OpenOtherWaysTest : public WindowTest {
protected:
    // Drops `urls` on the window and lets the queued opening run.
    void Drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPointF centre(window_->width() / 2.0, window_->height() / 2.0);
        // The drop is sent only if the window accepts the drag first. The failed assertion leaves
        // Drop but not the calling test, whose own checks still run. Both events merely point at
        // data, which lives on the stack until the work has ended.
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &drop);
        QCoreApplication::processEvents();
        WaitForWork();
    }

    // The caption carries the full path and the tab just the file name, so for a path ending in
    // /run1.hml the tab must read run1.hml. These are EXPECT checks, so one mismatch does not hide
    // the others.
    void ExpectShowing(const QString& path, const std::string& firstLine) {
        EXPECT_EQ(window_->OpenDialog1.FileName, path);
        EXPECT_EQ(window_->windowTitle(), "Korvale (" + path + ")");
        EXPECT_EQ(MainLogTabText(), QFileInfo(path).fileName());
        EXPECT_EQ(window_->Memo1->LineAt(0), firstLine);
    }
};

TEST_F(OpenOtherWaysTest, CommandLineFileOpensAsTheDialogWouldReturnIt) {
    const QString path = WriteLog("run1.hml", "first\r\n");
    const QString former = QDir::currentPath();
    // The bare name can be found only from the log's folder, while the test expects the full path
    // afterwards. The current directory belongs to the whole process, so it is put back, and only
    // after the work has ended, in case the name is resolved late.
    QDir::setCurrent(Folder());
    window_->OpenFromCommandLine("run1.hml");
    WaitForWork();
    QDir::setCurrent(former);
    EXPECT_TRUE(shell_.errors.empty());
    ExpectShowing(path, "first");
}

TEST_F(OpenOtherWaysTest, CommandLineFileThatIsMissingShowsTheOpenError) {
    const QString missing = MissingPath("missing.hml");
    window_->OpenFromCommandLine(missing);
    WaitForWork();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + missing + "\". No such file or directory.");
    // The name that failed is remembered although the caption stays without a file.
    EXPECT_EQ(window_->OpenDialog1.FileName, missing);
    EXPECT_EQ(window_->windowTitle(), "Korvale");
}

TEST_F(OpenOtherWaysTest, APipeIsRefusedWithTheOpenErrorHoweverItComes) {
    const QString former = WriteLog("former.hml", "former\r\n");
    const QString pipe = MissingPath("fifo.hml");
    // mkfifo fails if the name exists, hence a path from MissingPath. Nobody writes to this pipe,
    // and a plain blocking open for reading would wait for a writer, so the refusal has to come
    // without such a wait.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"CommandLine", [&] { window_->OpenFromCommandLine(pipe); }},
        {"Open", [&] { Open(pipe); }},
        {"Drop", [&] { Drop({QUrl::fromLocalFile(pipe)}); }},
        {"Reload",
         [&] {
             // The failed opening makes the pipe the remembered name, which Reload then tries
             // again. Its own error is cleared so that the count below covers the reload alone.
             Open(pipe);
             shell_.errors.clear();
             Click(window_->reloadButton);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Every way starts from the same shown log, so the caption and text checked below cannot
        // be left over from the way before.
        Open(former);
        shell_.errors.clear();
        way.open();
        ASSERT_EQ(shell_.errors.size(), 1u);
        EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + pipe + "\". Not a regular file.");
        EXPECT_EQ(window_->windowTitle(), "Korvale (" + former + ")");
        EXPECT_EQ(window_->Memo1->LineAt(0), "former");
    }
}

TEST_F(OpenOtherWaysTest, DroppedFileOpensAndOfSeveralTheFirst) {
    const QString first = WriteLog("first.hml", "one\r\n");
    const QString second = WriteLog("second.hml", "two\r\n");
    // The order of the list decides: first.hml is shown, and second.hml causes neither a change
    // nor an error.
    Drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(shell_.errors.empty());
    ExpectShowing(first, "one");
}

TEST_F(OpenOtherWaysTest, DroppedFolderOrAddressIsRefusedWithTheOpenError) {
    const QString kept = WriteLog("kept.hml", "kept\r\n");
    Open(kept);
    // The folder has the ending of a log, so its name alone does not give it away.
    const QString folder = MissingPath("logs.hml");
    QDir().mkdir(folder);
    struct Case {
        QUrl url;
        QString message;
    };
    const std::vector<Case> cases{
        {QUrl::fromLocalFile(folder), "Cannot open file \"" + folder + "\". Is a directory."},
        {QUrl("https://example.com/run1.hml"), "Cannot open file \"https://example.com/run1.hml\". Not a local file."},
    };
    for (const Case& c : cases) {
        shell_.errors.clear();
        Drop({c.url});
        ASSERT_EQ(shell_.errors.size(), 1u) << c.url.toString().toStdString();
        EXPECT_EQ(shell_.errors[0].text, c.message);
        // The remembered name must still be the kept log too. This differs from a missing file
        // given to Open, whose name replaces the former one.
        ExpectShowing(kept, "kept");
    }
}

TEST_F(OpenOtherWaysTest, ReloadByButtonOrF5ReadsTheFileAgain) {
    const QString path = WriteLog("run1.hml", "before\r\n");
    Open(path);
    WriteLog("run1.hml", "after the button\r\n");
    Click(window_->reloadButton);
    ExpectShowing(path, "after the button");
    WriteLog("run1.hml", "after F5\r\n");
    // The key goes to the log view, so F5 has to work from there and not just with the focus on
    // the button. keyClick does not wait for the reading to end, so the next line polls for up to
    // 10 seconds.
    QTest::keyClick(window_->Memo1, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(window_->Memo1->LineAt(0), "after F5", 10000);
    EXPECT_TRUE(shell_.errors.empty());
}

// With no remembered name there is nothing to read, and this must not count as a failed opening.
TEST_F(OpenOtherWaysTest, ReloadBeforeAnyFileDoesNothing) {
    Click(window_->reloadButton);
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_EQ(window_->windowTitle(), "Korvale");
    EXPECT_EQ(window_->Memo1->LineCount(), 0);
}

TEST_F(OpenOtherWaysTest, ReloadOfAVanishedFileShowsTheOpenErrorAndKeepsTheText) {
    const QString path = WriteLog("run1.hml", "kept\r\n");
    Open(path);
    QFile::remove(path);
    Click(window_->reloadButton);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + path + "\". No such file or directory.");
    // The remembered name and the caption are the same path here, so the full check holds even
    // after the failed reload.
    ExpectShowing(path, "kept");
}

}  // namespace

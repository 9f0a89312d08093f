// Follow: a log that a test appends to, truncates, replaces and removes while
// the window follows it. Each step waits for the follower to have looked at
// the changed file, with a generous limit, and then reads what a user sees.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "tests/app/window_fixture.h"

namespace {

class FollowTest : public WindowTest {
protected:
    void OpenAndFollow(const QString& path) {
        Open(path);
        Click(window_->followCheck);
        ASSERT_TRUE(window_->follower.Following());
    }

    // Makes the change and waits until the follower has looked at the file since.
    void ChangeAndWait(const std::function<void()>& change) {
        QSignalSpy looked(&window_->follower, &LogFollower::Looked);
        change();
        ASSERT_TRUE(looked.wait(30000)) << "the follower never looked at the changed file";
        // and for the analysis that a change starts.
        WaitForWork();
    }

    void Append(const QString& path, const std::string& bytes) {
        ChangeAndWait([&] {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        });
    }

    int Lines() const { return window_->Memo1->LineCount(); }
    // A column of the Sessions table, top to bottom.
    QStringList TableColumn(int column) const {
        const QAbstractItemModel* table = window_->sessionsTable->model();
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) texts << table->index(row, column).data().toString();
        return texts;
    }
};

// Data lines `from` to `to`, as CountingLog writes them.
std::string DataLines(int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i) lines += DataLine(std::to_string(i)) + "\r\n";
    return lines;
}

TEST_F(FollowTest, AppendedLinesAreShownAndAnalysedWithTheViewKeptAtTheEnd) {
    const QString path = WriteLog("run.hml", CountingLog(100));
    OpenAndFollow(path);
    Analyze();
    EXPECT_EQ(Results(), (std::array<QString, 3>{"11", "50.5", "90"}));
    window_->Memo1->ScrollToEnd();
    Append(path, DataLines(101, 110));
    EXPECT_EQ(Lines(), 112);
    EXPECT_EQ(window_->Memo1->LineAt(111), "80, 01-01-2024 10:00:01, 110, 45");
    EXPECT_TRUE(window_->Memo1->ShowsEnd());
    EXPECT_EQ(Results(), (std::array<QString, 3>{"11", "55.5", "100"}));
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(FollowTest, AppendedRowsAndSessionsReachTheSessionsTableAndTheGraph) {
    constexpr int kRows = 3, kAverage = 6;  // columns of the Sessions table
    const QString path = WriteLog("run.hml", CountingLog(100));
    OpenAndFollow(path);
    Analyze();
    ASSERT_EQ(TableColumn(kRows), (QStringList{"100", "100"}));
    ASSERT_EQ(window_->graphView->Picture().lines.size(), 1u);
    // Ten more rows of the first session, then a second session of 30.
    Append(path, DataLines(101, 110) + CountingLog(30));
    EXPECT_EQ(TableColumn(kRows), (QStringList{"110", "30", "140"}));
    EXPECT_EQ(TableColumn(kAverage), (QStringList{"55.5", "15.5", "51.5"}));
    const graph::GraphPicture& picture = window_->graphView->Picture();
    ASSERT_EQ(picture.lines.size(), 2u);
    EXPECT_EQ(picture.lines[0].rows.size(), 110u);
    EXPECT_EQ(picture.lines[1].rows.size(), 30u);
    // Overlaid sessions each draw their own average, not one pooled across them.
    EXPECT_EQ(picture.lines[0].average, 55.5);
    EXPECT_EQ(picture.lines[1].average, 15.5);
    EXPECT_EQ(picture.average, std::nullopt);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(FollowTest, ViewAwayFromTheEndKeepsItsPlace) {
    const QString path = WriteLog("run.hml", CountingLog(100));
    OpenAndFollow(path);
    ASSERT_FALSE(window_->Memo1->ShowsEnd());
    Append(path, DataLines(101, 110));
    EXPECT_EQ(Lines(), 112);
    EXPECT_EQ(window_->Memo1->TopPosition(), ScrollPosition{});
}

TEST_F(FollowTest, UnfinishedLastLineWaitsForItsBreakBeforeItIsShownOrAnalysed) {
    // The file as opened ends in a line the recorder has not finished.
    const QString path = WriteLog("run.hml", CountingLog(30) + "80, 01-01-2024 10:00:01, 9");
    Open(path);
    EXPECT_EQ(Lines(), 33);
    window_->dropLastEdit->setText("0");
    Click(window_->followCheck);
    EXPECT_EQ(Lines(), 32);
    Analyze();
    EXPECT_EQ(Results()[2], "30");

    Append(path, "9");
    EXPECT_EQ(Lines(), 32);
    EXPECT_EQ(Results()[2], "30");

    Append(path, "9, 45\r\n80, 01-01-2024 10:00:01, 1");
    EXPECT_EQ(Lines(), 33);
    EXPECT_EQ(window_->Memo1->LineAt(32), "80, 01-01-2024 10:00:01, 999, 45");
    EXPECT_EQ(Results()[2], "999");
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(FollowTest, ShrunkOrReplacedFileIsReadWhole) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "another file renamed into its place" : "truncated and rewritten shorter");
        const QString path = WriteLog("run.hml", CountingLog(100));
        OpenAndFollow(path);
        Analyze();
        ChangeAndWait([&] {
            if (!replaced) {
                WriteLog("run.hml", CountingLog(40));
                return;
            }
            // Longer than the file it replaces, so that only its identity tells it apart.
            const QString other = WriteLog("other.hml", CountingLog(40) + DataLines(41, 200));
            ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        });
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(window_->Memo1->Log().Text(), file.readAll().toStdString());
        EXPECT_EQ(Results()[0], "11");
        EXPECT_TRUE(shell_.errors.empty());
        Click(window_->followCheck);
    }
}

TEST_F(FollowTest, AnEmptiedFileSaysSoOnTheGraph) {
    const QString path = WriteLog("run.hml", CountingLog(100));
    OpenAndFollow(path);
    Analyze();
    ASSERT_FALSE(window_->graphView->Picture().lines.empty());
    ChangeAndWait([&] { WriteLog("run.hml", ""); });
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(window_->graphView->Picture().message, "No frame-rate samples: the log holds no data rows");
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(FollowTest, VanishedFileShowsTheOpenErrorOnceKeepsTheTextAndIsReadWhenBack) {
    const QString path = WriteLog("run.hml", CountingLog(30));
    OpenAndFollow(path);
    ChangeAndWait([&] { QFile::remove(path); });
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + path + "\". No such file or directory.");
    window_->follower.Look();
    EXPECT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(Lines(), 32);
    EXPECT_TRUE(window_->followCheck->isChecked());

    ChangeAndWait([&] { WriteLog("run.hml", CountingLog(5)); });
    EXPECT_EQ(Lines(), 7);
    EXPECT_EQ(shell_.errors.size(), 1u);
}

TEST_F(FollowTest, LookWhileAnErrorBoxIsUpDoesNotReportTheFailureAgain) {
    const QString path = WriteLog("run.hml", CountingLog(30));
    OpenAndFollow(path);
    QSignalSpy stopped(&window_->follower, &LogFollower::StoppedOnFailure);
    // The poll comes round while the box is up; the file still cannot be read.
    bool lookedMeanwhile = false;
    shell_.whileErrorShown = [&] {
        window_->follower.Look();
        lookedMeanwhile = true;
    };
    // A folder in the file's place: the follower reads it whole again and cannot open it.
    ChangeAndWait([&] {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
    });
    EXPECT_TRUE(lookedMeanwhile);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, "Cannot open file \"" + path + "\". Is a directory.");
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(window_->follower.Following());
    EXPECT_FALSE(window_->followCheck->isChecked());
    EXPECT_EQ(Lines(), 32);
}

TEST_F(FollowTest, FollowOffShowsTheHeldBackLineAndReadsNoMore) {
    const QString path = WriteLog("run.hml", CountingLog(3) + "80, unfinished");
    OpenAndFollow(path);
    EXPECT_EQ(Lines(), 5);
    Click(window_->followCheck);
    EXPECT_FALSE(window_->follower.Following());
    EXPECT_EQ(Lines(), 6);
    EXPECT_EQ(window_->Memo1->LineAt(5), "80, unfinished");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" line\r\n");
    file.close();
    window_->follower.Look();
    EXPECT_EQ(window_->Memo1->LineAt(5), "80, unfinished");
}

TEST_F(FollowTest, FollowOffWhileAnalyzeReadsTheTextShowsTheHeldBackLineOnceItEnds) {
    const QString path = WriteLog("run.hml", CountingLog(3) + "80, unfinished");
    OpenAndFollow(path);
    QTest::mouseClick(window_->Button2, Qt::LeftButton);
    QTest::mouseClick(window_->followCheck, Qt::LeftButton);
    // The analysis reads the text on another thread: it stays as it is until then.
    EXPECT_EQ(Lines(), 5);
    WaitForWork();
    EXPECT_FALSE(window_->follower.Following());
    EXPECT_EQ(Lines(), 6);
    EXPECT_EQ(window_->Memo1->LineAt(5), "80, unfinished");
}

// A cancelled Analyze reads on until its next progress report. The test holds
// it there, just after a report, while the file grows and is then rewritten:
// the view's text must stay as the work reads it until the work has left.
TEST_F(FollowTest, ACancelledAnalyzeReadsAnUnchangedTextUntilItHasLeft) {
    const QString path = WriteLog("run.hml", CountingLog(50000));
    OpenAndFollow(path);
    Analyze();
    const std::array<QString, 3> before = Results();
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    window_->work->SetReportHookForTest([&] {
        std::unique_lock lock(mutex);
        if (held) return;
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    const auto release = [&] {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    };
    QTest::mouseClick(window_->Button2, Qt::LeftButton);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return held; }));
    }
    QTest::mouseClick(window_->cancelWorkButton, Qt::LeftButton);
    EXPECT_FALSE(window_->work->Running());
    EXPECT_TRUE(window_->work->Stopping());
    EXPECT_EQ(window_->workProgress->text(), "Stopping...");
    EXPECT_TRUE(window_->workProgress->isTextVisible());
    EXPECT_TRUE(window_->workProgress->isVisible());
    const std::string read(window_->Memo1->Log().Text());
    const auto look = [&](const std::string& bytes, QIODevice::OpenMode mode) {
        QFile file(path);
        ASSERT_TRUE(file.open(mode));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        window_->follower.Look();
        QTest::qWait(50);  // the window answers meanwhile
    };
    look(DataLines(50001, 50010), QIODevice::Append);
    EXPECT_EQ(window_->Memo1->Log().Text(), read);
    look(CountingLog(40), QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_EQ(window_->Memo1->Log().Text(), read);
    release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->work->Stopping() && !window_->work->Running(); }, 60000));
    window_->work->SetReportHookForTest({});
    // Once it has left, the follower reads the rewritten file and analyses it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->Memo1->LineCount() == 42; }, 30000));
    WaitForWork();
    EXPECT_NE(Results(), before);
    EXPECT_EQ(Results(), (std::array<QString, 3>{"11", "20.5", "30"}));
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(FollowTest, AnotherFileOpenedIsFollowedInstead) {
    const QString first = WriteLog("first.hml", CountingLog(3));
    const QString second = WriteLog("second.hml", CountingLog(4));
    OpenAndFollow(first);
    Open(second);
    ASSERT_TRUE(window_->follower.Following());
    Append(second, DataLines(5, 5));
    EXPECT_EQ(Lines(), 7);
    EXPECT_EQ(window_->Memo1->LineAt(6), "80, 01-01-2024 10:00:01, 5, 45");
}

TEST_F(FollowTest, AnalyzeFailureIsShownOnceAndEndsFollowing) {
    const QString path = WriteLog("run.hml", CountingLog(30));
    window_->dropLastEdit->setText("0");
    OpenAndFollow(path);
    Append(path, "80, 01-01-2024 10:00:01, abc, 45\r\n");
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_TRUE(shell_.errors[0].text.contains("abc")) << shell_.errors[0].text.toStdString();
    EXPECT_FALSE(window_->followCheck->isChecked());
    EXPECT_FALSE(window_->follower.Following());
    EXPECT_EQ(Lines(), 33);
}

TEST_F(FollowTest, ColumnsOfASessionRecordedSinceJoinTheColumnListAndTheChoiceStays) {
    // A session names its columns (02) and their units (03), then 30 rows.
    auto session = [](const std::string& names, const std::vector<std::string>& units, const std::string& row) {
        const std::string stamp = ", 01-01-2024 10:00:00, ";
        std::string text = "00" + stamp + "Hardware monitoring log v1.6\r\n02" + stamp + names + "\r\n";
        for (std::size_t i = 0; i < units.size(); ++i)
            text += "03" + stamp + std::to_string(i) + ", " + units[i] + "\r\n";
        for (int i = 0; i < 30; ++i) text += "80" + stamp + row + "\r\n";
        return text;
    };
    const QString path = WriteLog("run.hml", session("GPU usage, Framerate", {"%", "FPS"}, "50, 60"));
    OpenAndFollow(path);
    window_->columnList->setCurrentIndex(2);
    Analyze();
    Append(path, session("GPU usage, Framerate, CPU usage", {"%", "FPS", "%"}, "50, 70, 20"));
    QStringList entries;
    for (int i = 1; i < window_->columnList->count(); ++i) entries << window_->columnList->itemText(i);
    EXPECT_EQ(entries, (QStringList{"1 · GPU usage (%)", "2 · Framerate (FPS)", "3 · CPU usage (%)"}));
    EXPECT_EQ(window_->columnList->currentText(), "2 · Framerate (FPS)");
    EXPECT_EQ(Results(), (std::array<QString, 3>{"60", "65", "70"}));
    EXPECT_EQ(window_->sessionList->count(), 3);
}

}  // namespace

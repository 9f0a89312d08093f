// Opening and Analyze off the window's thread: the progress bar and its
// Cancel button, what a cancel leaves, and a command given while another
// runs. A work started from a click is not delivered until the event loop
// runs, so a Cancel right after the click always comes first, whatever the
// machine's speed.

#include <QFile>
#include <QTest>
#include <functional>
#include <string>

#include "tests/app/window_fixture.h"

namespace {

class WindowWorkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        formerPath_ = WriteLog("former.hml", CountingLog(40));
        Open(formerPath_);
        Analyze();
        ASSERT_EQ(Results(), (std::array<QString, 3>{"11", "20.5", "30"}));
        // The bar shows as soon as a work starts, as it would for a large log.
        window_->work->showAfterMs = 0;
    }

    bool ProgressShown() const { return window_->workProgress->isVisible() && window_->cancelWorkButton->isVisible(); }

    // What a user sees of the log and its analysis, a line each.
    std::string Shown() const {
        QStringList shown{window_->windowTitle(),
                          MainLogTabText(),
                          window_->Memo1->LineAt(2).c_str(),
                          QString::number(window_->Memo1->LineCount()),
                          window_->sessionList->itemText(1),
                          window_->columnList->itemText(0),
                          window_->sessionsNote->text()};
        for (const QString& result : Results()) shown << result;
        return shown.join('\n').toStdString();
    }

    QString formerPath_;
};

TEST_F(WindowWorkTest, ProgressShowsWhileOpenOrAnalyzeRunsAndGoesWhenItEnds) {
    const QString other = WriteLog("other.hml", CountingLog(60));
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Open",
         [&] {
             shell_.answers.push_back(other);
             QTest::mouseClick(window_->Button1, Qt::LeftButton);
         }},
        {"Analyze", [&] { QTest::mouseClick(window_->Button2, Qt::LeftButton); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        command();
        EXPECT_TRUE(ProgressShown());
        WaitForWork();
        EXPECT_FALSE(ProgressShown());
    }
    EXPECT_EQ(window_->windowTitle(), "Korvale (" + other + ")");
    EXPECT_EQ(Results(), (std::array<QString, 3>{"11", "30.5", "50"}));
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowWorkTest, ProgressWaitsAMomentBeforeShowing) {
    window_->work->showAfterMs = 300;
    QTest::mouseClick(window_->Button2, Qt::LeftButton);
    // A log that is analysed at once never flashes the bar.
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(window_->work->Running());
    WaitForWork();
    EXPECT_FALSE(ProgressShown());
}

// The two ways to cancel: the button, and Esc wherever the focus is.
const std::pair<const char*, std::function<void(TForm1&)>> kCancels[] = {
    {"Cancel button", [](TForm1& window) { QTest::mouseClick(window.cancelWorkButton, Qt::LeftButton); }},
    {"Esc", [](TForm1& window) { QTest::keyClick(window.Memo1, Qt::Key_Escape); }},
};

TEST_F(WindowWorkTest, CancelledOpenLeavesTheWindowAsItWas) {
    const QString other = WriteLog("other.hml", CountingLog(60));
    const std::string before = Shown();
    for (const auto& [name, cancel] : kCancels) {
        SCOPED_TRACE(name);
        shell_.answers.push_back(other);
        QTest::mouseClick(window_->Button1, Qt::LeftButton);
        ASSERT_TRUE(ProgressShown());
        cancel(*window_);
        EXPECT_FALSE(window_->work->Running());
        EXPECT_FALSE(ProgressShown());
        QTest::qWait(100);  // whatever the work still sends is dropped
        EXPECT_EQ(Shown(), before);
        // Reload reads the log shown, not the one whose opening was cancelled.
        EXPECT_EQ(window_->OpenDialog1.FileName, formerPath_);
    }
    WriteLog("former.hml", CountingLog(3));
    Click(window_->reloadButton);
    EXPECT_EQ(window_->Memo1->LineCount(), 5);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowWorkTest, CancelledAnalyzeKeepsTheResultsShownBefore) {
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "sessions");
        window_->classicCheck->setChecked(classic);
        window_->dropFirstEdit->setText("10");
        Analyze();
        const std::string before = Shown();
        for (const auto& [name, cancel] : kCancels) {
            SCOPED_TRACE(name);
            window_->dropFirstEdit->setText("0");  // an Analyze now would change the results
            QTest::mouseClick(window_->Button2, Qt::LeftButton);
            ASSERT_TRUE(ProgressShown());
            cancel(*window_);
            EXPECT_FALSE(ProgressShown());
            QTest::qWait(100);  // whatever the work still sends is dropped
            EXPECT_EQ(Shown(), before);
        }
    }
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowWorkTest, ACommandWhileAnotherRunsCancelsItFirst) {
    const QString first = WriteLog("first.hml", CountingLog(50));
    const QString second = WriteLog("second.hml", CountingLog(60));
    // Analyze, then an open before it ends: the open wins.
    QTest::mouseClick(window_->Button2, Qt::LeftButton);
    shell_.answers.push_back(first);
    QTest::mouseClick(window_->Button1, Qt::LeftButton);
    // An open, then another: the later one is shown, the earlier never.
    shell_.answers.push_back(second);
    QTest::mouseClick(window_->Button1, Qt::LeftButton);
    WaitForWork();
    QTest::qWait(100);
    EXPECT_EQ(window_->windowTitle(), "Korvale (" + second + ")");
    EXPECT_EQ(window_->Memo1->LineCount(), 62);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowWorkTest, ReloadOfAnUnchangedFileKeepsTheViewsPlaceAndAChangedOneStartsAtTheTop) {
    const QString path = WriteLog("long.hml", CountingLog(500));
    Open(path);
    window_->Memo1->ScrollToEnd();
    const ScrollPosition end = window_->Memo1->TopPosition();
    ASSERT_NE(end, ScrollPosition{});
    Click(window_->reloadButton);
    EXPECT_EQ(window_->Memo1->TopPosition(), end);
    WriteLog("long.hml", CountingLog(499));
    Click(window_->reloadButton);
    EXPECT_EQ(window_->Memo1->TopPosition(), ScrollPosition{});
    EXPECT_EQ(window_->Memo1->LineCount(), 501);
}

TEST_F(WindowWorkTest, FailuresOfOpenAndAnalyzeReachTheErrorBoxAndChangeNothing) {
    const std::string before = Shown();
    Open(MissingPath("missing.hml"));
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_TRUE(shell_.errors[0].text.startsWith("Cannot open file")) << shell_.errors[0].text.toStdString();
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(Shown(), before);
    Open(WriteLog("bad.hml", DataLog({"1", "abc"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    const std::string opened = Shown();
    Analyze();
    ASSERT_EQ(shell_.errors.size(), 2u);
    EXPECT_EQ(shell_.errors[1].text, "'abc' is not a valid floating point value (line 4)");
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(Shown(), opened);
}

}  // namespace

/*
 * Drives the real main window by mouse clicks, with the open dialog answered from a queue in the
 * shared fake shell. An answer is queued before the click that uses it, and TearDown fails the
 * test if one is left over. A click returns once the work it started has ended, so a test can read
 * the result fields straight after it. The functions at the end build small logs as text, which
 * WriteLog puts into the temporary folder.
 */
#include "tests/app/window_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include "analysis/numbers/number_format.h"
#include "app/platform/saved_choices.h"

// The shell, the saved choices and the decimal separator are reset before the window is created,
// so that it starts from known state. If the window is never exposed, the fatal failure keeps the
// test body from running.
void WindowTest::SetUp() {
    shell_.Reset();
    ForgetSavedChoices();
    korvale::SetDecimalSeparator('.');
    window_ = TForm1::Create(shell_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

void WindowTest::TearDown() {
    window_.reset();
    EXPECT_TRUE(shell_.answers.empty()) << "the open dialog was shown fewer times than the test expected";
}

QString WindowTest::WriteLog(const QString& name, const std::string& bytes) {
    return QString::fromStdString(folder_.Write(name.toStdString(), bytes));
}

QString WindowTest::MissingPath(const QString& name) const {
    return QString::fromStdString(folder_.PathOf(name.toStdString()));
}

QString WindowTest::Folder() const { return QString::fromStdString(folder_.path().string()); }

void WindowTest::Open(const QString& path) {
    // Queued first, because the click opens the dialog that takes it.
    shell_.answers.push_back(path);
    Click(window_->Button1);
}

void WindowTest::CancelOpen() {
    shell_.answers.push_back(std::nullopt);
    Click(window_->Button1);
}

void WindowTest::Analyze() { Click(window_->Button2); }

void WindowTest::Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForWork();
}

// qWaitFor handles events while it polls, so results posted to this thread arrive. After 60 s the
// test fails but goes on.
void WindowTest::WaitForWork() {
    // A cancelled work winds down first, and one may start once it has left.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->work->Running() && !window_->work->Stopping(); }, 60000));
}

void WindowTest::DeliverWork() {
    const QDeadlineTimer deadline(60000);
    // Only queued calls are delivered, and the sleep gives the worker time between rounds.
    while (window_->work->Running() && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QThread::msleep(1);
    }
}

std::array<QString, 3> WindowTest::Results() const {
    return {window_->Edit1->text(), window_->Edit2->text(), window_->Edit3->text()};
}

QString WindowTest::MainLogTabText() const {
    return window_->PageControl1->tabText(window_->PageControl1->indexOf(window_->TabSheet1));
}

std::string DataLine(const std::string& sample) { return "80, 01-01-2024 10:00:01, " + sample + ", 45"; }

std::string DataLog(const std::vector<std::string>& samples) {
    std::string log =
        "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6\r\n"
        "02, 01-01-2024 10:00:00, Framerate, CPU temperature\r\n";
    for (const std::string& sample : samples) log += DataLine(sample) + "\r\n";
    return log;
}

std::string CountingLog(int count) {
    std::vector<std::string> samples;
    for (int i = 1; i <= count; ++i) samples.push_back(std::to_string(i));
    return DataLog(samples);
}

// Failures that escape a handler while the event loop runs reach the error box,
// and the loop goes on; a locale change is picked up.

#include <QEventLoop>
#include <QTimer>
#include <clocale>
#include <locale.h>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "app/platform/korvale_application.h"
#include "analysis/numbers/number_format.h"
#include "tests/app/window_fixture.h"

namespace {

using FailureReportTest = WindowTest;

// Runs the event loop until every event queued before it was handled; then
// one more event proves that the loop went on.
bool LoopWentOn() {
    QEventLoop loop;
    bool reached = false;
    QTimer::singleShot(0, &loop, [&] {
        reached = true;
        loop.quit();
    });
    loop.exec();
    return reached;
}

TEST_F(FailureReportTest, HandlerFailureDuringEventDispatchReachesTheErrorBox) {
    Open(WriteLog("bad.hml", DataLog({"abc"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    // Clicked from the event loop, as a user's click is.
    QMetaObject::invokeMethod(window_->Button2, &QAbstractButton::click, Qt::QueuedConnection);
    ASSERT_TRUE(LoopWentOn());
    WaitForWork();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].caption, "Korvale");
    EXPECT_EQ(shell_.errors[0].text, "'abc' is not a valid floating point value (line 3)");

    // The window still works.
    Open(WriteLog("good.hml", DataLog({"60"})));
    QMetaObject::invokeMethod(window_->Button2, &QAbstractButton::click, Qt::QueuedConnection);
    ASSERT_TRUE(LoopWentOn());
    WaitForWork();
    EXPECT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(window_->Edit2->text(), "60");
}

struct ThrownCase {
    std::function<void()> raise;
    const char* text;
};

void PrintTo(const ThrownCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class EscapedFailureTest : public ::testing::TestWithParam<ThrownCase> {};

TEST_P(EscapedFailureTest, IsShownAsASentenceUnderTheTitle) {
    TestShell().Reset();
    QObject receiver;
    QTimer::singleShot(0, &receiver, GetParam().raise);
    ASSERT_TRUE(LoopWentOn());
    ASSERT_EQ(TestShell().errors.size(), 1u);
    EXPECT_EQ(TestShell().errors[0].caption, "Korvale");
    EXPECT_EQ(TestShell().errors[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Failures, EscapedFailureTest,
                         ::testing::Values(ThrownCase{[] { throw std::runtime_error("Floating point overflow"); },
                                                      "Floating point overflow."},
                                           ThrownCase{[] { throw std::runtime_error("Done."); }, "Done."},
                                           ThrownCase{[] { throw std::runtime_error("(see above)"); }, "(see above)"},
                                           ThrownCase{[] { throw 42; }, "Unknown failure."}));

// The separator is read again from the environment's locale on a change.
class LocaleChangeTest : public ::testing::TestWithParam<std::pair<const char*, char>> {
protected:
    void TearDown() override {
        unsetenv("LC_ALL");
        korvale::ReadDecimalSeparatorFromLocale();
    }
};

TEST_P(LocaleChangeTest, RereadsTheDecimalSeparator) {
    const auto [locale, separator] = GetParam();
    const locale_t installed = newlocale(LC_NUMERIC_MASK, locale, static_cast<locale_t>(0));
    if (installed == static_cast<locale_t>(0)) GTEST_SKIP() << "locale " << locale << " is not installed";
    freelocale(installed);
    setenv("LC_ALL", locale, 1);
    korvale::SetDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(korvale::DecimalSeparator(), separator);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleChangeTest,
                         ::testing::Values(std::pair{"C", '.'}, std::pair{"de_DE.UTF-8", ','}));

}  // namespace

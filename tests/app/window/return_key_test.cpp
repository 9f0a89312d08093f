// Return and Enter press the push button that has the focus, every push button
// of every page; Escape presses none.

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/app/window_fixture.h"

namespace {

// One key and the number of clicks it must cause on a focused button, 1 or 0. The name also ends
// the test's name, so it must stay unique and made of letters, digits or underscores.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ReturnKeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The key is sent to whatever has the focus, which needs an active window. A failure here
    // keeps the test body from running.
    void SetUp() override {
        WindowTest::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // Types the key of the case into whatever has the focus.
    static void PressKey() { QTest::keyClick(static_cast<QWidget*>(nullptr), GetParam().key, GetParam().modifiers); }
};

TEST_P(ReturnKeyTest, PressesTheFocusedButtonOnEveryPage) {
    for (int page = 0; page < window_->PageControl1->count(); ++page) {
        window_->PageControl1->setCurrentIndex(page);
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            // Buttons on other pages are not visible now and get their turn when their page is
            // current. Those outside the pages are tried again on every page.
            if (!button->isVisibleTo(window_.get()) || !(button->focusPolicy() & Qt::TabFocus)) continue;
            button->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), button) << button->objectName().toStdString();
            // Created after the focus is set, so it counts just the clicks that the key causes.
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            // A dialog that the button opens is cancelled.
            shell_.answers.assign(1, std::nullopt);
            PressKey();
            // A button that opens no dialog leaves its answer unused, and the next dialog would
            // take it.
            shell_.answers.clear();
            EXPECT_EQ(clicks.count(), GetParam().clicks)
                << "page " << page << ", " << button->objectName().toStdString();
        }
    }
}

TEST_P(ReturnKeyTest, OnOpenAtStartShowsTheOpenDialog) {
    ASSERT_EQ(QApplication::focusWidget(), window_->Button1);
    const QString path = WriteLog("run1.hml", "first\r\n");
    // Escape gets no answer because no dialog may appear; the count of presets below must then be
    // 0.
    if (GetParam().clicks == 1) shell_.answers.push_back(path);
    PressKey();
    WaitForWork();
    EXPECT_EQ(shell_.presets.size(), size_t(GetParam().clicks));
    EXPECT_EQ(window_->windowTitle(), GetParam().clicks == 1 ? "Korvale (" + path + ")" : "Korvale");
}

// The keypad's Enter is a key of its own in Qt and arrives with the keypad modifier, so it is
// tested apart from Return.
INSTANTIATE_TEST_SUITE_P(Keys, ReturnKeyTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                                           KeyCase{"Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                                           KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& test) { return test.param.name; });

}  // namespace

// What the user sees right after start, and how the keyboard focus travels.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "tests/app/window_fixture.h"
#include "app/platform/window_placement.h"

namespace {

using StartUpTest = WindowTest;

// The edits and their up-down controls hold the value separately, so both are checked for 10.
// Form1 must already point to this window.
TEST_F(StartUpTest, ShowsTheTitleEmptyLogAndPlaceholders) {
    EXPECT_EQ(window_->windowTitle(), "Korvale");
    EXPECT_EQ(Results(), (std::array<QString, 3>{"N/A", "N/A", "N/A"}));
    EXPECT_EQ(window_->Memo1->LineCount(), 0);
    EXPECT_EQ(window_->dropFirstEdit->text(), "10");
    EXPECT_EQ(window_->dropLastEdit->text(), "10");
    EXPECT_EQ(window_->UpDown1->position(), 10);
    EXPECT_EQ(window_->UpDown2->position(), 10);
    EXPECT_EQ(window_->PageControl1->currentWidget(), window_->TabSheet1);
    EXPECT_EQ(MainLogTabText(), "MainLog");
    EXPECT_TRUE(window_->OpenDialog1.FileName.isEmpty());
    EXPECT_EQ(Form1, window_.get());
}

TEST_F(StartUpTest, PagesAndAnalysisOptionsAtStart) {
    QStringList pages;
    for (int page = 0; page < window_->PageControl1->count(); ++page) pages << window_->PageControl1->tabText(page);
    // The positions in this list are the page numbers used by the Tab order cases below: 0 is
    // MainLog and 6 is About.
    EXPECT_EQ(pages, (QStringList{"MainLog", "Sessions", "Graph", "Sensors", "Compare", "Options", "About"}));
    EXPECT_EQ(window_->columnList->currentText(), "Auto");
    EXPECT_EQ(window_->sessionList->currentText(), "All sessions");
    EXPECT_FALSE(window_->classicCheck->isChecked());
}

TEST_F(StartUpTest, OpenHasTheFocus) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_EQ(QApplication::focusWidget(), window_->Button1);
}

TEST_F(StartUpTest, WindowCanBeMinimizedButNotResizedOrMaximized) {
    EXPECT_EQ(window_->size(), QSize(993, 622));
    // Equal minimum and maximum sizes are what keep the window from being resized; the flags below
    // cover just the title bar's buttons.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    const Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(StartUpTest, WindowShowsTheApplicationIconInEverySize) {
    QList<QSize> sizes = window_->windowIcon().availableSizes();
    // The order in which the icon lists its sizes does not matter here, so they are sorted first.
    // Width is enough as the key because the expected sizes are square and all differ.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
}

TEST(FormLifetimeTest, Form1IsNullOnceTheWindowIsGone) {
    // The window is destroyed within this one expression, so the temporary shell, which lives
    // until the expression ends, outlasts it.
    TForm1::Create(TestShell()).reset();
    EXPECT_EQ(Form1, nullptr);
}

// The page showing decides where the Tab key goes after the page control.
struct TabOrderCase {
    int page;
    // Object names in the order of the focus, with the starting control first and the return to it
    // last.
    std::vector<QString> order;
};

void PrintTo(const TabOrderCase& c, std::ostream* out) { *out << "page" << c.page; }

class TabOrderTest : public WindowTest, public ::testing::WithParamInterface<TabOrderCase> {
protected:
    // The control that has the focus, the page control standing for its tab bar.
    QString FocusedControl() const {
        // Within the page control it is the tab bar that takes the focus, so its parent is named
        // instead. With no focus at all the result is an empty name, which shows up as a mismatch
        // in the list.
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QTabBar*>(focused) != nullptr) focused = focused->parentWidget();
        return focused == nullptr ? QString() : focused->objectName();
    }
};

TEST_P(TabOrderTest, TabVisitsTheControlsInOrderAndComesBackToOpen) {
    // The page is chosen before the focus is set, so that the walk starts at Button1 whatever the
    // change of page does to the focus.
    window_->PageControl1->setCurrentIndex(GetParam().page);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->Button1->setFocus();
    std::vector<QString> visited{FocusedControl()};
    // The start is already in the list, so there is one Tab press fewer than names. Page 0 has
    // eight names in the top row, then Memo1 and Button1 again: ten names, nine presses.
    for (size_t i = 1; i < GetParam().order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusedControl());
    }
    EXPECT_EQ(visited, GetParam().order);
}

const std::vector<QString> kTopRow{"Button1", "Button2",     "Edit1",        "Edit2",
                                   "Edit3",   "followCheck", "reloadButton", "PageControl1"};

// Puts the page's own controls between the shared top row and the return to Button1. An empty
// list, as for page 6, means that Tab goes from the page control straight back to Button1.
std::vector<QString> TopRowThen(std::vector<QString> pageControls) {
    std::vector<QString> order = kTopRow;
    order.insert(order.end(), pageControls.begin(), pageControls.end());
    order.push_back("Button1");
    return order;
}

// A control added to a page, or moved in its Tab order, has to be entered here at the same place.
INSTANTIATE_TEST_SUITE_P(
    Pages, TabOrderTest,
    ::testing::Values(TabOrderCase{0, TopRowThen({"Memo1"})}, TabOrderCase{1, TopRowThen({"sessionsTable"})},
                      TabOrderCase{2, TopRowThen({"graphView", "saveImageButton", "sensorList"})},
                      TabOrderCase{3, TopRowThen({"sensorFilterEdit", "sensorsTable"})},
                      TabOrderCase{4, TopRowThen({"addLogsButton", "addOpenLogButton", "baselineList",
                                                  "compareSensorList", "compareButton", "compareSaveImageButton",
                                                  "setsTree", "figuresTable", "compareGraph"})},
                      TabOrderCase{5, TopRowThen({"dropFirstEdit", "dropLastEdit", "columnList", "sessionList",
                                                  "classicCheck", "belowEdit", "percentileEdit"})},
                      TabOrderCase{6, TopRowThen({})}));

// The screen has a position as well as a size, since a second screen need not start at 0, 0. The
// expected corner is in the same coordinates.
struct PlacementCase {
    QSize window;
    QRect screen;
    QPoint topLeft;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.screen.width() << 'x' << c.screen.height() << '+' << c.screen.x() << '+' << c.screen.y();
}

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Half the spare room goes before the window, rounded down: (1920 - 1001) / 2 gives 459 and (1080
// - 651) / 2 gives 214. Where the window is larger than the screen the spare room is negative, and
// the screen's own edge is used instead.
TEST_P(PlacementTest, CentresOnTheScreenAndNeverLeavesItsTopLeft) {
    EXPECT_EQ(CentredTopLeft(GetParam().window, GetParam().screen), GetParam().topLeft);
}

// On the 1024 by 600 screen the width still fits, giving 11, while the height does not, giving 0,
// so each direction is limited by itself. The last screen starts at 1920, which is added to the
// 139 of spare room to make 2059.
INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest,
                         ::testing::Values(PlacementCase{{1001, 651}, {0, 0, 1920, 1080}, {459, 214}},
                                           PlacementCase{{1001, 651}, {0, 0, 800, 600}, {0, 0}},
                                           PlacementCase{{1001, 651}, {0, 0, 1024, 600}, {11, 0}},
                                           PlacementCase{{1001, 651}, {1920, 0, 1280, 1024}, {2059, 186}}));

}  // namespace

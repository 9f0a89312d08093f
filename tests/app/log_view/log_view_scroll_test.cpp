// Scrolling by keyboard, wheel and scroll bar: the top of the view moves by
// display lines and stops where the end of the text reaches the bottom.

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "tests/app/log_view/log_view_fixture.h"

namespace {

TEST_F(LogViewTest, KeysScrollToTheEndAndBack) {
    view_->LoadLogFile(WriteFile("a.hml", NumberedLines(1000)));
    const ScrollPosition end{1000 - VisibleRows(), 0};

    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view_->TopPosition(), end);
    EXPECT_EQ(view_->verticalScrollBar()->value(), view_->verticalScrollBar()->maximum());
    // At the end, neither a line nor a page further may move the view.
    Key(Qt::Key_Down);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view_->TopPosition(), end);

    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view_->TopPosition(), ScrollPosition{});
    Key(Qt::Key_Up);
    EXPECT_EQ(view_->TopPosition(), ScrollPosition{});

    // A page keeps one line of the last page in view.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{VisibleRows() - 1, 0}));
    Key(Qt::Key_Up);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{VisibleRows() - 2, 0}));
    EXPECT_EQ(view_->verticalScrollBar()->value(), VisibleRows() - 2);
}

TEST_F(LogViewTest, ScrollBarMovesByFileLinesAndStepsByDisplayLines) {
    view_->LoadLogFile(WriteFile("a.hml", NumberedLines(1000)));
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{1000 - VisibleRows(), 0}));
    bar->setValue(500);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{500, 0}));

    view_->LoadLogFile(WriteFile("b.hml", std::string(3000, 'x') + "\r\nnext\r\n" + NumberedLines(100)));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{0, 1}));
    while (view_->TopPosition().line == 0) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{1, 0}));
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view_->TopPosition().line, 0);
    EXPECT_GT(view_->TopPosition().subLine, 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(LogViewTest, WheelScrollsByDisplayLines) {
    view_->LoadLogFile(WriteFile("a.hml", NumberedLines(100)));
    const QPointF inside(10, 10);
    // In Qt, 120 is one notch of a common wheel, and a negative value scrolls down. One notch
    // moves as many rows as the system's wheel setting says.
    QWheelEvent down(inside, view_->mapToGlobal(inside.toPoint()), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &down);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{QApplication::wheelScrollLines(), 0}));
}

TEST_F(LogViewTest, NarrowingTheViewKeepsTheTopLine) {
    view_->LoadLogFile(WriteFile("a.hml", NumberedLines(1000)));
    view_->verticalScrollBar()->setValue(300);
    // A new width means new wrapping, so the place has to be held as a file line and not as a
    // distance from the top.
    view_->resize(kWidth / 2, kHeight);
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{300, 0}));
}

}  // namespace

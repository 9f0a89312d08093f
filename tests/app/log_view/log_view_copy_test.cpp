// Selecting and copying: what reaches the clipboard is the decoded text of
// the selection, whole file lines joined with "\n".

#include <QApplication>
#include <QClipboard>

#include "tests/app/log_view/log_view_fixture.h"

namespace {

TEST_F(LogViewTest, SelectAllAndCopyDecodesTheText) {
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and C is one. The line break that ends the file adds no "\n" to the selection.
    view_->LoadLogFile(WriteFile("a.hml",
                                 "GPU temperature, \xB0"
                                 "C\r\n\x80 5\r\n"));
    // Emptied first, so that text left by another test cannot pass for the copy.
    QApplication::clipboard()->clear();
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("GPU temperature, °C\n€ 5"));
}

TEST_F(LogViewTest, LineCutOnScreenIsCopiedWhole) {
    const std::string line(100000, 'x');
    view_->LoadLogFile(WriteFile("a.hml", line + "\r\nend"));
    // The selection has to be read from the log's full line, not from the shortened text that is
    // laid out.
    view_->selectAll();
    EXPECT_EQ(view_->selectedText(), QString::fromStdString(line + "\nend"));
}

TEST_F(LogViewTest, CopyWithoutSelectionLeavesClipboard) {
    view_->LoadLogFile(WriteFile("a.hml", "text\r\n"));
    QApplication::clipboard()->setText("before");
    view_->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(LogViewTest, MouseDragSelectsAcrossLines) {
    view_->LoadLogFile(WriteFile("a.hml", "alpha beta\r\ngamma delta\r\n"));
    // Six characters in is just before "beta"; five into the next line is just after "gamma".
    Mouse(QEvent::MouseButtonPress, PointAfter("alpha beta", 0, 6));
    Mouse(QEvent::MouseMove, PointAfter("gamma delta", 1, 5));
    Mouse(QEvent::MouseButtonRelease, PointAfter("gamma delta", 1, 5));
    EXPECT_EQ(view_->selectedText(), "beta\ngamma");

    // Shift+click moves the selection's end and keeps where it started.
    Mouse(QEvent::MouseButtonPress, PointAfter("alpha beta", 0, 8), Qt::ShiftModifier);
    // The start is still at character 6 of the first line and the end is now at 8, which leaves
    // "be".
    EXPECT_EQ(view_->selectedText(), "be");
}

TEST_F(LogViewTest, DoubleClickSelectsOneField) {
    const QString line = "80, 12-06-2023 10:00:00, 59.900 ,45.000";
    view_->LoadLogFile(WriteFile("a.hml", line.toStdString() + "\r\n"));
    // Character 27 is the decimal point of 59.900. The selection reaches over it to the commas on
    // both sides, but leaves out the spaces around the value.
    Mouse(QEvent::MouseButtonDblClick, PointAfter(line, 0, 27));
    EXPECT_EQ(view_->selectedText(), "59.900");
}

TEST_F(LogViewTest, ShiftKeysExtendTheSelection) {
    view_->LoadLogFile(WriteFile("a.hml", "one\r\ntwo\r\nthree\r\n"));
    Mouse(QEvent::MouseButtonPress, PointAfter("one", 0, 1));
    Mouse(QEvent::MouseButtonRelease, PointAfter("one", 0, 1));
    // The caret goes from after "o" to the same column of "two", then one character right, while
    // the selection still starts at column 1.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view_->selectedText(), "ne\ntw");
    Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view_->selectedText(), "ne\ntwo\nthree");
}

}  // namespace

// The log view's answers to the keyboard, the mouse and the context menu.

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "app/log_view/log_view.h"

namespace {

// The fields of a log are separated by commas and blanks, so a double-click
// on a value selects just that value.
bool IsWordByte(char byte) { return byte != ' ' && byte != '\t' && byte != ','; }

// Qt gives wheel angles in eighths of a degree, and a usual notch of 15 degrees comes to 120.
constexpr int kWheelNotch = 120;

}  // namespace

// Selection keys are tried before scrolling keys, because both use the arrows, Page, Home and End.
// What neither takes goes to the base class without being accepted here.
void LogView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (!MoveCursorByKey(*event) && !ScrollByKey(*event))
        return QAbstractScrollArea::keyPressEvent(event);
    event->accept();
}

// Works only with Shift held: the cursor moves and the anchor stays, so the selection grows or
// shrinks. Up, Down and the page keys step whole file lines, unlike the display lines of
// ScrollByKey.
bool LogView::MoveCursorByKey(const QKeyEvent& event) {
    if (!event.modifiers().testFlag(Qt::ShiftModifier)) return false;
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const int page = PageRows();
    // An empty text has no line to measure. FullLine is used because LineAt would cut a long line
    // short.
    const int lineLength = LineCount() > 0 ? static_cast<int>(log_.FullLine(cursor_.line).size()) : 0;
    TextPosition to = cursor_;
    switch (event.key()) {
        case Qt::Key_Left: to = MovedByCharacters(cursor_, -1); break;
        case Qt::Key_Right: to = MovedByCharacters(cursor_, 1); break;
        case Qt::Key_Up: --to.line; break;
        case Qt::Key_Down: ++to.line; break;
        case Qt::Key_PageUp: to.line -= page; break;
        case Qt::Key_PageDown: to.line += page; break;
        case Qt::Key_Home: to = control ? TextPosition{} : TextPosition{cursor_.line, 0}; break;
        case Qt::Key_End: to = control ? EndOfText() : TextPosition{cursor_.line, lineLength}; break;
        default: return false;
    }
    // The steps above may leave a line below zero or past the end, so the target is clamped before
    // it becomes the cursor.
    SelectTo(Clamped(to));
    EnsureVisible(cursor_);
    return true;
}

// Moves the view and leaves the selection alone. Home and End without Ctrl return false and so
// reach the base class.
bool LogView::ScrollByKey(const QKeyEvent& event) {
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const int page = PageRows();
    switch (event.key()) {
        case Qt::Key_Up: ScrollBy(-1); return true;
        case Qt::Key_Down: ScrollBy(1); return true;
        case Qt::Key_PageUp: ScrollBy(-page); return true;
        case Qt::Key_PageDown: ScrollBy(page); return true;
        case Qt::Key_Home:
            if (!control) return false;
            ScrollTo({});
            return true;
        case Qt::Key_End:
            if (!control) return false;
            ScrollTo(lastTop_);
            return true;
        default: return false;
    }
}

TextPosition LogView::MovedByCharacters(TextPosition position, int delta) const {
    for (; delta < 0; ++delta) {
        if (position.column > 0)
            --position.column;
        else if (position.line > 0)
            position = {position.line - 1, static_cast<int>(log_.FullLine(position.line - 1).size())};
    }
    for (; delta > 0; --delta) {
        if (position.column < static_cast<int>(log_.FullLine(position.line).size()))
            ++position.column;
        else if (position.line + 1 < LineCount())
            position = {position.line + 1, 0};
    }
    return position;
}

// Leaves the anchor alone, so a caller that begins a new selection must set it first.
void LogView::SelectTo(TextPosition position) {
    cursor_ = position;
    viewport()->update();
}

void LogView::wheelEvent(QWheelEvent* event) {
    // Collects small steps (touchpads) until they make a whole display line.
    const int unit = std::max(kWheelNotch / std::max(QApplication::wheelScrollLines(), 1), 1);
    wheelRemainder_ += event->angleDelta().y();
    // With 3 lines a notch the unit is 40: a delta of 30 scrolls nothing, and a second makes 60,
    // which scrolls one row and keeps 20.
    const int rows = wheelRemainder_ / unit;
    wheelRemainder_ -= rows * unit;
    // A positive delta means the wheel turned away from the user, which moves towards the start.
    ScrollBy(-rows);
    event->accept();
}

void LogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const TextPosition at = PositionAt(event->position().toPoint());
    // A press with Shift keeps the old anchor and extends the selection to the click.
    if (!event->modifiers().testFlag(Qt::ShiftModifier)) anchor_ = at;
    SelectTo(at);
}

void LogView::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls on, a display line per move.
    if (point.y() < 0)
        ScrollBy(-1);
    else if (point.y() >= viewport()->height())
        ScrollBy(1);
    // Looked up after the scroll, so that the selection follows the lines now in view.
    SelectTo(PositionAt(point));
}

// In "60,144,7" a double-click at column 4 widens to columns 3 and 6, selecting "144".
void LogView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) return;
    const TextPosition at = PositionAt(event->position().toPoint());
    const std::string_view line = log_.FullLine(at.line);
    int begin = at.column;
    int end = at.column;
    while (begin > 0 && IsWordByte(line[begin - 1])) --begin;
    while (end < static_cast<int>(line.size()) && IsWordByte(line[end])) ++end;
    anchor_ = {at.line, begin};
    SelectTo({at.line, end});
}

void LogView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("Copy"), this, &LogView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(anchor_ != cursor_);
    menu.addAction(tr("Select All"), this, &LogView::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

/*
 * Shows a log as wrapped rows with a selection, laying out lines as they are needed. The place on
 * screen is top_, a file line and a row within it, while the scroll bar counts file lines only;
 * pendingTop_ and settingScrollBar_ keep the bar's coarser value from overwriting the exact row.
 * After a change of text, font or width the layouts are reset first, then UpdateScrollBar finds
 * the last possible top, and only then can a position be clamped to it. Selection ends are byte
 * columns in the file's lines, not places on screen.
 */
#include "app/log_view/log_view.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/log_view/windows_1252.h"

namespace {

// Holds back every repaint of a widget while the text under it is replaced;
// the widget repaints once when redrawing resumes.
class RedrawSuspended {
public:
    // Remembers the former state, so that a widget whose updates were already off stays that way
    // afterwards.
    explicit RedrawSuspended(QWidget* widget) : widget_(widget), wasEnabled_(widget->updatesEnabled()) {
        widget_->setUpdatesEnabled(false);
    }
    ~RedrawSuspended() { widget_->setUpdatesEnabled(wasEnabled_); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    QWidget* widget_;
    bool wasEnabled_;
};

}  // namespace

LogView::LogView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the wrap width never changes with the text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    // The signal comes before the bar takes its new value, which lets the handler replace the
    // bar's step of file lines with one of display rows.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &LogView::OnScrollBarAction);
    layouts_.Reset(font(), viewport()->width() - 2 * kMargin);
    UpdateScrollBar();
}

void LogView::LoadLogFile(const QString& fileName) {
    const RedrawSuspended suspended(this);
    // The analysis takes file names as UTF-8 on every system, which is what
    // QFile::encodeName gives on Linux but not on Windows (the ANSI code page).
    if (log_.LoadLogFile(fileName.toUtf8().toStdString())) ResetView();
}

// `unchanged` promises the same lines as before: layouts, selection and scroll position are then
// kept, and would be stale for another text.
void LogView::ShowLog(korvale::LogText&& text, bool unchanged) {
    log_ = std::move(text);
    if (!unchanged) ResetView();
}

void LogView::ClearLog() {
    log_.ClearLog();
    ResetView();
}

bool LogView::AppendLogText(std::string_view bytes) {
    // Must be asked before the append, which moves the end; a view that showed the end then
    // follows it.
    const bool showedEnd = ShowsEnd();
    if (!log_.Append(bytes)) return false;
    AfterEndChanged(showedEnd);
    return true;
}

std::string LogView::TakeUnfinishedLastLine() {
    const bool showedEnd = ShowsEnd();
    std::string line = log_.TakeUnfinishedLastLine();
    if (!line.empty()) AfterEndChanged(showedEnd);
    return line;
}

int LogView::LineCount() const { return log_.LineCount(); }

std::string LogView::LineAt(int index) const { return log_.LineAt(index); }

const korvale::LogText& LogView::Log() const { return log_; }

QString LogView::selectedText() const {
    // The cursor comes before the anchor when the selection was made backwards.
    const auto [begin, end] = std::minmax(anchor_, cursor_);
    if (begin == end) return {};
    // Taking one span from the first line to the last relies on the log holding its lines in one
    // buffer. The line breaks between them come along, as does the part of a long line that is not
    // displayed.
    const char* first = log_.FullLine(begin.line).data() + begin.column;
    const char* last = log_.FullLine(end.line).data() + end.column;
    return DecodeLogLines({first, static_cast<size_t>(last - first)});
}

void LogView::selectAll() {
    anchor_ = {};
    cursor_ = EndOfText();
    viewport()->update();
}

void LogView::copy() {
    // Copying nothing leaves the clipboard as it was.
    if (anchor_ != cursor_) QApplication::clipboard()->setText(selectedText());
}

void LogView::ResetView() {
    layouts_.Reset(font(), layouts_.Width());
    top_ = {};
    anchor_ = cursor_ = {};
    UpdateScrollBar();
    viewport()->update();
}

void LogView::Relayout() {
    layouts_.Reset(font(), viewport()->width() - 2 * kMargin);
    // The top line may now wrap into fewer rows: from row 4 of five, a line that is down to three
    // goes to row 2.
    if (LineCount() > 0) top_.subLine = std::min(top_.subLine, layouts_.DisplayLines(log_, top_.line) - 1);
    UpdateScrollBar();
    ScrollTo(top_);
}

void LogView::AfterEndChanged(bool showedEnd) {
    // The last line may have grown or gone, and its layout with it.
    layouts_.Reset(font(), layouts_.Width());
    // Taking the unfinished last line can leave either end of the selection beyond the text.
    anchor_ = Clamped(anchor_);
    cursor_ = Clamped(cursor_);
    if (LineCount() > 0 && top_.line < LineCount())
        top_.subLine = std::min(top_.subLine, layouts_.DisplayLines(log_, top_.line) - 1);
    UpdateScrollBar();
    ScrollTo(showedEnd ? lastTop_ : top_);
}

// Finds lastTop_ by going up from the last row by one less than the visible rows, which puts that
// row at the bottom. A text shorter than the view stops at its first row, and the range becomes 0
// to 0.
void LogView::UpdateScrollBar() {
    const int count = LineCount();
    lastTop_ = {};
    if (count > 0) lastTop_ = Moved({count - 1, layouts_.DisplayLines(log_, count - 1) - 1}, 1 - VisibleRows());
    QScrollBar* bar = verticalScrollBar();
    // Changing the range or value calls scrollContentsBy, which would move top_ to the first row
    // of its line.
    settingScrollBar_ = true;
    bar->setRange(0, lastTop_.line);
    bar->setPageStep(VisibleRows());
    bar->setValue(ScrollBarValue(top_));
    settingScrollBar_ = false;
}

int LogView::ScrollBarValue(ScrollPosition top) const {
    // The last line's value stands for the very end, so that dragging the
    // slider to the bottom shows the end of the text.
    return top.line >= lastTop_.line ? lastTop_.line : top.line;
}

void LogView::OnScrollBarAction(int action) {
    const int page = PageRows();
    int rows = 0;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
        case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
        case QAbstractSlider::SliderPageStepAdd: rows = page; break;
        case QAbstractSlider::SliderPageStepSub: rows = -page; break;
        // Slider drags and jumps to an end need no row arithmetic; they arrive in scrollContentsBy
        // as a plain value.
        default: return;
    }
    const ScrollPosition target = std::clamp(Moved(top_, rows), ScrollPosition{}, lastTop_);
    if (ScrollBarValue(target) == verticalScrollBar()->value()) {
        top_ = target;
        pendingTop_.reset();
        viewport()->update();
    } else {
        pendingTop_ = target;
    }
    verticalScrollBar()->setSliderPosition(ScrollBarValue(target));
}

// Takes the pending row if it belongs to the value that arrived; otherwise the value means the
// first row of that line, or the very end. The pending row is dropped either way, so it cannot act
// on a later scroll.
void LogView::scrollContentsBy(int, int) {
    if (settingScrollBar_) return;
    const int value = verticalScrollBar()->value();
    if (pendingTop_ && ScrollBarValue(*pendingTop_) == value)
        top_ = *pendingTop_;
    else
        top_ = value >= lastTop_.line ? lastTop_ : ScrollPosition{value, 0};
    pendingTop_.reset();
    viewport()->update();
}

int LogView::VisibleRows() const { return std::max(viewport()->height() / layouts_.LineHeight(), 1); }

// Walks display rows and stops at either end of the text. With lines of 3, 1 and 2 rows, {0, 1}
// moved by 3 goes to {0, 2}, {1, 0} and {2, 0}. Rows within a line are taken in one step, but each
// line passed is laid out, so the cost grows with the distance.
ScrollPosition LogView::Moved(ScrollPosition from, int rows) {
    const int count = LineCount();
    if (count == 0) return {};
    ScrollPosition at = from;
    while (rows > 0) {
        const int step = std::min(rows, layouts_.DisplayLines(log_, at.line) - 1 - at.subLine);
        if (step > 0) {
            at.subLine += step;
            rows -= step;
        } else if (at.line + 1 < count) {
            at = {at.line + 1, 0};
            --rows;
        } else {
            break;
        }
    }
    while (rows < 0) {
        const int step = std::min(-rows, at.subLine);
        if (step > 0) {
            at.subLine -= step;
            rows += step;
        } else if (at.line > 0) {
            // Going up enters the previous line at its last row.
            at = {at.line - 1, layouts_.DisplayLines(log_, at.line - 1) - 1};
            ++rows;
        } else {
            break;
        }
    }
    return at;
}

// Needs a current lastTop_, so after a change of text or layout UpdateScrollBar comes first.
void LogView::ScrollTo(ScrollPosition top) {
    top_ = std::clamp(top, ScrollPosition{}, lastTop_);
    pendingTop_.reset();
    settingScrollBar_ = true;
    verticalScrollBar()->setValue(ScrollBarValue(top_));
    settingScrollBar_ = false;
    viewport()->update();
}

void LogView::EnsureVisible(TextPosition position) {
    if (LineCount() == 0) return;
    const QTextLayout& layout = layouts_.At(log_, position.line);
    const QTextLine row = layout.lineForTextPosition(position.column);
    const ScrollPosition target{position.line, row.isValid() ? row.lineNumber() : 0};
    // Scrolls as little as possible: a row above the view becomes the top one, a row below it the
    // bottom one, and a visible row moves nothing.
    if (target < top_)
        ScrollTo(target);
    else if (target > Moved(top_, VisibleRows() - 1))
        ScrollTo(Moved(target, 1 - VisibleRows()));
}

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) Relayout();
}

void LogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const auto [selectionBegin, selectionEnd] = std::minmax(anchor_, cursor_);
    const int rowHeight = layouts_.LineHeight();
    const int count = LineCount();
    // The top line is drawn from its first row, which may lie above the viewport: with two rows
    // scrolled off at 16 pixels each, y starts at -32.
    int y = -top_.subLine * rowHeight;
    int line = top_.line;
    for (; line < count && y < viewport()->height(); ++line) {
        const QTextLayout& layout = layouts_.At(log_, line);
        QList<QTextLayout::FormatRange> selection;
        // A cut line shows no selection past its ellipsis.
        const int shown = static_cast<int>(layout.text().size());
        const int from = line == selectionBegin.line ? std::min(selectionBegin.column, shown) : 0;
        const int to = line == selectionEnd.line ? std::min(selectionEnd.column, shown) : shown;
        if (selectionBegin.line <= line && line <= selectionEnd.line && from < to) {
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.append(range);
        }
        layout.draw(&painter, QPointF(kMargin, y), selection);
        y += layouts_.DisplayLines(log_, line) * rowHeight;
    }
    // Done after the loop, which still uses the layouts. Those left over from scrolling elsewhere
    // go here, which bounds the memory held.
    layouts_.KeepOnly(top_.line, line);
}

// Finds the text position at a viewport point, also outside the view. With rows of 16 pixels, y =
// -1 and y = -16 both give row -1, where plain division would give 0 for the first. Adding
// top_.subLine makes the row count from the top line's start; the loops then walk to the line that
// holds it, ending at the start or end of the text.
TextPosition LogView::PositionAt(QPoint point) {
    const int count = LineCount();
    if (count == 0) return {};
    const int rowHeight = layouts_.LineHeight();
    // Rows above the view count negative; floor division keeps them apart from row 0.
    int row = (point.y() >= 0 ? point.y() / rowHeight : (point.y() - rowHeight + 1) / rowHeight) + top_.subLine;
    int line = top_.line;
    while (row < 0) {
        if (line == 0) return {};
        --line;
        row += layouts_.DisplayLines(log_, line);
    }
    while (row >= layouts_.DisplayLines(log_, line)) {
        row -= layouts_.DisplayLines(log_, line);
        if (++line == count) return EndOfText();
    }
    const QTextLine textLine = layouts_.At(log_, line).lineAt(row);
    // A click past the ellipsis of a cut line would give a column one too far, as the ellipsis is
    // not in the file.
    return {line, std::min(textLine.xToCursor(point.x() - kMargin), LineLayouts::kDisplayLimit)};
}

// Uses the line's full length, so selecting everything includes what a cut line does not show.
TextPosition LogView::EndOfText() const {
    const int count = LineCount();
    if (count == 0) return {};
    return {count - 1, static_cast<int>(log_.FullLine(count - 1).size())};
}

TextPosition LogView::Clamped(TextPosition position) const {
    const int count = LineCount();
    if (count == 0) return {};
    // The line comes first, because the column's limit is the length of the line finally chosen.
    position.line = std::clamp(position.line, 0, count - 1);
    position.column = std::clamp(position.column, 0, static_cast<int>(log_.FullLine(position.line).size()));
    return position;
}

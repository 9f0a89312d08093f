#pragma once
// The log view: a read-only text view that owns the log text and paints only
// the lines in view, so that a log of a gigabyte opens and scrolls at once.
// Long lines wrap at the view's width for display; LineCount and LineAt always
// give whole file lines.

#include <QAbstractScrollArea>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/log_view/line_layouts.h"
#include "analysis/text/log_text.h"
#include "app/log_view/text_position.h"

class LogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Space between the frame and the text, in pixels.
    static constexpr int kMargin = 2;

    explicit LogView(QWidget* parent = nullptr);

    // Replaces the text with the file's; throws the korvale exceptions of LogText::LoadLogFile and leaves
    // everything (text, scroll position, selection) as it was on failure. Loading an unchanged file leaves
    // the view exactly as it was, scroll position and selection included. Redrawing is suspended while loading.
    void LoadLogFile(const QString& fileName);
    // Replaces the text with one loaded elsewhere, off the window's thread,
    // taking it over without a copy. Where the caller found it `unchanged`
    // (equal to the text shown, compared there too), the view stays as it was.
    void ShowLog(korvale::LogText&& text, bool unchanged);
    void ClearLog();
    // Adds bytes that followed the text's source (korvale::LogText::Append); a view that shows the
    // end of the text keeps showing it, any other keeps its place and selection. Throws as Append does; returns whether
    // the text changed.
    bool AppendLogText(std::string_view bytes);
    // Takes out the last line if no break ends it yet (korvale::LogText::TakeUnfinishedLastLine).
    std::string TakeUnfinishedLastLine();
    // True when the last display line of the text is in view.
    bool ShowsEnd() const { return top_ >= lastTop_; }
    void ScrollToEnd() { ScrollTo(lastTop_); }
    int LineCount() const;                // the file's lines, never display lines
    std::string LineAt(int index) const;  // cut to 4096 characters
    const korvale::LogText& Log() const;
    QString selectedText() const;

    // The display line at the top of the view.
    ScrollPosition TopPosition() const { return top_; }

public slots:
    void selectAll();
    void copy();  // selected text to the clipboard

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // After the text changed: back to the top, nothing selected.
    void ResetView();
    // After the width, height or font changed: new layouts, the same top line.
    void Relayout();
    // After the end of the text changed: the same top line and selection where they still are,
    // or the new end when the view showed the end.
    void AfterEndChanged(bool showedEnd);
    void UpdateScrollBar();
    // A step or page of the scroll bar's arrows or trough, taken in display lines.
    void OnScrollBarAction(int action);
    int ScrollBarValue(ScrollPosition top) const;

    int VisibleRows() const;
    // A page step: the rows in view less one, so that one row stays in sight.
    int PageRows() const { return std::max(VisibleRows() - 1, 1); }
    // `from` moved by `rows` display lines, stopping at the first and last display line of the text.
    ScrollPosition Moved(ScrollPosition from, int rows);
    // Shows `top` at the top, kept between the start and the last full page.
    void ScrollTo(ScrollPosition top);
    void ScrollBy(int rows) { ScrollTo(Moved(top_, rows)); }
    // Scrolls as little as needed to bring `position` into view.
    void EnsureVisible(TextPosition position);

    TextPosition PositionAt(QPoint point);
    TextPosition EndOfText() const;
    TextPosition Clamped(TextPosition position) const;
    // The position `delta` characters on, counting each line break as one.
    TextPosition MovedByCharacters(TextPosition position, int delta) const;
    bool MoveCursorByKey(const QKeyEvent& event);
    bool ScrollByKey(const QKeyEvent& event);
    void SelectTo(TextPosition position);

    korvale::LogText log_;
    LineLayouts layouts_;
    ScrollPosition top_;
    ScrollPosition lastTop_;  // the top that shows the end of the text at the bottom
    TextPosition anchor_;     // where the selection started
    TextPosition cursor_;     // its moving end
    bool settingScrollBar_ = false;
    std::optional<ScrollPosition> pendingTop_;  // set by a scroll bar step, applied when its value follows
    int wheelRemainder_ = 0;
};

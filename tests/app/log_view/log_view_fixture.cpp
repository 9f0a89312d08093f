/*
 * Drives a real, shown log view with synthetic input. Files are written to a scratch folder and
 * loaded by path, and key and mouse events are sent straight to the widgets, so their effect can
 * be checked as soon as the call returns. Positions are computed from the view's own font, so
 * tests name characters and rows instead of pixels.
 */
#include "tests/app/log_view/log_view_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

void LogViewTest::SetUp() {
    view_ = std::make_unique<LogView>();
    view_->resize(kWidth, kHeight);
    view_->show();
}

QString LogViewTest::WriteFile(const QString& name, const std::string& bytes) {
    return QString::fromStdString(folder_.Write(name.toStdString(), bytes));
}

QString LogViewTest::MissingPath(const QString& name) const {
    return QString::fromStdString(folder_.PathOf(name.toStdString()));
}

std::string LogViewTest::NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

void LogViewTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view_.get(), &event);
}

void LogViewTest::Mouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers) {
    // As in Qt's own events, a move names no causing button but has the left one held, which makes
    // it a drag; a release names the button but no longer holds it.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QWidget* viewport = view_->viewport();
    QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, modifiers);
    QApplication::sendEvent(viewport, &event);
}

QPoint LogViewTest::PointAfter(const QString& line, int row, int characters) const {
    const QFontMetrics metrics(view_->font());
    // Half a row down, so that the point is well inside the row and not on its edge.
    return {LogView::kMargin + metrics.horizontalAdvance(line.left(characters)), row * RowHeight() + RowHeight() / 2};
}

int LogViewTest::RowHeight() const { return QFontMetrics(view_->font()).lineSpacing(); }

int LogViewTest::VisibleRows() const { return view_->viewport()->height() / RowHeight(); }

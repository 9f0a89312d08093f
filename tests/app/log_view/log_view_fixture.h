#pragma once
// A log view shown at a fixed size, files to load into it, and the input a user would give it.

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/log_view/log_view.h"
#include "tests/support/scratch_directory.h"

class LogViewTest : public testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    void SetUp() override;

    // Writes `bytes` to a file of the temporary folder and returns its path.
    QString WriteFile(const QString& name, const std::string& bytes);
    // A path in the temporary folder where no file is.
    QString MissingPath(const QString& name) const;
    // `count` lines "line 0", "line 1", ..., each ending CR LF.
    static std::string NumberedLines(int count);

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Mouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Where the text of `line`, cut after its first `characters` characters, ends on screen (no wrapping, no
    // scrolling).
    QPoint PointAfter(const QString& line, int row, int characters) const;
    int RowHeight() const;
    int VisibleRows() const;

    korvale::test::ScratchDirectory folder_;
    std::unique_ptr<LogView> view_;
};

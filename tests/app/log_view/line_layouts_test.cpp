/*
 * Checks how a log line is laid out for display: where it wraps, how many rows it takes and where
 * a very long one is cut. The fixture holds the log and the layouts side by side, and the layouts
 * read the log's text on request, by line index. Font and width are given through Reset.
 */
#include "app/log_view/line_layouts.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kWidth = 300;

class LineLayoutsTest : public testing::Test {
protected:
    void SetUp() override { layouts_.Reset(QApplication::font(), kWidth); }

    // Makes `line` the log's first line and resets the layouts, so that nothing laid out for an
    // earlier text is returned. Finish with one result before calling this again.
    const QTextLayout& Layout(const std::string& line) {
        log_.SetLogText(line + "\r\n");
        layouts_.Reset(QApplication::font(), kWidth);
        return layouts_.At(log_, 0);
    }

    korvale::LogText log_;
    LineLayouts layouts_;
};

TEST_F(LineLayoutsTest, EmptyLineTakesOneRow) {
    log_.SetLogText("\r\nnext\r\n");
    // A line without text must still take up a row, or blank lines would vanish from the view.
    EXPECT_EQ(layouts_.DisplayLines(log_, 0), 1);
}

TEST_F(LineLayoutsTest, WideLineWrapsAtWordsWithinTheWidth) {
    std::string line;
    for (int i = 0; i < 100; ++i) line += "word" + std::to_string(i) + " ";
    const QTextLayout& layout = Layout(line);
    ASSERT_GT(layout.lineCount(), 1);
    for (int row = 0; row < layout.lineCount(); ++row) {
        const QTextLine textLine = layout.lineAt(row);
        EXPECT_LE(textLine.naturalTextWidth(), kWidth);
        EXPECT_EQ(textLine.y(), row * layouts_.LineHeight());
        // Rows after the first start at a word.
        if (row > 0) {
            EXPECT_EQ(layout.text().at(textLine.textStart() - 1), u' ');
        }
    }
}

TEST_F(LineLayoutsTest, WordLongerThanTheWidthBreaksAnywhere) {
    const QTextLayout& layout = Layout(std::string(1000, 'x'));
    EXPECT_GT(layout.lineCount(), 1);
    EXPECT_LE(layout.lineAt(0).naturalTextWidth(), kWidth);
}

TEST_F(LineLayoutsTest, OverlongLineIsShownCutWithAnEllipsis) {
    const QTextLayout& layout = Layout(std::string(LineLayouts::kDisplayLimit + 10, 'x'));
    // The text is cut to the limit and one ellipsis added, hence limit + 1. A line of exactly the
    // limit stays uncut.
    EXPECT_EQ(layout.text().size(), LineLayouts::kDisplayLimit + 1);
    EXPECT_EQ(layout.text().back(), QChar(0x2026));
    EXPECT_EQ(Layout(std::string(LineLayouts::kDisplayLimit, 'x')).text().size(), LineLayouts::kDisplayLimit);
}

}  // namespace

// Loading and clearing: the line list is the file's lines, whatever the
// display does with them, and a load that changes nothing moves nothing.

#include <QScrollBar>
#include <ostream>

#include "analysis/base/errors.h"
#include "tests/app/log_view/log_view_fixture.h"

namespace {

TEST_F(LogViewTest, LinesWiderThanTheViewStayOneLine) {
    const std::string wide(5000, 'x');
    view_->LoadLogFile(WriteFile("a.hml", "first\r\n" + wide + "\r\nlast"));
    ASSERT_EQ(view_->LineCount(), 3);
    // LineAt gives at most the first 4096 characters, while FullLine gives all 5000.
    EXPECT_EQ(view_->LineAt(1), wide.substr(0, 4096));
    EXPECT_EQ(view_->LineAt(2), "last");
    EXPECT_EQ(view_->Log().FullLine(1).size(), 5000u);

    // On screen the wide line takes several display lines.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    // The first Down passes the one row of "first" to {1, 0}; the second moves one row into the
    // wide line.
    EXPECT_EQ(view_->TopPosition(), (ScrollPosition{1, 1}));
}

TEST_F(LogViewTest, ClearLogLeavesNoLines) {
    view_->LoadLogFile(WriteFile("a.hml", NumberedLines(50)));
    // Scrolls and selects first, so that clearing has a position and a selection to reset.
    Key(Qt::Key_PageDown);
    view_->selectAll();
    view_->ClearLog();
    EXPECT_EQ(view_->LineCount(), 0);
    EXPECT_EQ(view_->TopPosition(), ScrollPosition{});
    EXPECT_EQ(view_->selectedText(), "");
}

// One load made on top of a loaded text. With a null fileName the load fails and sameText is not
// looked at.
struct ReloadCase {
    const char* name;
    const char* fileName;  // nullptr: a file that does not exist
    bool sameText;
};

void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.name; }

class LogViewReloadTest : public LogViewTest, public testing::WithParamInterface<ReloadCase> {
protected:
    // Lines that wrap, so that the view can stand inside one of them.
    static std::string WrappingLines(int count, const std::string& word) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += std::to_string(i);
            // Forty times a space and a four-letter word make 200 characters, enough to wrap; the
            // number in front tells the lines apart.
            for (int w = 0; w < 40; ++w) text += " " + word;
            text += "\r\n";
        }
        return text;
    }
};

TEST_P(LogViewReloadTest, KeepsTheViewExactlyWhenTheTextStays) {
    const ReloadCase& c = GetParam();
    const std::string text = WrappingLines(100, "word");
    view_->LoadLogFile(WriteFile("a.hml", text));
    Key(Qt::Key_PageDown);
    Key(Qt::Key_Down);
    // Puts the caret in the top row shown, and Shift+Down then selects from there.
    Mouse(QEvent::MouseButtonPress, {LogView::kMargin, RowHeight() / 2});
    Key(Qt::Key_Down, Qt::ShiftModifier);
    const ScrollPosition top = view_->TopPosition();
    const QString selected = view_->selectedText();
    // Guards the test itself: from the start of a line, or with nothing selected, keeping the
    // state and resetting it would be harder to tell apart.
    ASSERT_NE(top.subLine, 0);
    ASSERT_FALSE(selected.isEmpty());

    if (c.fileName == nullptr) {
        EXPECT_THROW(view_->LoadLogFile(MissingPath("missing.hml")), korvale::EFOpenError);
    } else {
        view_->LoadLogFile(WriteFile(c.fileName, c.sameText ? text : WrappingLines(100, "other")));
    }

    // A failed load must keep the old text, position and selection, just as a load of equal text
    // does, even from another file. Only different text starts again from the top.
    const bool kept = c.fileName == nullptr || c.sameText;
    EXPECT_EQ(view_->LineCount(), 100);
    EXPECT_EQ(view_->LineAt(0).substr(0, 6), kept ? "0 word" : "0 othe");
    EXPECT_EQ(view_->TopPosition(), kept ? top : ScrollPosition{});
    // The bar counts file lines only; the row within the line is not part of its value.
    EXPECT_EQ(view_->verticalScrollBar()->value(), view_->TopPosition().line);
    EXPECT_EQ(view_->selectedText(), kept ? selected : QString());
    // Checked after the throwing load as well: a view left with updates disabled would no longer
    // repaint.
    EXPECT_TRUE(view_->updatesEnabled());
}

INSTANTIATE_TEST_SUITE_P(Loads, LogViewReloadTest,
                         testing::Values(ReloadCase{"SameFileUnchanged", "a.hml", true},
                                         ReloadCase{"OtherFileSameText", "b.hml", true},
                                         ReloadCase{"SameFileChanged", "a.hml", false},
                                         ReloadCase{"MissingFile", nullptr, false}),
                         [](const testing::TestParamInfo<ReloadCase>& test) { return test.param.name; });

}  // namespace

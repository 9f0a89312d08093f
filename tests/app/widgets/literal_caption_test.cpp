// File names with characters that Qt would read as markup in a caption show on
// the first tab and in the window caption exactly as they are written.

#include <QAccessible>
#include <QTabBar>
#include <QWindow>

#include "tests/app/window_fixture.h"

namespace {

class LiteralCaptionTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The caption as the window system is given it.
    QString ShownWindowCaption() const { return window_->windowHandle()->title(); }

    // The first tab's text as shown, which is also what a screen reader reads.
    QString ShownMainLogTab() const {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->PageControl1->tabBar());
        return bar->child(window_->PageControl1->indexOf(window_->TabSheet1))->text(QAccessible::Name);
    }
};

TEST_P(LiteralCaptionTest, NameShowsAsWrittenOnTheTabAndInTheCaption) {
    const QString name = QString::fromUtf8(GetParam());
    const QString path = WriteLog(name, "line\r\n");
    Open(path);
    ASSERT_TRUE(shell_.errors.empty());
    EXPECT_EQ(ShownMainLogTab(), name);
    EXPECT_EQ(ShownWindowCaption(), "Korvale (" + path + ")");
}

INSTANTIATE_TEST_SUITE_P(Names, LiteralCaptionTest,
                         ::testing::Values("R&D [*].hml", "a&&b.hml", "&.hml", "[*][*]x[*].hml", "[[*]*].hml",
                                           "<b>bold.hml", "plain.hml"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             return "name" + std::to_string(test.index);
                         });

}  // namespace

// The figures of smoothness in the window: the Options page's lists of
// frame rates and percentiles, kept from one run to the next, the columns
// they give the Sessions table, and the graph's hitch ticks and threshold.

#include <QAbstractItemModel>
#include <QLineEdit>
#include <cstdio>

#include "tests/app/window_fixture.h"
#include "tests/support/session_log_builder.h"

namespace {

// Ten rows a second apart at 50 FPS and 20 ms, but for a hitch in row 5
// (100 ms > 2.5 x 20 ms) and 20 FPS in row 7 (50 ms is its mean frame time).
std::string FrameTimeLog() {
    using korvale::test::Line, korvale::test::PaddedAll;
    std::string text = Line("00", {"Hardware monitoring log v1.6"}, "07-01-2026 15:00:00") +
                       Line("02", PaddedAll({"Framerate", "Frametime"}), "07-01-2026 15:00:00") +
                       Line("03", PaddedAll({"0", "FPS"}), "07-01-2026 15:00:00") +
                       Line("03", PaddedAll({"1", "ms"}), "07-01-2026 15:00:00");
    for (int row = 0; row < 10; ++row) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "07-01-2026 15:00:%02d", row);
        text += Line("80", PaddedAll({row == 7 ? "20" : "50", row == 5 ? "100" : row == 7 ? "50" : "20"}), stamp);
    }
    return text;
}

class SmoothnessWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenWithoutDrops();
    }

    void OpenWithoutDrops() {
        Open(WriteLog("run.hml", FrameTimeLog()));
        window_->dropFirstEdit->setText("0");
        window_->dropLastEdit->setText("0");
    }

    // The first session's cell under the header `heading`, empty where no column has it.
    QString Cell(const QString& heading) const {
        const QAbstractItemModel* table = window_->sessionsTable->model();
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->headerData(column, Qt::Horizontal).toString() == heading)
                return table->index(0, column).data().toString();
        return {};
    }
};

TEST_F(SmoothnessWindowTest, TheOptionsListsGiveTheirColumnsAndTheGraphItsMarks) {
    window_->belowEdit->setText("45,  30");
    window_->percentileEdit->setText("10");
    Analyze();
    ASSERT_TRUE(shell_.errors.empty());
    EXPECT_EQ(Cell("Hitches"), "1 (10%)");
    EXPECT_EQ(Cell("Below 45"), "1 s (10%)");
    EXPECT_EQ(Cell("Below 30"), "1 s (10%)");
    EXPECT_EQ(Cell("10% low of rows"), "20");
    EXPECT_FALSE(Cell("1% low (est.)").isEmpty());
    EXPECT_EQ(window_->belowEdit->text(), "45, 30");
    const graph::GraphPicture& picture = window_->graphView->Picture();
    EXPECT_EQ(picture.threshold, 30);
    ASSERT_EQ(picture.lines.size(), 1u);
    EXPECT_EQ(std::vector<std::size_t>(picture.lines[0].rows.hitches.begin(), picture.lines[0].rows.hitches.end()),
              std::vector<std::size_t>{5});

    // The next run starts with the lists last analysed with.
    window_.reset();
    window_ = TForm1::Create(shell_);
    EXPECT_EQ(window_->belowEdit->text(), "45, 30");
    EXPECT_EQ(window_->percentileEdit->text(), "10");
}

TEST_F(SmoothnessWindowTest, AListThatDoesNotReadNamesItsFieldAndChangesNothing) {
    EXPECT_EQ(window_->belowEdit->text(), "30, 60");
    Analyze();
    const auto results = Results();
    const int columns = window_->sessionsTable->model()->columnCount();
    window_->percentileEdit->setText("5,abc");
    Analyze();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text,
              "'5,abc' is not a list of percents from 0.001 to 100 with at most three decimals (Percentiles of rows, "
              "Options page)");
    EXPECT_EQ(Results(), results);
    EXPECT_EQ(window_->sessionsTable->model()->columnCount(), columns);
    EXPECT_EQ(window_->percentileEdit->text(), "5,abc");  // left for the user to mend

    window_.reset();
    window_ = TForm1::Create(shell_);
    EXPECT_EQ(window_->percentileEdit->text(), "");
}

TEST_F(SmoothnessWindowTest, AnEmptyListCountsNoTimeBelow) {
    window_->belowEdit->setText(" ");
    Analyze();
    ASSERT_TRUE(shell_.errors.empty());
    EXPECT_TRUE(Cell("Below 30").isEmpty());
    EXPECT_FALSE(window_->graphView->Picture().threshold);
    EXPECT_EQ(window_->belowEdit->text(), "");
}

}  // namespace

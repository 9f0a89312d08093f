// The Sessions table: its cells, its sort with "All" kept last, and the
// tab-separated text that Ctrl+C copies.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "analysis/numbers/number_format.h"
#include "app/platform/saved_choices.h"
#include "app/sessions/session_sort_model.h"
#include "app/sessions/session_table_model.h"
#include "app/sessions/session_table_view.h"

namespace {

// The number and its text are independent here. Session 1's average has the value 50 but the text
// "50.5", so a cell that reads 50.5 took the text as given and did not format the number.
korvale::Figure Figure(double value, const char* text) { return {korvale::Extended(value), text}; }

// Counts and figures derive from the number and the average: number 2 with average 70 gives 20
// rows, 18 samples, a minimum of 60 and a maximum of 80. The median and the lows stay unset, so
// their cells are expected blank.
korvale::SessionResult Session(int number, const char* start, std::int64_t seconds, double average,
                               const char* averageText) {
    korvale::SessionResult session;
    session.number = number;
    session.firstLine = number * 100;
    session.start = start;
    session.durationSeconds = seconds;
    session.rows = 10 * number;
    session.statistics.samples = 10 * number - 2;
    session.statistics.minimum = Figure(average - 10, "min");
    session.statistics.average = Figure(average, averageText);
    session.statistics.maximum = Figure(average + 10, "max");
    return session;
}

class SessionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved column choices outlast a view, so they are cleared before each test; otherwise a
        // column hidden by one test could be missing from the text copied in another.
        ForgetSavedChoices();
        korvale::SetDecimalSeparator('.');
        analysis_.sessions = {Session(1, "07-01-2026 15:03:58", 201, 50, "50.5"),
                              Session(2, "07-01-2026 15:13:46", 3725, 70, "70"),
                              Session(3, "07-01-2026 16:20:00", 59, 60, "60")};
        // Discards the figures Session() just filled in, so the average of 60 above does not reach
        // the table and session 3 sorts with an empty average.
        analysis_.sessions[2].statistics = {};  // the column is N/A throughout
        analysis_.sessions[2].statistics.samples = 0;
        analysis_.sessions[2].column.column = {7, "Framerate", "FPS"};
        analysis_.pooled.samples = 26;
        analysis_.pooled.average = Figure(62, "62");
        // The model gets a pointer, so a test that edits analysis_ calls SetAnalysis again to
        // bring the table up to date.
        model_.SetAnalysis(&analysis_);
        sorted_.setSourceModel(&model_);
        view_.setModel(&sorted_);
    }

    // The text of one column, top to bottom, as the view shows it.
    QStringList Headers() const {
        QStringList texts;
        for (int column = 0; column < sorted_.columnCount(); ++column)
            texts << sorted_.headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < sorted_.rowCount(); ++row) texts << sorted_.index(row, column).data().toString();
        return texts;
    }

    // Declared before the model that points to it, and the models before the view that shows them.
    // Members are destroyed in reverse order, so each one outlives what uses it.
    korvale::SessionAnalysis analysis_;
    SessionTableModel model_;
    SessionSortModel sorted_;
    SessionTableView view_;
};

TEST_F(SessionTableTest, ShowsEachSessionAndAllWithTheirFigures) {
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "All"}));
    EXPECT_EQ(Column(1), (QStringList{"07-01-2026 15:03:58", "07-01-2026 15:13:46", "07-01-2026 16:20:00", ""}));
    EXPECT_EQ(Column(2), (QStringList{"3:21", "1:02:05", "0:59", ""}));
    // The fixture sets no pooled row count, so the 60 for All is 10 + 20 + 30.
    EXPECT_EQ(Column(3), (QStringList{"10", "20", "30", "60"}));
    EXPECT_EQ(Column(6), (QStringList{"50.5", "70", "", "62"}));
    EXPECT_EQ(sorted_.columnCount(), 12);  // no recorded figures in this log
    EXPECT_EQ(Column(11), (QStringList{"", "", "Framerate is N/A in every row", ""}));
    EXPECT_EQ(sorted_.index(0, 6).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// Beside ours, and only where the session read the frame-rate column that
// the recorder's figures are of.
TEST_F(SessionTableTest, ShowsTheRecordersFiguresBesideOursForTheFrameRateAlone) {
    // One session with recorded figures is enough to widen the whole table from 12 to 17 columns;
    // the other rows are blank under Recorded 1% low.
    analysis_.sessions[1].recorded = korvale::RecordedFigures{};
    analysis_.sessions[1].recorded->low1 = Figure(37.6, "37.6");
    analysis_.sessions[1].column.column = {2, "Framerate", "FPS"};
    model_.SetAnalysis(&analysis_);
    ASSERT_EQ(sorted_.columnCount(), 17);
    EXPECT_EQ(sorted_.headerData(12, Qt::Horizontal).toString(), "1% low of rows");
    EXPECT_EQ(sorted_.headerData(13, Qt::Horizontal).toString(), "Recorded 1% low");
    EXPECT_EQ(Column(13), (QStringList{"", "37.6", "", ""}));

    // The recorded figures are still set; changing the analysed column alone takes the five extra
    // columns away.
    analysis_.sessions[1].column.column = {1, "GPU usage", "%"};
    model_.SetAnalysis(&analysis_);
    EXPECT_EQ(sorted_.columnCount(), 12);
}

TEST_F(SessionTableTest, EachHeaderSaysWhatItsColumnIs) {
    analysis_.sessions[1].recorded = korvale::RecordedFigures{};
    analysis_.sessions[1].column.column = {2, "Framerate", "FPS"};
    model_.SetAnalysis(&analysis_);
    for (int column = 0; column < sorted_.columnCount(); ++column)
        EXPECT_FALSE(sorted_.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty()) << column;
    EXPECT_TRUE(sorted_.headerData(12, Qt::Horizontal, Qt::ToolTipRole).toString().contains("not of single frames"));
    EXPECT_TRUE(sorted_.headerData(13, Qt::Horizontal, Qt::ToolTipRole).toString().contains("recorder's own"));
}

// All has an average of 62, so a plain sort by average would put it between session 1 (50) and
// session 2 (70). The sort model must hold it last in both directions.
TEST_F(SessionTableTest, SortsByTheNumbersAndKeepsAllLast) {
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList sessions;
    };
    // Comparing the shown texts would fail the duration case: as text, 1:02:05 comes before 3:21,
    // though it is 3725 s against 201 s.
    const std::vector<Case> cases = {
        {6, Qt::AscendingOrder, {"3", "1", "2", "All"}},  // the empty average first
        {6, Qt::DescendingOrder, {"2", "1", "3", "All"}},
        {2, Qt::AscendingOrder, {"3", "1", "2", "All"}},  // 0:59 before 3:21 before 1:02:05
        {0, Qt::DescendingOrder, {"3", "2", "1", "All"}},
    };
    for (const Case& test : cases) {
        view_.sortByColumn(test.column, test.order);
        EXPECT_EQ(Column(0), test.sessions) << test.column << " " << test.order;
    }
}

// Dates and durations as a spreadsheet reads them, whatever its locale.
TEST_F(SessionTableTest, CopiesTheSelectedRowsOrAllAsTabSeparatedText) {
    const QString header =
        "Session\tStart\tDuration\tRows\tSamples\tMinimum\tAverage\tMaximum\tMedian\t1% low of rows\t0.1% low of "
        "rows\tNote\n";
    // Copied cells differ from the shown ones: the day-first stamp becomes year-month-day, and
    // 3:21 becomes 201 seconds. Empty cells keep their tabs, so each row has 12 fields under the
    // 12 headings.
    const QString first = "1\t2026-01-07 15:03:58\t201\t10\t8\tmin\t50.5\tmax\t\t\t\t\n";
    const QString second = "2\t2026-01-07 15:13:46\t3725\t20\t18\tmin\t70\tmax\t\t\t\t\n";
    const QString third = "3\t2026-01-07 16:20:00\t59\t30\t0\t\t\t\t\t\t\tFramerate is N/A in every row\n";
    const QString all = "All\t\t\t60\t26\t\t62\t\t\t\t\t\n";
    // Emptied so that text left from earlier cannot satisfy the check. With no row selected, the
    // copy takes the whole table.
    QApplication::clipboard()->clear();
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), header + first + second + third + all);

    // Sorting puts session 2 (average 70) in row 0, so selecting that row must copy session 2, not
    // the first session of the analysis. The header goes along with a partial copy too.
    view_.sortByColumn(6, Qt::DescendingOrder);
    view_.selectRow(0);
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), header + second);
}

// Beside the lows of rows, where a session read frame times; a column for
// each frame rate and percentile the options asked for.
TEST_F(SessionTableTest, ShowsTheFiguresOfSmoothnessAskedFor) {
    korvale::Smoothness& first = analysis_.sessions[0].smoothness;
    first.frameTimeColumn = korvale::ChosenColumn{{8, "Frametime", "ms"}, korvale::ColumnHow::Name, false};
    first.estLow1 = Figure(40.2, "40.2");
    first.hitchRows = 12;
    first.hitchShare = korvale::Extended(0.0134);
    for (korvale::SessionResult& session : analysis_.sessions) {
        // Limits are in thousandths: 30'000 heads the column Below 30 and 59'940 heads Below
        // 59.94. The percentile 5'000 likewise becomes 5% low of rows. The 31.25 and 0.5 show as
        // 31.3 s (50%).
        session.smoothness.below = {{30'000, 0, 0, std::nullopt}, {59'940, 3, 31.25, korvale::Extended(0.5)}};
        session.statistics.percentiles = {{5'000, Figure(33, "33")}};
    }
    analysis_.pooledSmoothness.below = analysis_.sessions[0].smoothness.below;
    analysis_.pooled.percentiles = {{5'000, std::nullopt}};
    model_.SetAnalysis(&analysis_);
    EXPECT_EQ(Headers(),
              (QStringList{"Session", "Start", "Duration", "Rows", "Samples", "Minimum", "Average", "Maximum", "Median",
                           "5% low of rows", "1% low of rows", "0.1% low of rows", "1% low (est.)", "0.1% low (est.)",
                           "Hitches", "Below 30", "Below 59.94", "Note"}));
    EXPECT_EQ(Column(9), (QStringList{"33", "33", "33", ""}));
    EXPECT_EQ(Column(12), (QStringList{"40.2", "", "", ""}));
    EXPECT_EQ(Column(14), (QStringList{"12 (1.3%)", "", "", ""}));
    EXPECT_EQ(Column(16), (QStringList{"31.3 s (50%)", "31.3 s (50%)", "31.3 s (50%)", "31.3 s (50%)"}));
    // The copy role gives bare, unrounded numbers: 31.25 where the cell shows 31.3 s (50%), and 12
    // where it shows 12 (1.3%).
    EXPECT_EQ(sorted_.index(0, 16).data(SessionTableModel::kCopyRole).toString(), "31.25");
    EXPECT_EQ(sorted_.index(0, 14).data(SessionTableModel::kCopyRole).toString(), "12");
    EXPECT_TRUE(sorted_.headerData(16, Qt::Horizontal, Qt::ToolTipRole).toString().contains("below 59.94"));

    // The estimate and the hitch count are still set, so it is the frame-time column that decides
    // whether the Hitches column appears.
    first.frameTimeColumn.reset();  // no session read frame times: no estimates
    model_.SetAnalysis(&analysis_);
    EXPECT_FALSE(Headers().contains("Hitches"));
    EXPECT_TRUE(Headers().contains("Below 59.94"));
}

// Known by its header, a column hidden stays hidden in the next analysis and
// the next run, and a copy leaves it out.
TEST_F(SessionTableTest, TheHeaderMenuHidesColumnsForGood) {
    QMenu* menu = view_.ColumnMenu();
    ASSERT_EQ(menu->actions().size(), sorted_.columnCount());
    EXPECT_FALSE(menu->actions()[0]->isEnabled());  // the session number stays
    menu->actions()[6]->setChecked(false);          // Average
    EXPECT_TRUE(view_.isColumnHidden(6));
    QApplication::clipboard()->clear();
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QApplication::clipboard()->text().contains("Average"));

    model_.SetAnalysis(&analysis_);
    // A second view stands for the next run: nobody has used its menu, so its hidden column must
    // come from the saved choice.
    SessionTableView next;
    next.setModel(&sorted_);
    next.ShowColumnsChosen();
    EXPECT_TRUE(next.isColumnHidden(6));
    EXPECT_FALSE(next.isColumnHidden(5));
    EXPECT_FALSE(next.ColumnMenu()->actions()[6]->isChecked());
    // Ticking the box in one view saves the choice; the other view takes it up when
    // ShowColumnsChosen is called.
    next.ColumnMenu()->actions()[6]->setChecked(true);
    view_.ShowColumnsChosen();
    EXPECT_FALSE(view_.isColumnHidden(6));
}

}  // namespace

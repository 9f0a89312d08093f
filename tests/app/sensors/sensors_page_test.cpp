// The Sensors page driven as a user would: empty before an Analyze and after
// the classic one, the figures of the session chosen and of all sessions,
// the limit shares and the dips line, sorting, the filter and Ctrl+C.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include "tests/app/window_fixture.h"
#include "tests/support/session_log_builder.h"

namespace {

using korvale::test::Line, korvale::test::PaddedAll;

// A session a minute apart per `minute`, one row a second, with the frame
// rate, GPU usage, a power limit flag, a CPU temperature and a core clock.
std::string Session(int minute, const std::vector<std::vector<std::string>>& rows) {
    const auto stamp = [minute](int second) { return korvale::test::StampAt(minute * 60 + second); };
    std::string text =
        Line("00", {"Hardware monitoring log v1.6"}, stamp(0)) +
        Line("02", PaddedAll({"Framerate", "GPU usage", "Power limit", "CPU temperature", "Core clock"}), stamp(0));
    const std::vector<std::string> units{"FPS", "%", "", "C", "MHz"};
    for (std::size_t i = 0; i < units.size(); ++i)
        text += Line("03", PaddedAll({std::to_string(i), units[i], "0.000", "200.000", "10", "", "", ""}), stamp(0));
    for (std::size_t i = 0; i < rows.size(); ++i) text += Line("80", PaddedAll(rows[i]), stamp(static_cast<int>(i)));
    return text;
}

// Session 1: one dip row (the 30) where the power limit is at 1 and the GPU
// at 99%, and a CPU temperature with an N/A and an unreadable value.
// Session 2: nothing stands out in its one dip row (the 20).
const std::string kLog =
    Session(0, {{"60", "50", "0", "45", "1500"},
                {"30", "99", "1", "N/A", "1500"},
                {"60", "50", "0", "abc", "1500"},
                {"60", "50", "0", "47", "1500"}}) +
    Session(10, {{"40", "30", "0", "50", "1500"}, {"40", "30", "0", "50", "1500"}, {"20", "30", "0", "50", "1500"}});

class SensorsPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        page_ = window_->sensorsPage;
        window_->dropFirstEdit->setText("0");
        window_->dropLastEdit->setText("0");
        Open(WriteLog("sensors.hml", kLog));
        window_->PageControl1->setCurrentWidget(page_);
    }

    QAbstractItemModel& Table() const { return *page_->sensorsTable->model(); }
    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 0; column < Table().columnCount(); ++column)
            cells << Table().index(row, column).data().toString();
        return cells;
    }
    QStringList Column(int column) const {
        QStringList cells;
        for (int row = 0; row < Table().rowCount(); ++row) cells << Table().index(row, column).data().toString();
        return cells;
    }
    void ClickHeader(int column) {
        QHeaderView* header = page_->sensorsTable->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }

    SensorsPage* page_ = nullptr;
};

TEST_F(SensorsPageTest, SaysWhyItIsEmptyBeforeAnAnalyzeAndAfterTheClassicOne) {
    EXPECT_EQ(page_->titleLabel->text(), "Analyze to see the sensors of the log.");
    EXPECT_EQ(Table().rowCount(), 0);
    Analyze();
    ASSERT_EQ(Table().rowCount(), 5);
    // Opening a log forgets the figures of the one before.
    Open(WriteLog("classic.hml", DataLog({"60", "30"})));
    EXPECT_EQ(page_->titleLabel->text(), "Analyze to see the sensors of the log.");
    EXPECT_EQ(Table().rowCount(), 0);
    EXPECT_EQ(page_->limitsLabel->text(), "");
    EXPECT_EQ(page_->dipsLabel->text(), "");
    Analyze();
    ASSERT_EQ(Table().rowCount(), 2);
    window_->classicCheck->setChecked(true);
    Analyze();
    ASSERT_TRUE(shell_.errors.empty()) << shell_.errors[0].text.toStdString();
    EXPECT_TRUE(page_->titleLabel->text().startsWith("The classic analysis reads no sensors"));
    EXPECT_EQ(Table().rowCount(), 0);
    EXPECT_EQ(page_->dipsLabel->text(), "");
}

// The sensors cost many times the frame rate: Analyze reads them only with
// their page in front, and the page reads those of the last analysis when it
// comes to the front without them.
TEST_F(SensorsPageTest, ReadsTheSensorsOnlyWhileTheirPageIsShown) {
    window_->PageControl1->setCurrentIndex(1);
    Analyze();
    EXPECT_EQ(page_->titleLabel->text(), "Analyze to see the sensors of the log.");
    EXPECT_EQ(Table().rowCount(), 0);
    EXPECT_EQ(window_->Edit2->text(), "44.2857142857143");  // the frame rate's results came all the same
    window_->PageControl1->setCurrentWidget(page_);
    WaitForWork();
    EXPECT_EQ(page_->titleLabel->text(), "All sessions");
    EXPECT_EQ(Table().rowCount(), 5);
    // A new Analyze elsewhere forgets them; one on the page reads them in its own pass.
    window_->PageControl1->setCurrentIndex(1);
    Analyze();
    EXPECT_EQ(Table().rowCount(), 0);
    window_->PageControl1->setCurrentWidget(page_);
    WaitForWork();
    Analyze();
    EXPECT_EQ(Table().rowCount(), 5);
    ASSERT_TRUE(shell_.errors.empty()) << shell_.errors[0].text.toStdString();
}

// Figures worked out by hand from kLog. Medians are the ceil(n/2)-th
// smallest; the difference is the dip average less the average.
struct SessionCase {
    int entry;  // in the Session list
    QString title;
    std::vector<QStringList> rows;
    QString limits;
    QString dips;
    QString unreadableHint;  // of CPU temperature's Unreadable cell
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << "entry " << c.entry; }

class SensorsOfSessionTest : public SensorsPageTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SensorsOfSessionTest, ShowsTheChosenSessionsFiguresWithoutReadingAgain) {
    Analyze();
    // Whichever session was shown before, choosing another shows its own.
    window_->sessionList->setCurrentIndex(GetParam().entry == 1 ? 2 : 1);
    window_->sessionList->setCurrentIndex(GetParam().entry);
    EXPECT_TRUE(page_->titleLabel->text().startsWith(GetParam().title)) << page_->titleLabel->text().toStdString();
    ASSERT_EQ(Table().rowCount(), static_cast<int>(GetParam().rows.size()));
    for (int row = 0; row < Table().rowCount(); ++row) EXPECT_EQ(Row(row), GetParam().rows[static_cast<size_t>(row)]);
    EXPECT_EQ(page_->limitsLabel->text(), GetParam().limits);
    EXPECT_EQ(page_->dipsLabel->text(), GetParam().dips);
    EXPECT_EQ(Table().index(3, SensorTableModel::Unreadable).data(Qt::ToolTipRole).toString(),
              GetParam().unreadableHint);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SensorsOfSessionTest,
    ::testing::Values(
        // Rates 60 30 60 60: the one dip row is the 30 (ceil(4/20) = 1).
        SessionCase{1,
                    "Session 1 · 07-01-2026 15:00:00",
                    {{"1", "Framerate", "FPS", "4", "0", "30", "52.5", "60", "60", "30", "-22.5"},
                     {"2", "GPU usage", "%", "4", "0", "50", "62.25", "99", "50", "99", "+36.8"},
                     {"3", "Power limit", "", "4", "0", "0", "0.25", "1", "0", "1", "+0.75"},
                     // 45, N/A, abc, 47: N/A gives no sample and abc is unreadable; none in the dip row.
                     {"4", "CPU temperature", "C", "2", "1", "45", "46", "47", "45", "N/A", ""},
                     {"5", "Core clock", "MHz", "4", "0", "1500", "1500", "1500", "1500", "1500", "+0"}},
                    "Limits: Power limit 25.0% of 4 rows",
                    "Dips: 1 rows, frame rate at most 30: Power limit: 100.0% of dip rows, 0.0% of the rest",
                    // After the 00 and 02 lines, five 03 lines and two rows.
                    "The first at line 10"},
        // Rates 40 40 20: the dip row is the 20, at GPU 30% and no limit.
        SessionCase{2,
                    "Session 2 · 07-01-2026 15:10:00",
                    {{"1", "Framerate", "FPS", "3", "0", "20", "33.3333333333333", "40", "40", "20", "-13.3"},
                     {"2", "GPU usage", "%", "3", "0", "30", "30", "30", "30", "30", "+0"},
                     {"3", "Power limit", "", "3", "0", "0", "0", "0", "0", "0", "+0"},
                     {"4", "CPU temperature", "C", "3", "0", "50", "50", "50", "50", "50", "+0"},
                     {"5", "Core clock", "MHz", "3", "0", "1500", "1500", "1500", "1500", "1500", "+0"}},
                    "Limits: Power limit 0.0% of 3 rows",
                    "Dips: 1 rows, frame rate at most 20: no sensor sets the dips apart",
                    ""},
        // Both together: GPU 339/7; the dips are each session's own dip row,
        // 99 and 30, with the limit at 1 in one of the two and in none of the
        // five other rows.
        SessionCase{0,
                    "All sessions",
                    {{"1", "Framerate", "FPS", "7", "0", "20", "44.2857142857143", "60", "40", "25", "-19.3"},
                     {"2", "GPU usage", "%", "7", "0", "30", "48.4285714285714", "99", "50", "64.5", "+16.1"},
                     {"3", "Power limit", "", "7", "0", "0", "0.142857142857143", "1", "0", "0.5", "+0.357"},
                     {"4", "CPU temperature", "C", "5", "1", "45", "48.4", "50", "50", "50", "+1.6"},
                     {"5", "Core clock", "MHz", "7", "0", "1500", "1500", "1500", "1500", "1500", "+0"}},
                    "Limits: Power limit 14.3% of 7 rows",
                    "Dips: 2 rows: Power limit: 50.0% of dip rows, 0.0% of the rest",
                    "The first at line 10"}));

TEST_F(SensorsPageTest, SortsNumbersAsNumbersWithEmptyCellsFirst) {
    Analyze();
    window_->sessionList->setCurrentIndex(1);
    ClickHeader(SensorTableModel::Avg);
    // As text, "1500" would come before "46".
    EXPECT_EQ(Column(SensorTableModel::Name),
              (QStringList{"Power limit", "CPU temperature", "Framerate", "GPU usage", "Core clock"}));
    ClickHeader(SensorTableModel::Avg);
    EXPECT_EQ(Column(SensorTableModel::Name),
              (QStringList{"Core clock", "GPU usage", "Framerate", "CPU temperature", "Power limit"}));
    ClickHeader(SensorTableModel::DuringDips);
    EXPECT_EQ(Column(SensorTableModel::DuringDips), (QStringList{"N/A", "1", "30", "99", "1500"}));
    ClickHeader(SensorTableModel::Name);
    EXPECT_EQ(Column(SensorTableModel::Name),
              (QStringList{"Core clock", "CPU temperature", "Framerate", "GPU usage", "Power limit"}));
}

TEST_F(SensorsPageTest, CtrlFFocusesTheFilterThatKeepsNamesHoldingItInAnyCase) {
    Analyze();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Not while another page is in front.
    window_->PageControl1->setCurrentIndex(1);
    window_->PageControl1->setFocus();
    QTest::keyClick(window_->PageControl1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), page_->filterEdit);
    window_->PageControl1->setCurrentWidget(page_);
    window_->PageControl1->setFocus();
    QTest::keyClick(window_->PageControl1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), page_->filterEdit);
    QTest::keyClicks(page_->filterEdit, "USAGE");
    EXPECT_EQ(Column(SensorTableModel::Name), (QStringList{"GPU usage"}));
    page_->filterEdit->setText("r");
    EXPECT_EQ(Column(SensorTableModel::Name),
              (QStringList{"Framerate", "Power limit", "CPU temperature", "Core clock"}));
    page_->filterEdit->setText("fan");
    EXPECT_EQ(Table().rowCount(), 0);
    // The filter stays as another session is chosen.
    window_->sessionList->setCurrentIndex(2);
    page_->filterEdit->setText("clock");
    EXPECT_EQ(Row(0), (QStringList{"5", "Core clock", "MHz", "3", "0", "1500", "1500", "1500", "1500", "1500", "+0"}));
}

TEST_F(SensorsPageTest, CtrlCCopiesTheSelectedRowsOrAllShownAsTabSeparatedText) {
    Analyze();
    window_->sessionList->setCurrentIndex(1);
    const QString header = "#\tName\tUnit\tSamples\tUnreadable\tMin\tAvg\tMax\tMedian\tDuring dips\tDips − average\n";
    const QString gpu = "2\tGPU usage\t%\t4\t0\t50\t62.25\t99\t50\t99\t+36.8\n";
    const QString cpu = "4\tCPU temperature\tC\t2\t1\t45\t46\t47\t45\tN/A\t\n";
    page_->filterEdit->setText("u");  // GPU usage, CPU temperature
    page_->sensorsTable->setFocus();
    QTest::keyClick(page_->sensorsTable, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), header + gpu + cpu);
    page_->filterEdit->clear();
    // Selected bottom first, copied in the order shown.
    page_->sensorsTable->selectRow(3);
    page_->sensorsTable->selectionModel()->select(Table().index(1, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(page_->sensorsTable, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), header + gpu + cpu);
}

}  // namespace

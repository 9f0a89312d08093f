// The Compare page driven as a user would: logs added as sets, runs left
// out, a log moved into another set, Compare with its figures and graph,
// what a failure leaves, and Cancel.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/window_fixture.h"
#include "tests/support/session_log_builder.h"

namespace {

// A session from `start` seconds after 15:00:00: rows at `rate`, `rate` and
// `rate` + 3, an average of `rate` + 1.
std::string Session(int start, int rate) {
    using korvale::test::Line, korvale::test::PaddedAll;
    const auto stamp = [start](int second) { return korvale::test::StampAt(start + second); };
    std::string text = Line("00", {"Hardware monitoring log v1.6"}, stamp(0)) +
                       Line("02", PaddedAll({"Framerate"}), stamp(0)) + Line("03", PaddedAll({"0", "FPS"}), stamp(0));
    for (int second = 0; second < 3; ++second)
        text += Line("80", PaddedAll({std::to_string(rate + (second == 2 ? 3 : 0))}), stamp(second));
    return text;
}

// A session from `start` seconds after 15:00:00 with a "GPU temperature"
// column beside the frame rate: a row at `rate` for each of `temperatures`.
std::string SensorSession(int start, int rate, const std::vector<std::string>& temperatures) {
    using korvale::test::Line, korvale::test::PaddedAll;
    const auto stamp = [start](int second) { return korvale::test::StampAt(start + second); };
    std::string text = Line("00", {"Hardware monitoring log v1.6"}, stamp(0)) +
                       Line("02", PaddedAll({"Framerate", "GPU temperature"}), stamp(0));
    for (size_t row = 0; row < temperatures.size(); ++row)
        text += Line("80", PaddedAll({std::to_string(rate), temperatures[row]}), stamp(static_cast<int>(row)));
    return text;
}

class ComparePageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window_->dropFirstEdit->setText("0");
        window_->dropLastEdit->setText("0");
        page_ = window_->comparePage;
        window_->PageControl1->setCurrentWidget(page_);
        a_ = WriteLog("a.hml", Session(0, 50) + Session(600, 52));
        b_ = WriteLog("b.hml", Session(0, 60) + Session(600, 62));
    }

    // Clicks `button` and waits for the reading it starts to end.
    void ClickAndWait(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page_->progress->isVisible(), 20000);
    }

    void AddBoth() {
        shell_.manyAnswers.push_back({a_, b_});
        ClickAndWait(page_->addLogsButton);
    }

    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 0; column < page_->figuresTable->columnCount(); ++column)
            cells << page_->figuresTable->item(row, column)->text();
        return cells;
    }

    ComparePage* page_ = nullptr;
    QString a_, b_;
};

TEST_F(ComparePageTest, EachLogIsASetAndCompareGivesTheFiguresAgainstTheBaseline) {
    AddBoth();
    ASSERT_TRUE(shell_.errors.empty());
    ASSERT_EQ(page_->setsTree->topLevelItemCount(), 2);
    EXPECT_EQ(page_->setsTree->topLevelItem(1)->text(0), "b.hml");
    EXPECT_EQ(page_->setsTree->topLevelItem(1)->child(0)->childCount(), 2);
    EXPECT_EQ(page_->baselineList->currentText(), "a.hml");

    ClickAndWait(page_->compareButton);
    ASSERT_TRUE(shell_.errors.empty()) << shell_.errors[0].text.toStdString();
    // Runs of 51 and 53 against 61 and 63: t(0.975, 1) = 12.706 for each
    // set's interval; Welch with 2 degrees of freedom, t = 4.303, for the
    // difference of 10 ± 6.085, as a percentage of 52.
    EXPECT_EQ(Row(0), (QStringList{"Average", "52.00 ± 12.71 (n 2)", "62.00 ± 12.71 (n 2)",
                                   "▲ +19.23% [+7.53%, +30.93%], higher"}));
    EXPECT_EQ(page_->figuresTable->horizontalHeaderItem(3)->text(), "b.hml vs a.hml");
    EXPECT_EQ(page_->setsTree->topLevelItem(1)->child(0)->child(1)->text(0),
              "Session 2 · 07-01-2026 15:10:00 · 0:02 · average 63");
    ASSERT_EQ(page_->compareGraph->Picture().lines.size(), 4u);
    EXPECT_EQ(page_->compareGraph->Picture().lines[2].colour, page_->compareGraph->Picture().lines[3].colour);
    EXPECT_NE(page_->compareGraph->Picture().lines[0].colour, page_->compareGraph->Picture().lines[2].colour);

    page_->figuresTable->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(page_->figuresTable, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Figure\ta.hml\tb.hml\tb.hml vs a.hml\nAverage\t52.00"));
}

TEST_F(ComparePageTest, TheChosenSensorsAverageJoinsTheFigures) {
    // Sensor averages: A 71 (N/A passed over) and 75, B 80 and 85 (a value
    // that does not read passed over); c.hml has no such column.
    const QString a =
        WriteLog("a2.hml", SensorSession(0, 50, {"70", "72", "N/A"}) + SensorSession(600, 52, {"74", "75", "76"}));
    const QString b =
        WriteLog("b2.hml", SensorSession(0, 60, {"80", "80", "80"}) + SensorSession(600, 62, {"84", "86", "abc"}));
    const QString c = WriteLog("c.hml", Session(0, 70));
    shell_.manyAnswers.push_back({a, b, c});
    ClickAndWait(page_->addLogsButton);
    ASSERT_TRUE(shell_.errors.empty());
    QStringList sensors;
    for (int i = 0; i < page_->sensorList->count(); ++i) sensors << page_->sensorList->itemText(i);
    EXPECT_EQ(sensors, (QStringList{"None", "Framerate", "GPU temperature"}));

    ClickAndWait(page_->compareButton);
    ASSERT_EQ(page_->figuresTable->rowCount(), 6);
    page_->sensorList->setCurrentText("GPU temperature");
    ClickAndWait(page_->compareButton);
    ASSERT_TRUE(shell_.errors.empty()) << shell_.errors[0].text.toStdString();
    ASSERT_EQ(page_->figuresTable->rowCount(), 7);
    // Means 73 and 82.5 with sd sqrt(8) and sqrt(12.5): t(0.975, 1) = 12.706
    // gives half-intervals of 12.706 * 2 and 12.706 * 2.5. B is 9.5 / 73 =
    // 13.01% above; Welch's interval (1.9 degrees of freedom) holds 0.
    const QStringList row = Row(6);
    EXPECT_EQ(row.mid(0, 4),
              (QStringList{"GPU temperature average", "73.00 ± 25.41 (n 2)", "82.50 ± 31.77 (n 2)", "N/A"}));
    EXPECT_TRUE(row[4].startsWith("≈ +13.01% [")) << row[4].toStdString();
    EXPECT_TRUE(row[4].endsWith(", no clear difference")) << row[4].toStdString();
    EXPECT_EQ(row[5], "N/A");
    EXPECT_EQ(page_->setsTree->topLevelItem(1)->child(0)->child(1)->text(0),
              "Session 2 · 07-01-2026 15:10:00 · 0:02 · average 62 · GPU temperature 85");
    EXPECT_EQ(page_->setsTree->topLevelItem(2)->child(0)->child(0)->text(0),
              "Session 1 · 07-01-2026 15:00:00 · 0:02 · average 71 · GPU temperature not in log");

    // Removing the only log with the sensor takes it off the list.
    for (int removed = 0; removed < 2; ++removed)
        page_->MenuFor(page_->setsTree->topLevelItem(0))->actions().last()->trigger();
    EXPECT_EQ(page_->sensorList->count(), 2);
    EXPECT_EQ(page_->sensorList->currentText(), "None");
}

TEST_F(ComparePageTest, RunsLeftOutAndLogsMovedChangeTheSets) {
    AddBoth();
    // b.hml joins a.hml's set, and its second run is left out: one set of 51, 53 and 61.
    QTreeWidgetItem* bLog = page_->setsTree->topLevelItem(1)->child(0);
    bLog->child(1)->setCheckState(0, Qt::Unchecked);
    page_->MoveLog(bLog, page_->setsTree->topLevelItem(0));
    ASSERT_EQ(page_->setsTree->topLevelItemCount(), 1);
    EXPECT_EQ(page_->baselineList->count(), 1);
    ClickAndWait(page_->compareButton);
    ASSERT_TRUE(shell_.errors.empty());
    EXPECT_EQ(Row(0)[0], "Average");
    EXPECT_TRUE(Row(0)[1].startsWith("55.00 ± ")) << Row(0)[1].toStdString();
    EXPECT_TRUE(Row(0)[1].endsWith("(n 3)"));

    // A new set of its own, renamed in place, chosen as the baseline.
    page_->MoveLog(page_->setsTree->topLevelItem(0)->child(1), nullptr);
    page_->setsTree->topLevelItem(1)->setText(0, "B");
    EXPECT_EQ(page_->baselineList->itemText(1), "B");
}

TEST_F(ComparePageTest, SaveImageWritesTheTableAndGraphWithATitle) {
    AddBoth();
    ClickAndWait(page_->compareButton);
    const QString picture = MissingPath("comparison.png");
    shell_.imageAnswers.push_back(picture);
    QTest::mouseClick(page_->saveImageButton, Qt::LeftButton);
    ASSERT_TRUE(shell_.errors.empty());
    EXPECT_EQ(shell_.imagePresets, std::vector<QString>{"comparison.png"});
    const QImage written(picture);
    EXPECT_GT(written.height(), page_->figuresTable->height() + page_->compareGraph->height());
}

TEST_F(ComparePageTest, AFailureNamesItsLogAndLeavesThePageAsItWas) {
    shell_.manyAnswers.push_back({a_, MissingPath("gone.hml")});
    ClickAndWait(page_->addLogsButton);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_TRUE(shell_.errors[0].text.startsWith("Not added: " + MissingPath("gone.hml") + ": "))
        << shell_.errors[0].text.toStdString();
    EXPECT_EQ(page_->setsTree->topLevelItemCount(), 1);

    ClickAndWait(page_->compareButton);
    const QStringList shown = Row(0);
    // Every run of the only set left out: nothing to compare, and the table stays.
    for (QTreeWidgetItem* run :
         {page_->setsTree->topLevelItem(0)->child(0)->child(0), page_->setsTree->topLevelItem(0)->child(0)->child(1)})
        run->setCheckState(0, Qt::Unchecked);
    ClickAndWait(page_->compareButton);
    ASSERT_EQ(shell_.errors.size(), 2u);
    EXPECT_TRUE(shell_.errors[1].text.contains("a.hml")) << shell_.errors[1].text.toStdString();
    EXPECT_EQ(Row(0), shown);
}

TEST_F(ComparePageTest, CancelLeavesEverythingAsItWas) {
    AddBoth();
    ClickAndWait(page_->compareButton);
    const QStringList shown = Row(0);
    window_->dropFirstEdit->setText("1");  // a Compare now would change the figures
    QTest::mouseClick(page_->compareButton, Qt::LeftButton);
    EXPECT_TRUE(page_->progress->isVisible());
    EXPECT_EQ(page_->progress->maximum(), 2);
    EXPECT_FALSE(page_->compareButton->isEnabled());
    QTest::mouseClick(page_->cancelButton, Qt::LeftButton);
    EXPECT_FALSE(page_->progress->isVisible());
    EXPECT_TRUE(page_->compareButton->isEnabled());
    QTest::qWait(200);  // whatever the reading still sends is dropped
    EXPECT_EQ(Row(0), shown);
    EXPECT_TRUE(shell_.errors.empty());
}

}  // namespace
